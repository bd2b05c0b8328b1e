// Music files told apart by their first bytes, with the headers that SDL2_mixer's decoders
// trust checked before the file is handed to them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/regular_file.h"

enum class MusicFormat {
    Refused,  // no music we play, or a header no decoder may be given
    Wave,     // WAV or AIFF: one decoder reads both
    Vorbis,
    Opus,
    Midi,
    Mp3,
};

// What the decoder is given of a file: the bytes from `begin` to `end`, with the 4-byte
// chunk names at `hidden` read as "JUNK", a chunk every decoder skips.
struct MusicView {
    uint64_t begin = 0;
    uint64_t end = 0;
    std::vector<uint64_t> hidden;
};

// The decoders divide by the channel count, resample what they read to the output's rate
// all at once, and read some chunks whole or by counts they find in them. So a file is
// refused when its header claims no channels (or more than the decoder keeps in a byte),
// no sample size or a rate out of kLowestRate to kHighestRate, when a chunk (the sound data aside, which is
// streamed) reaches past the end of the file or holds more than 16 MiB, or when a sampler
// chunk claims more loops than it holds. A file of no format we know is refused too, and
// so is FLAC, whose decoder trusts its frames to match the stream's header.
//
// Their tag readers (titles, artists) trust the lengths and the text they find: a text
// without its zero byte is read past its buffer, an ID3 frame of more than 1 KB past the
// stack (SIGSEGV). We show no tags, so the view hides them: the text and ID3 chunks of WAV
// and AIFF files, and the ID3v2 tags that start an MP3 file.
MusicFormat CheckMusicFile(const RegularFile& file, MusicView* view);

// At 1 Hz a file of a few kilobytes takes hundreds of megabytes to play: every frame read
// becomes 44100 frames at once. No recording is made below this.
constexpr double kLowestRate = 4000;
// From about 4.2 MHz up, SDL's resampler works out a buffer of negative size. No recording
// is made above this.
constexpr double kHighestRate = 768000;
