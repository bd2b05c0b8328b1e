// Music files told apart by their first bytes, with what SDL2_mixer's decoders trust
// checked before the file is handed to them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

enum class MusicFormat {
    Refused,  // no music we play, or a file no decoder may be given
    Wave,     // WAV or AIFF: one decoder reads both
    Vorbis,
    Opus,
    Midi,
    Mp3,
};

// Four bytes of the file written over before the decoder sees them.
struct MusicPatch {
    uint64_t at = 0;
    uint8_t bytes[4] = {};
};

// What the decoder is given of a file: the bytes from `begin` to `end`, patched.
struct MusicView {
    uint64_t begin = 0;
    uint64_t end = 0;
    std::vector<MusicPatch> patches;
};

// The file is read once and checked in memory, and the decoder is given that same copy,
// so what it decodes is what was checked. The largest file read is 256 MiB: 25 minutes of
// CD-quality stereo WAV, 15 of 48 kHz 24-bit stereo, hours of any compressed format.
constexpr uint64_t kMaxMusicFileSize = uint64_t(256) << 20;

// The decoders divide by the channel count and resample what they read to the output's
// rate all at once. So a file is refused when a header (every Vorbis stream's of a chained
// Ogg file too) claims no channels, more than the decoder keeps in a byte, no sample size
// or a rate out of kLowestRate to kHighestRate. A file of no format we know is refused,
// and so is FLAC, whose decoder trusts its frames to match the stream's header.
//
// WAV and AIFF files are given to the decoder as one format chunk and one sound chunk: the
// other chunks are hidden under a name it skips (its tag readers trust the lengths and text
// they find; the loops of a sampler chunk would play without end) and what follows the
// last of the two is left out (a partial chunk header there was read as a length of
// gigabytes). A length claimed past the end of the file becomes what the file holds: the
// sound of a WAV, the frame count of an AIFF or of an MP3 file's Xing header. The ID3v2
// tags that start an MP3 file are left out as well. A MIDI file is refused where the
// synthesiser would fail to read it, or be given more events at once than it can play.
MusicFormat CheckMusicFile(const uint8_t* data, size_t size, MusicView* view);

// At 1 Hz a file of a few kilobytes takes hundreds of megabytes to play: every frame read
// becomes 44100 frames at once. No recording is made below this.
constexpr double kLowestRate = 4000;
// From about 4.2 MHz up, SDL's resampler works out a buffer of negative size. No recording
// is made above this.
constexpr double kHighestRate = 768000;
