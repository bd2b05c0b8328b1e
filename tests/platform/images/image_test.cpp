// Texture loading: image files of every format and depth the loader reads, written here
// byte by byte (BMP) or through libjpeg and libpng, loaded through
// D3DXCreateTextureFromFileExA and compared texel by texel.
#include <gtest/gtest.h>

#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "platform/d3dx9.h"
#include "platform/images/image.h"
#include "platform/testing.h"
#include "tests/platform/device_fixture.h"
#include "tests/support/sample_files.h"
#include "tests/support/temp_folder.h"

namespace platform_test {
namespace {

using test_support::Bytes;
using Texels = std::vector<uint32_t>;

constexpr D3DCOLOR kNoKey = 0;  // alpha 0: matches no image pixel

// ---- BMP files, byte by byte ----

using test_support::Bmp;
using test_support::Encode;

// Uncompressed rows, bottom-up unless told otherwise, each padded to 4 bytes; value(x, y)
// is a palette index for 8 bits and less, else the pixel's bits as stored.
template <class Value>
Bytes StoreRows(int width, int height, int bitCount, bool topDown, Value value)
{
    Bytes data;
    for (int r = 0; r < height; ++r) {
        int y = topDown ? r : height - 1 - r;
        Bytes row((width * bitCount + 31) / 32 * 4, 0);
        for (int x = 0; x < width; ++x) {
            uint32_t v = value(x, y);
            if (bitCount <= 8) {
                int bit = x * bitCount;
                row[bit / 8] |= uint8_t(v << (8 - bitCount - bit % 8));
            } else {
                for (int b = 0; b < bitCount / 8; ++b) row[x * bitCount / 8 + b] = uint8_t(v >> (8 * b));
            }
        }
        data.insert(data.end(), row.begin(), row.end());
    }
    return data;
}

// Distinct colours for a small picture, and a palette of n of them.
uint32_t ColourAt(int x, int y)
{
    return uint32_t((40 * x + 17) & 0xFF) << 16 | uint32_t((70 * y + 90) & 0xFF) << 8 |
           uint32_t((x * y * 33 + 5) & 0xFF);
}

std::vector<uint32_t> Palette(int n)
{
    std::vector<uint32_t> palette;
    for (int i = 0; i < n; ++i)
        palette.push_back((uint32_t(i * 37 % 256) << 16) | (uint32_t(255 - i) << 8) | uint32_t(i * 11 % 256));
    return palette;
}

uint32_t Opaque(uint32_t rgb)
{
    return 0xFF000000u | rgb;
}

// Channel value of `bits` bits widened to 8 bits, rounded.
uint32_t Widen(uint32_t value, int bits)
{
    uint32_t max = (1u << bits) - 1;
    return (value * 255 + max / 2) / max;
}

struct Decoded {
    std::string name;
    Bytes file;
    int width;
    int height;
    Texels texels;
};

constexpr int kW = 5;  // odd, so that every depth needs row padding
constexpr int kH = 3;

Decoded Indexed(const std::string& name, int bitCount, uint32_t colorsUsed, uint32_t headerSize = 40)
{
    int entries = colorsUsed ? int(colorsUsed) : 1 << bitCount;
    auto index = [&](int x, int y) { return uint32_t(x + 2 * y) % entries; };
    Bmp bmp;
    bmp.width = kW;
    bmp.height = kH;
    bmp.bitCount = bitCount;
    bmp.headerSize = headerSize;
    bmp.colorsUsed = colorsUsed;
    bmp.palette = Palette(entries);
    bmp.pixelData = StoreRows(kW, kH, bitCount, false, index);
    Texels texels;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) texels.push_back(Opaque(bmp.palette[index(x, y)]));
    return {name, Encode(bmp), kW, kH, texels};
}

Decoded Direct(const std::string& name, int bitCount, bool topDown)
{
    Bmp bmp;
    bmp.width = kW;
    bmp.height = topDown ? -kH : kH;
    bmp.bitCount = bitCount;
    // 32-bit pixels carry a zero top byte, as most writers leave it; texels are opaque.
    bmp.pixelData = StoreRows(kW, kH, bitCount, topDown, ColourAt);
    Texels texels;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) texels.push_back(Opaque(ColourAt(x, y)));
    return {name, Encode(bmp), kW, kH, texels};
}

// 16 bits: red, green and blue of 5, 6 (or 5) and 5 bits, with the masks given or not.
Decoded Sixteen(const std::string& name, bool fiveSixFive)
{
    int greenBits = fiveSixFive ? 6 : 5;
    auto red = [](int x, int y) { return uint32_t(x * 7 + y) % 32; };
    auto green = [&](int x, int y) { return uint32_t(x * 13 + y * 5) % (1u << greenBits); };
    auto blue = [](int x, int y) { return uint32_t(31 - x - y); };
    Bmp bmp;
    bmp.width = kW;
    bmp.height = kH;
    bmp.bitCount = 16;
    if (fiveSixFive) {
        bmp.compression = 3;
        bmp.masks = {0xF800, 0x07E0, 0x001F};
    }
    bmp.pixelData = StoreRows(kW, kH, 16, false, [&](int x, int y) {
        return red(x, y) << (5 + greenBits) | green(x, y) << 5 | blue(x, y);
    });
    Texels texels;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            texels.push_back(0xFF000000u | Widen(red(x, y), 5) << 16 | Widen(green(x, y), greenBits) << 8 |
                             Widen(blue(x, y), 5));
    return {name, Encode(bmp), kW, kH, texels};
}

// 32 bits with masks in an order of their own, in a 124-byte header.
Decoded BitFields32()
{
    Bmp bmp;
    bmp.width = kW;
    bmp.height = kH;
    bmp.bitCount = 32;
    bmp.compression = 3;
    bmp.headerSize = 124;
    bmp.masks = {0x0000FF00, 0xFF000000, 0x00FF0000, 0x000000FF};
    bmp.pixelData = StoreRows(kW, kH, 32, false, [](int x, int y) {
        uint32_t c = ColourAt(x, y);
        return ((c >> 16) & 0xFF) << 8 | ((c >> 8) & 0xFF) << 24 | (c & 0xFF) << 16 | 0x5A;
    });
    Texels texels;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) texels.push_back(Opaque(ColourAt(x, y)));
    return {"32-bit bit fields, 124-byte header", Encode(bmp), kW, kH, texels};
}

// Run-length encoded, 6 x 3, bottom row first: a run and a literal run, then a run,
// a move right and a run, then a run and the end of the picture. Skipped pixels keep
// palette entry 0.
Decoded Rle8()
{
    Bmp bmp;
    bmp.width = 6;
    bmp.height = 3;
    bmp.bitCount = 8;
    bmp.compression = 1;
    bmp.palette = Palette(8);
    bmp.colorsUsed = 8;
    bmp.pixelData = {3, 1, 0, 3, 2, 3, 4, 0, 0, 0,  // 1 1 1 | 2 3 4 (padded) | end of line
                     2, 5, 0, 2, 2, 0, 2, 6, 0, 0,  // 5 5 | move 2 right | 6 6 | end of line
                     6, 7, 0, 1};                   // 7 x 6 | end of picture
    uint8_t indices[] = {7, 7, 7, 7, 7, 7, 5, 5, 0, 0, 6, 6, 1, 1, 1, 2, 3, 4};
    Texels texels;
    for (uint8_t i : indices) texels.push_back(Opaque(bmp.palette[i]));
    return {"8-bit run-length encoded", Encode(bmp), 6, 3, texels};
}

// 4-bit runs alternate their two nibbles; a literal run of 3 takes two bytes.
Decoded Rle4()
{
    Bmp bmp;
    bmp.width = 6;
    bmp.height = 2;
    bmp.bitCount = 4;
    bmp.compression = 2;
    bmp.palette = Palette(16);
    bmp.pixelData = {3, 0x12, 0, 3, 0x34, 0x50, 0, 0,  // 1 2 1 | 3 4 5 | end of line
                     6, 0x67, 0, 1};                 // 6 7 6 7 6 7 | end of picture
    uint8_t indices[] = {6, 7, 6, 7, 6, 7, 1, 2, 1, 3, 4, 5};
    Texels texels;
    for (uint8_t i : indices) texels.push_back(Opaque(bmp.palette[i]));
    return {"4-bit run-length encoded", Encode(bmp), 6, 2, texels};
}

// ---- JPEG and PNG files, through their libraries ----

// 16 x 16 in four flat 8 x 8 blocks, one per coding block, so the decoded colours stay
// within a few levels of the written ones.
constexpr int kBlocks = 16;
uint32_t BlockColour(int x, int y)
{
    static const uint32_t colours[4] = {0xC02010, 0x20B040, 0x3040D0, 0xF0F0E0};
    return colours[(y / 8) * 2 + x / 8];
}

struct PngCase {
    const char* name;
    int colorType;
    int bitDepth;
    int interlace;
    bool ancillary = false;  // text, suggested palette, gamma and time chunks, which the loader skips
};

// The picture of ColourAt (grey levels: its green), 8-bit samples written at the depth
// asked; alpha samples are 0, which the loader drops.
Bytes WritePng(const PngCase& c, Texels* expected)
{
    const std::vector<uint32_t> palette = Palette(4);
    test_support::PngLayout layout{kW, kH, c.colorType, c.bitDepth, c.interlace};
    if (c.colorType == PNG_COLOR_TYPE_PALETTE) layout.palette = palette;
    layout.ancillary = c.ancillary;
    // The colour each pixel shows, and its samples.
    auto pixel = [&](int x, int y, std::vector<uint32_t>* samples) {
        uint32_t rgb = ColourAt(x, y);
        if (c.colorType == PNG_COLOR_TYPE_PALETTE) {
            *samples = {uint32_t(x + y) % 4};
            rgb = palette[(x + y) % 4];
        } else if (c.colorType & PNG_COLOR_MASK_COLOR) {
            *samples = {rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF};
        } else {
            rgb = (rgb >> 8 & 0xFF) * 0x010101;
            *samples = {rgb & 0xFF};
        }
        if (c.colorType & PNG_COLOR_MASK_ALPHA) samples->push_back(0);
        return rgb;
    };
    std::vector<uint32_t> samples;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) expected->push_back(Opaque(pixel(x, y, &samples)));
    return test_support::WritePng(layout, [&](int x, int y) {
        pixel(x, y, &samples);
        return samples;
    });
}

// ---- The fixture: a device, a folder of files, loads read back through LockRect ----

class TextureLoading : public DeviceFixture {
protected:
    std::string Write(const std::string& name, const Bytes& bytes)
    {
        std::string path = m_folder.PathOf(name);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }

    HRESULT Load(const std::string& path, D3DCOLOR key, IDirect3DTexture9** texture)
    {
        return D3DXCreateTextureFromFileExA(Device(), path.c_str(), D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT,
                                            D3DUSAGE_RENDERTARGET, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT,
                                            D3DX_FILTER_NONE, D3DX_FILTER_NONE, key, nullptr, nullptr, texture);
    }

    // Loads the file and reads its texels back; fails the test when the load fails.
    Texels LoadTexels(const std::string& path, D3DCOLOR key, int* width, int* height)
    {
        IDirect3DTexture9* texture = nullptr;
        HRESULT result = Load(path, key, &texture);
        EXPECT_EQ(result, S_OK);
        if (!texture) return {};
        D3DSURFACE_DESC desc;
        EXPECT_EQ(texture->GetLevelDesc(0, &desc), S_OK);
        EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
        *width = int(desc.Width);
        *height = int(desc.Height);
        D3DLOCKED_RECT locked;
        EXPECT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), S_OK);
        Texels texels;
        for (int y = 0; y < *height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch);
            texels.insert(texels.end(), row, row + *width);
        }
        texture->UnlockRect(0);
        texture->Release();
        return texels;
    }

    // Loads the file and compares it, texel by texel, with the picture it holds.
    void ExpectDecoded(const Decoded& c, const std::string& fileName)
    {
        SCOPED_TRACE(c.name);
        int width = 0, height = 0;
        Texels texels = LoadTexels(Write(fileName, c.file), kNoKey, &width, &height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(texels, c.texels);
    }

    test_support::TempFolder m_folder;
};

TEST_F(TextureLoading, BitmapsOfEveryDepthAndCompression)
{
    const std::vector<Decoded> cases = {
        Indexed("1-bit", 1, 0),
        Indexed("4-bit", 4, 0),
        Indexed("8-bit", 8, 0),
        Indexed("8-bit with a short palette", 8, 6),
        Indexed("8-bit, 12-byte OS/2 header", 8, 0, 12),
        Rle8(),
        Rle4(),
        Sixteen("16-bit 5-5-5", false),
        Sixteen("16-bit 5-6-5 bit fields", true),
        Direct("24-bit", 24, false),
        Direct("24-bit top-down", 24, true),
        Direct("32-bit", 32, false),
        BitFields32(),
    };
    for (const Decoded& c : cases) ExpectDecoded(c, "picture.bmp");
}

TEST_F(TextureLoading, PngOfEveryColourType)
{
    const PngCase cases[] = {
        {"RGB", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE},
        {"RGB with alpha", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE},
        {"RGB, 16 bits", PNG_COLOR_TYPE_RGB, 16, PNG_INTERLACE_NONE},
        {"palette, 2 bits", PNG_COLOR_TYPE_PALETTE, 2, PNG_INTERLACE_NONE},
        {"grey", PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE},
        {"grey with alpha, 16 bits", PNG_COLOR_TYPE_GRAY_ALPHA, 16, PNG_INTERLACE_NONE},
        {"RGB, interlaced", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_ADAM7},
        {"RGB with chunks the loader skips", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, true},
    };
    for (const PngCase& c : cases) {
        SCOPED_TRACE(c.name);
        Texels expected;
        Bytes file = WritePng(c, &expected);
        int width = 0, height = 0;
        EXPECT_EQ(LoadTexels(Write("picture.png", file), kNoKey, &width, &height), expected);
        EXPECT_EQ(width, kW);
        EXPECT_EQ(height, kH);
    }
}

TEST_F(TextureLoading, JpegInColourAndGrey)
{
    const struct {
        const char* name;
        test_support::JpegLayout layout;
    } cases[] = {
        {"colour", {}},
        {"grey", {.gray = true}},
        {"progressive colour", {.progressive = true}},
        {"arithmetic-coded colour", {.arithmetic = true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool gray = c.layout.gray;
        int width = 0, height = 0;
        Bytes file = test_support::WriteJpeg(kBlocks, kBlocks, BlockColour, c.layout);
        Texels texels = LoadTexels(Write("picture.jpg", file), kNoKey, &width, &height);
        ASSERT_EQ(width, kBlocks);
        ASSERT_EQ(height, kBlocks);
        for (int y = 0; y < kBlocks; ++y) {
            for (int x = 0; x < kBlocks; ++x) {
                uint32_t want = BlockColour(x, y);
                if (gray) want = (want >> 8 & 0xFF) * 0x010101;
                uint32_t got = texels[y * kBlocks + x];
                ASSERT_EQ(got >> 24, 0xFFu);
                for (int shift : {16, 8, 0})
                    ASSERT_NEAR(int(got >> shift & 0xFF), int(want >> shift & 0xFF), 3) << x << ", " << y;
            }
        }
    }
}

// The format comes from the content: a PNG named .bmp and a BMP named .jpg load alike.
TEST_F(TextureLoading, FormatIsToldByContentNotName)
{
    Texels png;
    Bytes pngFile = WritePng({"RGB", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE}, &png);
    Decoded bmp = Direct("24-bit", 24, false);
    int width = 0, height = 0;
    EXPECT_EQ(LoadTexels(Write("looks-like.bmp", pngFile), kNoKey, &width, &height), png);
    EXPECT_EQ(LoadTexels(Write("looks-like.jpg", bmp.file), kNoKey, &width, &height), bmp.texels);
}

TEST_F(TextureLoading, ColourKeyTurnsMatchingTexelsTransparentBlack)
{
    Decoded bmp = Indexed("8-bit", 8, 6);
    const uint32_t keyed = bmp.texels[2];
    struct {
        const char* name;
        D3DCOLOR key;
        bool matches;
    } cases[] = {
        {"opaque key of a texel", keyed, true},
        {"same colour, alpha 0", keyed & 0x00FFFFFF, false},
        {"same colour, alpha 0x80", (keyed & 0x00FFFFFF) | 0x80000000, false},
    };
    std::string path = Write("keyed.bmp", bmp.file);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int width = 0, height = 0;
        Texels texels = LoadTexels(path, c.key, &width, &height);
        ASSERT_EQ(texels.size(), bmp.texels.size());
        int keyedCount = 0;
        for (size_t i = 0; i < texels.size(); ++i) {
            bool isKeyed = c.matches && bmp.texels[i] == keyed;
            keyedCount += isKeyed;
            EXPECT_EQ(texels[i], isKeyed ? 0u : bmp.texels[i]) << i;
        }
        EXPECT_EQ(keyedCount, c.matches ? 3 : 0);  // palette entry 2 appears three times
    }
}

Bytes Cut(Bytes bytes, size_t keep)
{
    bytes.resize(keep);
    return bytes;
}

TEST_F(TextureLoading, BadFilesFailWithInvalidDataAndNoTexture)
{
    Decoded bmp = Direct("24-bit", 24, false);
    Decoded rle = Rle8();
    Bmp huge;  // a valid run-length header over a picture too large for a texture
    huge.width = 9000;
    huge.height = 9000;
    huge.bitCount = 8;
    huge.compression = 1;
    huge.palette = Palette(2);
    huge.colorsUsed = 2;
    huge.pixelData = {0, 1};
    Bmp badIndex;
    badIndex.width = 2;
    badIndex.height = 1;
    badIndex.bitCount = 8;
    badIndex.colorsUsed = 2;
    badIndex.palette = Palette(2);
    badIndex.pixelData = {1, 5, 0, 0};
    Bmp compressed = Bmp{};  // compression 4: a JPEG inside a BMP, not read
    compressed.width = 1;
    compressed.height = 1;
    compressed.compression = 4;
    compressed.pixelData = {0, 0, 0, 0};
    Texels unused;
    Bytes png = WritePng({"RGB", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE}, &unused);
    Bytes pngBadCrc = png;
    pngBadCrc[pngBadCrc.size() - 20] ^= 0x40;  // inside the image data chunk
    Bytes interlaced = WritePng({"RGB, interlaced", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_ADAM7}, &unused);
    Bytes jpeg = test_support::WriteJpeg(kBlocks, kBlocks, BlockColour, {});
    Bytes arithmetic = test_support::WriteJpeg(kBlocks, kBlocks, BlockColour, {.arithmetic = true});

    const struct {
        const char* name;
        Bytes bytes;
    } files[] = {
        {"empty", {}},
        {"text", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}},
        {"BMP signature only", {'B', 'M'}},
        {"BMP headers cut", Cut(bmp.file, 30)},
        {"BMP pixels cut by a byte", Cut(bmp.file, bmp.file.size() - 1)},
        {"BMP runs cut before the end", Cut(rle.file, rle.file.size() - 4)},
        {"BMP too large for a texture", Encode(huge)},
        {"BMP index beyond the palette", Encode(badIndex)},
        {"BMP of an unknown compression", Encode(compressed)},
        {"JPEG headers cut", Cut(jpeg, 40)},
        {"JPEG cut in the middle", Cut(jpeg, jpeg.size() / 2)},
        {"JPEG without its end marker", Cut(jpeg, jpeg.size() - 2)},
        {"arithmetic-coded JPEG cut in the middle", Cut(arithmetic, arithmetic.size() / 2)},
        {"arithmetic-coded JPEG without its end marker", Cut(arithmetic, arithmetic.size() - 2)},
        {"PNG cut in the middle", Cut(png, png.size() / 2)},
        {"PNG whose data ends a row early", test_support::RewritePngData(png, 1 + 3 * kW, 0)},
        {"interlaced PNG whose data ends a byte early", test_support::RewritePngData(interlaced, 1, 0)},
        {"PNG with a damaged checksum", pngBadCrc},
    };
    int marker = 0;
    IDirect3DTexture9* const stale = reinterpret_cast<IDirect3DTexture9*>(&marker);
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        IDirect3DTexture9* texture = stale;
        EXPECT_EQ(Load(Write("bad.bmp", f.bytes), 0xFF000000, &texture), D3DXERR_INVALIDDATA);
        EXPECT_EQ(texture, nullptr);
    }
    for (std::string path : {m_folder.PathOf("missing.bmp"), m_folder.Path()}) {
        SCOPED_TRACE(path);
        IDirect3DTexture9* texture = stale;
        EXPECT_EQ(Load(path, 0xFF000000, &texture), D3DXERR_INVALIDDATA);
        EXPECT_EQ(texture, nullptr);
    }
}

// Files whose picture is whole, though they hold more or less than most writers put around
// it; each was refused once, or took seconds to load.
TEST_F(TextureLoading, WholePicturesInUnusualFilesLoad)
{
    Texels rgb, interlaced;
    const Bytes png = WritePng({"RGB", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE}, &rgb);
    const Bytes interlacedPng = WritePng({"RGB, interlaced", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_ADAM7}, &interlaced);
    // A colour that libjpeg's colour conversions give back exactly.
    constexpr int kFlat = 512;
    constexpr uint32_t kColour = 0xC02010;
    const Bytes flat = test_support::WriteJpeg(kFlat, kFlat, [](int, int) { return kColour; }, {.arithmetic = true});
    ASSERT_LT(flat.size() * 8, size_t(3) * (kFlat / 8) * (kFlat / 8));  // under a bit a block
    const Decoded cases[] = {
        {"PNG whose data runs on past its picture", test_support::RewritePngData(png, 0, 1 << 20), kW, kH, rgb},
        {"interlaced PNG whose data runs on past its picture", test_support::RewritePngData(interlacedPng, 0, 1 << 20),
         kW, kH, interlaced},
        {"PNG without its end chunk", Cut(png, png.size() - 12), kW, kH, rgb},
        {"arithmetic-coded JPEG of one colour, under a bit a block", flat, kFlat, kFlat,
         Texels(kFlat * kFlat, Opaque(kColour))},
    };
    for (const Decoded& c : cases) ExpectDecoded(c, "whole");
}

// The largest file read: a PNG followed by zeros up to that size loads (one byte more is
// refused, among the hostile files).
TEST_F(TextureLoading, FileOfTheLargestSizeReadLoads)
{
    Texels expected;
    const Bytes png = WritePng({"RGB", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE}, &expected);
    const std::string path = Write("largest.png", png);
    ASSERT_EQ(truncate(path.c_str(), off_t(kMaxImageFileSize)), 0);
    int width = 0, height = 0;
    EXPECT_EQ(LoadTexels(path, kNoKey, &width, &height), expected);
}

void CountBytes(png_structp png, png_bytep, size_t length)
{
    *static_cast<uint64_t*>(png_get_io_ptr(png)) += length;
}

void NoFlush(png_structp) {}

// The largest picture as libpng writes it when deflate cannot shrink its rows, in stored
// blocks and libpng's own chunks of 8 KiB: a 16-bit RGBA PNG of 8192 x 8192, the largest
// form our decoders take, whose file must not be refused for its size.
TEST(ImageFileSize, LargestPngLibpngWritesFitsUnderTheCap)
{
    uint64_t bytes = 0;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    ASSERT_NE(png, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, CountBytes, NoFlush);
    png_set_compression_level(png, 0);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, kMaxImageSide, kMaxImageSide, 16, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::vector<uint8_t> row(size_t(kMaxImageSide) * 8, 0x5A);
    for (int y = 0; y < kMaxImageSide; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    const uint64_t rows = uint64_t(kMaxImageSide) * (1 + row.size());  // each with its filter byte
    EXPECT_GT(bytes, rows);
    EXPECT_LE(bytes, kMaxImageFileSize) << bytes - rows << " bytes around the rows";
}

TEST_F(TextureLoading, InvalidArgumentsAndForcedFailures)
{
    std::string path = Write("good.bmp", Direct("24-bit", 24, false).file);
    IDirect3DTexture9* texture = nullptr;
    EXPECT_EQ(D3DXCreateTextureFromFileExA(nullptr, path.c_str(), D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                           D3DFMT_UNKNOWN, D3DPOOL_DEFAULT, D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0,
                                           nullptr, nullptr, &texture),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(texture, nullptr);
    EXPECT_EQ(Load(path, 0, nullptr), D3DERR_INVALIDCALL);

    platform_testing::ForceResult(platform_testing::Call::CreateTexture, E_OUTOFMEMORY, 1);
    EXPECT_EQ(Load(path, 0, &texture), E_OUTOFMEMORY);
    EXPECT_EQ(texture, nullptr);
    ASSERT_EQ(Load(path, 0, &texture), S_OK);
    ASSERT_NE(texture, nullptr);
    texture->Release();
    EXPECT_EQ(platform_testing::CallCount(platform_testing::Call::CreateTexture), 4);
}

}  // namespace
}  // namespace platform_test
