// Writes small files made by hand, as seeds for a fuzz target: `fuzz_seeds image <folder>`
// gives a BMP of every depth and compression the decoder reads, a PNG of every colour type
// and a JPEG of every coding; `fuzz_seeds music <folder>` WAV, AIFF, MIDI, MP3 and Ogg
// Vorbis files.
// Each format once, so that the fuzzer starts past every signature and checksum.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/sample_files.h"

namespace {

using test_support::Bmp;
using test_support::Bytes;
using test_support::Encode;

// Rows of patterned bytes, each padded to 4 bytes as a BMP stores them.
Bytes Rows(int width, int height, int bitCount)
{
    // The row size is rounded up to whole 32-bit words before it is multiplied by the height.
    // Seven 24-bit pixels are 168 bits, so (168 + 31) / 32 * 4 gives 24 bytes a row and 120 for
    // five rows.
    Bytes data(size_t((width * bitCount + 31) / 32 * 4) * size_t(height));
    for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 37 + 11);
    return data;
}

// Entry i is i times 0x010307, so neighbouring entries differ in all three colour bytes: entry 2
// is 0x02060E.
std::vector<uint32_t> Palette(int entries)
{
    std::vector<uint32_t> palette;
    for (int i = 0; i < entries; ++i) palette.push_back(uint32_t(i) * 0x010307u);
    return palette;
}

// The palette is always full, 1 << bitCount entries, so no index in the patterned rows can fall
// outside it. A header size of 12 gives the old OS/2 header, 40 the usual Windows one.
Bytes PaletteBmp(int bitCount, uint32_t headerSize)
{
    Bmp bmp;
    bmp.width = 7;
    bmp.height = 5;
    bmp.bitCount = bitCount;
    bmp.headerSize = headerSize;
    bmp.palette = Palette(1 << bitCount);
    bmp.pixelData = Rows(7, 5, bitCount);
    return Encode(bmp);
}

// The runs go in as they are, without row padding, and must describe a picture of 6 by 3 pixels.
Bytes RunsBmp(int bitCount, const Bytes& runs)
{
    Bmp bmp;
    bmp.width = 6;
    bmp.height = 3;
    bmp.bitCount = bitCount;
    // BMP compression 1 is run-length coding for 8-bit pixels, 2 the one for 4-bit pixels.
    bmp.compression = bitCount == 8 ? 1 : 2;
    bmp.palette = Palette(1 << bitCount);
    bmp.pixelData = runs;
    return Encode(bmp);
}

// Without masks the pixels are plain (compression 0); with masks the header says bit fields (3).
Bytes ColourBmp(int bitCount, int height, uint32_t headerSize, const std::vector<uint32_t>& masks)
{
    Bmp bmp;
    bmp.width = 7;
    bmp.height = height;
    bmp.bitCount = bitCount;
    bmp.compression = masks.empty() ? 0 : 3;
    bmp.headerSize = headerSize;
    bmp.masks = masks;
    // A negative height means rows stored from the top down. The header keeps the sign, but the
    // row count must be positive, since Rows turns it into a size_t: -5 still gives 5 rows.
    bmp.pixelData = Rows(7, height < 0 ? -height : height, bitCount);
    return Encode(bmp);
}

Bytes Png(int colorType, int bitDepth, int interlace, bool ancillary)
{
    test_support::PngLayout layout{7, 5, colorType, bitDepth, interlace};
    // Four entries suit the 2-bit palette seed, whose samples are taken modulo 4.
    if (colorType == 3) layout.palette = Palette(4);
    layout.ancillary = ancillary;
    // In a PNG colour type, bit 2 stands for colour and bit 4 for alpha, so type 6 has 3 + 1
    // channels and type 4 has 1 + 1. Type 3 also has bit 2 set but stores one index per pixel,
    // hence the separate case.
    const int channels = colorType == 3 ? 1 : (colorType & 2 ? 3 : 1) + (colorType & 4 ? 1 : 0);
    return test_support::WritePng(layout, [=](int x, int y) {
        std::vector<uint32_t> samples;
        for (int s = 0; s < channels; ++s)
            samples.push_back(colorType == 3 ? uint32_t(x + y) % 4 : uint32_t(x * 40 + y * 7 + s * 90) & 0xFF);
        return samples;
    });
}

Bytes Jpeg(const test_support::JpegLayout& layout)
{
    // With x and y at most 15, each product is at most 240 and stays within its own colour byte:
    // pixel (15, 2) is 0xF02040.
    auto colour = [](int x, int y) { return uint32_t(x * 16) << 16 | uint32_t(y * 16) << 8 | 0x40; };
    return test_support::WriteJpeg(16, 16, colour, layout);
}

// A WAV of 16-bit stereo with a loop and a title.
Bytes TaggedWav()
{
    // Fifteen 32-bit words: nine of fixed fields (36 bytes), where the eighth counts one loop,
    // then six for that loop (24 bytes). It runs from frame 0 to 100, inside the 441 frames
    // written below.
    Bytes chunks = test_support::WavChunk("smpl", 36 + 24, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 100, 0, 0});
    Bytes title = test_support::InfoChunk("INAM", {'t', 'i', 't', 'l', 'e', 0});
    chunks.insert(chunks.end(), title.begin(), title.end());
    return Encode(test_support::Wav{.channels = 2, .rate = 44100, .bits = 16, .frames = 441, .chunks = chunks});
}

// An MP3 file with a title.
Bytes TaggedMp3()
{
    // The size 6 counts the text encoding byte, 0, and the five letters. The tag has to come
    // before the first audio frame.
    Bytes file = test_support::Id3Tag("TIT2", 6, {0, 't', 'i', 't', 'l', 'e'});
    Bytes frames = test_support::Mp3(3);
    file.insert(file.end(), frames.begin(), frames.end());
    return file;
}

// An AIFF file of odd sound data, its pad byte, then an ID3 chunk.
Bytes TaggedAiff()
{
    const Bytes tag = test_support::Chunk("ID3 ", test_support::Id3Tag("TIT2", 2, {0, 'x'}), true);
    return Encode(test_support::Aiff{.frames = 81, .after = tag});
}

// Two Ogg Vorbis streams one after the other: 8 kHz mono, then 11.025 kHz stereo.
Bytes ChainedVorbis()
{
    Bytes file = test_support::Vorbis(8000, 1, 800, 1);
    const Bytes second = test_support::Vorbis(11025, 2, 1100, 2);
    file.insert(file.end(), second.begin(), second.end());
    return file;
}

// A tempo track, and a track of two notes, one of them in running status.
Bytes TwoTrackMidi()
{
    using test_support::MidiEvent;
    Bytes tempo = MidiEvent(0, {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});
    Bytes notes = MidiEvent(0, {0x90, 0x3C, 0x40});
    for (const Bytes& event : {MidiEvent(48, {0x3C, 0x00}), MidiEvent(0, {0x3E, 0x40}), MidiEvent(48, {0x3E, 0x00})})
        notes.insert(notes.end(), event.begin(), event.end());
    return test_support::Midi({tempo, notes});
}

struct Seed {
    const char* name;
    Bytes bytes;
};

std::vector<Seed> ImageSeeds()
{
    // The run data covers each kind of code. In runs-8 the first row is three pixels of 1, then
    // the literals 2, 3, 4 with a padding byte; the second skips two pixels with a move code. In
    // runs-4 the picture ends after two of its three rows.
    return {
        {"1-bit.bmp", PaletteBmp(1, 40)},
        {"4-bit.bmp", PaletteBmp(4, 40)},
        {"8-bit.bmp", PaletteBmp(8, 40)},
        {"8-bit-os2.bmp", PaletteBmp(8, 12)},
        {"runs-8.bmp", RunsBmp(8, {3, 1, 0, 3, 2, 3, 4, 0, 0, 0, 2, 5, 0, 2, 2, 0, 2, 6, 0, 0, 6, 7, 0, 1})},
        {"runs-4.bmp", RunsBmp(4, {3, 0x12, 0, 3, 0x34, 0x50, 0, 0, 6, 0x67, 0, 1})},
        {"16-bit.bmp", ColourBmp(16, 5, 40, {})},
        {"16-bit-565.bmp", ColourBmp(16, 5, 40, {0xF800, 0x07E0, 0x001F})},
        {"24-bit-top-down.bmp", ColourBmp(24, -5, 40, {})},
        {"32-bit.bmp", ColourBmp(32, 5, 40, {})},
        {"32-bit-fields.bmp", ColourBmp(32, 5, 124, {0x0000FF00, 0xFF000000, 0x00FF0000, 0x000000FF})},
        {"rgb.png", Png(2, 8, 0, false)},
        {"rgba.png", Png(6, 8, 0, false)},
        {"rgb-16.png", Png(2, 16, 0, false)},
        {"palette-2.png", Png(3, 2, 0, false)},
        {"grey.png", Png(0, 8, 0, false)},
        {"grey-alpha-16.png", Png(4, 16, 0, false)},
        {"rgb-interlaced.png", Png(2, 8, 1, false)},
        {"rgb-chunks.png", Png(2, 8, 0, true)},
        {"colour.jpg", Jpeg({})},
        {"grey.jpg", Jpeg({.gray = true})},
        {"progressive.jpg", Jpeg({.progressive = true})},
        {"arithmetic.jpg", Jpeg({.arithmetic = true})},
    };
}

std::vector<Seed> MusicSeeds()
{
    return {
        {"mono-8.wav", Encode(test_support::Wav{})},
        {"tagged.wav", TaggedWav()},
        {"stereo-16.aiff", Encode(test_support::Aiff{.channels = 2, .rate = 22050, .bits = 16, .frames = 220})},
        {"odd-tagged.wav", Encode(test_support::Wav{.frames = 81, .after = test_support::InfoChunk("INAM", {'x', 0})})},
        {"tagged.aiff", TaggedAiff()},
        {"note.mid", test_support::Midi()},
        {"two-tracks.mid", TwoTrackMidi()},
        {"silence.mp3", test_support::Mp3(3)},
        {"tagged.mp3", TaggedMp3()},
        {"xing.mp3", test_support::Mp3WithXing(3, 3)},
        {"vorbis.ogg", test_support::Vorbis(8000, 1, 800, 1)},
        {"chained.ogg", ChainedVorbis()},
    };
}

}  // namespace

int main(int argc, char** argv)
{
    // A wrong call exits with 2, a failed write with 1. After this check, anything but "image" can
    // only be "music".
    if (argc != 3 || (std::strcmp(argv[1], "image") != 0 && std::strcmp(argv[1], "music") != 0)) {
        std::fprintf(stderr, "usage: fuzz_seeds <image|music> <folder>\n");
        return 2;
    }
    const std::vector<Seed> seeds = std::strcmp(argv[1], "image") == 0 ? ImageSeeds() : MusicSeeds();
    for (const Seed& seed : seeds) {
        std::string path = std::string(argv[2]) + "/" + seed.name;
        if (!test_support::WriteFile(path, seed.bytes)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
