// Music files told apart by their first bytes, with the headers that SDL2_mixer's decoders
// trust checked before the file is handed to them.
#pragma once

#include "platform/regular_file.h"

enum class MusicFormat {
    Refused,  // no music we play, or a header no decoder may be given
    Wave,     // WAV or AIFF: one decoder reads both
    Vorbis,
    Opus,
    Midi,
    Mp3,
};

// The decoders divide by the channel count, resample what they read to the output's rate
// all at once, and read some chunks whole or by counts they find in them. So a file is
// refused when its header claims no channels (or more than the decoder keeps in a byte),
// no sample size or a rate below kLowestRate, when a chunk (the sound data aside, which is
// streamed) reaches past the end of the file or holds more than 16 MiB, or when a sampler
// chunk claims more loops than it holds. A file of no format we know is refused too, and
// so is FLAC, whose decoder trusts its frames to match the stream's header.
MusicFormat CheckMusicFile(const RegularFile& file);

// At 1 Hz a file of a few kilobytes takes hundreds of megabytes to play: every frame read
// becomes 44100 frames at once. No recording is made below this.
constexpr double kLowestRate = 4000;
