// Files made for the tests and for the fuzzers' seeds: BMP, WAV, AIFF, FLAC, MIDI and MP3
// byte by byte, JPEG and PNG through libjpeg and libpng, Ogg Vorbis through libvorbisenc.
// No test framework here, so that the fuzz build can use them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>  // after cstdio and cstddef, which it needs

namespace test_support {

using Bytes = std::vector<uint8_t>;

void PutLe(Bytes& out, uint64_t value, int bytes);
void PutBe(Bytes& out, uint64_t value, int bytes);
void PutText(Bytes& out, const char* text);
bool WriteFile(const std::string& path, const Bytes& bytes);

// ---- Images ----

struct Bmp {
    int width = 0;
    int height = 0;  // negative: rows stored top-down
    int bitCount = 24;
    uint32_t compression = 0;
    uint32_t headerSize = 40;
    std::vector<uint32_t> masks = {};    // after the 40-byte header, or inside a longer one
    std::vector<uint32_t> palette = {};  // 0xRRGGBB
    uint32_t colorsUsed = 0;
    Bytes pixelData = {};                // as stored in the file
};

Bytes Encode(const Bmp& bmp);

// At quality 100 without subsampling.
struct JpegLayout {
    bool gray = false;
    bool progressive = false;           // libjpeg's own progressive script
    bool arithmetic = false;
    std::vector<jpeg_scan_info> scans = {};  // a script of our own, when there is one
};

// width x height pixels of colour(x, y), as 0xRRGGBB; a grey picture takes the green.
Bytes WriteJpeg(int width, int height, const std::function<uint32_t(int, int)>& colour, const JpegLayout& layout);

struct PngLayout {
    int width = 0;
    int height = 0;
    int colorType = 2;  // RGB
    int bitDepth = 8;
    int interlace = 0;
    std::vector<uint32_t> palette = {};  // 0xRRGGBB, for a palette picture
    bool ancillary = false;              // text, suggested palette, gamma and time chunks too
};

// samples(x, y) gives the pixel's samples in the file's order, each of 8 bits (a 16-bit
// sample v is written as v * 257) or fewer.
Bytes WritePng(const PngLayout& layout, const std::function<std::vector<uint32_t>(int, int)>& samples);

// The PNG given with its image data deflated anew into one data chunk: the rows it held, less
// their last `cut` bytes, then `runOn` bytes of zeros. The zeros are deflated a mebibyte at a
// time and the piece repeated, so a gibibyte of them takes a megabyte and a moment to make.
Bytes RewritePngData(const Bytes& png, size_t cut, uint64_t runOn);

// ---- Music ----

// PCM frames of silence.
struct Wav {
    uint32_t channels = 1;
    uint32_t rate = 8000;
    uint32_t bits = 8;
    uint32_t frames = 800;
    Bytes chunks = {};           // more chunks, between the format and the sound data
    uint32_t claimedBeyond = 0;  // bytes of sound the header claims beyond what the file holds
    Bytes after = {};            // what follows the sound data and its pad byte
};

Bytes Encode(const Wav& wav);
// A chunk of 32-bit fields whose header claims `claimed` bytes.
Bytes WavChunk(const char* type, uint32_t claimed, const std::vector<uint32_t>& fields);

// A chunk of a WAV or AIFF file: its name, length (little- or big-endian) and bytes, and
// the pad byte that follows an odd length.
Bytes Chunk(const char* name, const Bytes& data, bool bigEndian = false);
// A WAV list chunk of INFO with one text (INAM is the title): its name, length and bytes,
// the text given whole, with its zero byte or without.
Bytes InfoChunk(const char* name, const Bytes& text);

// Frames of silence; the rate is written as an 80-bit extended float.
struct Aiff {
    uint32_t channels = 1;
    double rate = 8000;
    uint32_t bits = 8;
    uint32_t frames = 800;
    uint32_t claimedBeyond = 0;  // frames the header claims beyond those the file holds
    Bytes after = {};            // what follows the sound data and its pad byte
};

Bytes Encode(const Aiff& aiff);

// fLaC, the stream information (4096-frame blocks of 16 bits in `channels` channels) and
// `blocks` mono blocks of one constant sample each.
Bytes Flac(uint32_t rate, uint32_t channels, int blocks);

// A MIDI event: its delta time in ticks, then the message.
Bytes MidiEvent(uint32_t delta, const Bytes& message);
// A MIDI file of these tracks (their events; the end of track is added to each), format 0
// for one track and 1 for more, `division` ticks a quarter note.
Bytes Midi(const std::vector<Bytes>& tracks, uint32_t division = 96);
// One track of one note.
Bytes Midi();

// MPEG-1 layer III frames of silence: 128 kbit/s, 44100 Hz, mono, 417 bytes each.
Bytes Mp3(int frames);
// A frame with a Xing header that claims `claimed` frames, then `frames` frames as Mp3's.
Bytes Mp3WithXing(int frames, uint32_t claimed);
// An ID3v2.3 tag of one frame, whose header claims `claimed` bytes and which holds `content`.
Bytes Id3Tag(const char* frame, uint32_t claimed, const Bytes& content);

// An Ogg Vorbis stream of `frames` frames of silence, made by libvorbisenc, whose
// identification header claims `claimedRate` (0: the rate it is made at). Streams of other
// serial numbers put one after another make a chained file.
Bytes Vorbis(uint32_t rate, uint32_t channels, uint32_t frames, uint32_t serial, uint32_t claimedRate = 0);

}  // namespace test_support
