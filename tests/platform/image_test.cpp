// Texture loading: image files of every format and depth the loader reads, written here
// byte by byte (BMP) or through libjpeg and libpng, loaded through
// D3DXCreateTextureFromFileExA and compared texel by texel.
#include <gtest/gtest.h>

#include <jpeglib.h>
#include <png.h>
#include <stdlib.h>  // free

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "platform/d3dx9.h"
#include "platform/testing.h"
#include "tests/platform/device_fixture.h"
#include "tests/support/jpeg_writer.h"
#include "tests/support/temp_folder.h"

namespace platform_test {
namespace {

using Bytes = std::vector<uint8_t>;
using Texels = std::vector<uint32_t>;

constexpr D3DCOLOR kNoKey = 0;  // alpha 0: matches no image pixel

// ---- BMP files, byte by byte ----

void Put16(Bytes& out, uint32_t value)
{
    // BMP fields are little-endian, so the low byte goes first. Bits above the sixteenth are
    // dropped: 0x12345 is stored as 45 23.
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

// Negative numbers arrive here already converted to unsigned, so a height of -3 is stored as FD FF
// FF FF, its two's complement form.
void Put32(Bytes& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// The fields go into the file without being checked against each other. That lets the failure test
// build files whose fields disagree with their data, but a case meant to load must keep depth,
// masks, palette and pixel data consistent itself.
struct Bmp {
    int width = 0;
    int height = 0;  // negative: rows stored top-down
    int bitCount = 24;
    // Values used by the tests: 0 for plain rows, 1 for 8-bit runs, 2 for 4-bit runs, 3 for
    // channel masks, 4 for an embedded JPEG.
    uint32_t compression = 0;
    uint32_t headerSize = 40;
    std::vector<uint32_t> masks;    // after the 40-byte header, or inside a longer one
    std::vector<uint32_t> palette;  // 0xRRGGBB
    // Written as given, not derived from the palette's length; 0 stands for the full palette of
    // the bit depth.
    uint32_t colorsUsed = 0;
    Bytes pixelData;                // as stored in the file
};

// Lays out a file as the 14-byte file header, the info header with its masks, the palette, then
// the pixel data. The header and palette are built first because the file header needs their
// combined length. For the 24-bit 5 x 3 picture that is 14 + 40 + 48 = 102 bytes, with the pixels
// at offset 54.
Bytes Encode(const Bmp& bmp)
{
    Bytes header;
    Put32(header, bmp.headerSize);
    // The 12-byte header has 16-bit dimensions and no place for compression, masks or a colour
    // count, so those fields of the struct are ignored for it.
    if (bmp.headerSize == 12) {
        Put16(header, bmp.width);
        Put16(header, bmp.height);
        Put16(header, 1);
        Put16(header, bmp.bitCount);
    } else {
        Put32(header, bmp.width);
        Put32(header, bmp.height);
        Put16(header, 1);
        Put16(header, bmp.bitCount);
        Put32(header, bmp.compression);
        Put32(header, uint32_t(bmp.pixelData.size()));
        // Horizontal and vertical resolution, in pixels per metre.
        Put32(header, 2835);
        Put32(header, 2835);
        Put32(header, bmp.colorsUsed);
        Put32(header, 0);
        for (uint32_t mask : bmp.masks) Put32(header, mask);
        // Pads a long header to its declared size without cutting a short one. Four masks make 56
        // bytes, padded to 124; three masks after a 40-byte header make 52, and the max keeps
        // them.
        header.resize(std::max<size_t>(header.size(), bmp.headerSize), 0);
    }
    // Palette entries are stored blue, green, red. Headers longer than 12 bytes use four-byte
    // entries, hence the extra zero below.
    for (uint32_t colour : bmp.palette) {
        header.push_back(uint8_t(colour));
        header.push_back(uint8_t(colour >> 8));
        header.push_back(uint8_t(colour >> 16));
        if (bmp.headerSize != 12) header.push_back(0);
    }
    Bytes file = {'B', 'M'};
    Put32(file, uint32_t(14 + header.size() + bmp.pixelData.size()));
    Put32(file, 0);
    // Offset of the pixel data from the start of the file; the header vector already includes the
    // masks and the palette here.
    Put32(file, uint32_t(14 + header.size()));
    file.insert(file.end(), header.begin(), header.end());
    file.insert(file.end(), bmp.pixelData.begin(), bmp.pixelData.end());
    return file;
}

// Uncompressed rows, bottom-up unless told otherwise, each padded to 4 bytes; value(x, y)
// is a palette index for 8 bits and less, else the pixel's bits as stored.
template <class Value>
Bytes StoreRows(int width, int height, int bitCount, bool topDown, Value value)
{
    Bytes data;
    for (int r = 0; r < height; ++r) {
        // r counts rows in file order and y rows in picture order, so value() is asked in picture
        // coordinates whichever way the file is stored.
        int y = topDown ? r : height - 1 - r;
        // Rounds the row's bits up to whole 32-bit words. Five 24-bit pixels take 120 bits, so
        // (120 + 31) / 32 * 4 = 16 bytes, one of them padding; five 1-bit pixels take 4 bytes.
        Bytes row((width * bitCount + 31) / 32 * 4, 0);
        for (int x = 0; x < width; ++x) {
            uint32_t v = value(x, y);
            if (bitCount <= 8) {
                int bit = x * bitCount;
                // Pixels fill a byte from its high bits down. At 4 bits, x = 0 shifts by 4 and x =
                // 1 by 0, sharing one byte. The value must fit in bitCount bits, or it would spill
                // into the pixel to its left.
                row[bit / 8] |= uint8_t(v << (8 - bitCount - bit % 8));
            } else {
                // Low byte first, so a 24-bit 0xRRGGBB value is stored as blue, green, red.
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
    // In the 5 x 3 pictures red depends only on x and green only on y, and neither wraps, so a
    // swapped, shifted or flipped pixel shows up as a wrong colour. Texel (1, 1) is red 57, green
    // 160, blue 38, or 0x39A026.
    return uint32_t((40 * x + 17) & 0xFF) << 16 | uint32_t((70 * y + 90) & 0xFF) << 8 |
           uint32_t((x * y * 33 + 5) & 0xFF);
}

// Green counts down from 255, which keeps the entries distinct; n must not exceed 256, or 255 - i
// would go negative and spill over red. Entry 2 is 0x4AFD16.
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
    // Adding half the divisor rounds to nearest: the 5-bit value 3 gives (765 + 15) / 31 = 25,
    // where repeating the high bits would give 24. The bitmap tests compare exactly, so the loader
    // has to round the same way.
    uint32_t max = (1u << bits) - 1;
    return (value * 255 + max / 2) / max;
}

// An encoded file together with what loading it must give. The texels are 0xAARRGGBB, top row
// first, and the height is positive even when the file stores its rows top-down.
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
    // A colour count of 0 means all 2^bitCount entries. With the 12-byte header it has to be 0,
    // since that header cannot state a shorter palette.
    int entries = colorsUsed ? int(colorsUsed) : 1 << bitCount;
    // The modulo keeps each index inside the palette. With 6 entries the last pixel, (4, 2), has 8
    // % 6 = 2; without it the picture would point past the short palette.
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
    // Top row first, although StoreRows has put the bottom row first in the file; the same index
    // function feeds both.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) texels.push_back(Opaque(bmp.palette[index(x, y)]));
    return {name, Encode(bmp), kW, kH, texels};
}

Decoded Direct(const std::string& name, int bitCount, bool topDown)
{
    Bmp bmp;
    bmp.width = kW;
    // The sign in the header and the topDown flag given to StoreRows must agree, or the picture
    // would come out upside down.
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
    // Six green bits hold the largest value here, 4 * 13 + 2 * 5 = 62; with five bits the modulo
    // wraps it to 30. Red and blue stay within 5 bits for this picture size.
    auto green = [&](int x, int y) { return uint32_t(x * 13 + y * 5) % (1u << greenBits); };
    auto blue = [](int x, int y) { return uint32_t(31 - x - y); };
    Bmp bmp;
    bmp.width = kW;
    bmp.height = kH;
    bmp.bitCount = 16;
    // Without masks, compression stays 0 and the pixels use the BMP default for 16 bits: five bits
    // a channel, the top bit unused.
    if (fiveSixFive) {
        bmp.compression = 3;
        bmp.masks = {0xF800, 0x07E0, 0x001F};
    }
    bmp.pixelData = StoreRows(kW, kH, 16, false, [&](int x, int y) {
        // Red sits above green, so its shift is 10 or 11 and has to match the masks. In 5-6-5,
        // pixel (1, 0) has red 7, green 13 and blue 30, which gives 0x39BE.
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
    // Red, green, blue and alpha masks, in that order. Sixteen bytes of masks bring the header to
    // 56 bytes, and Encode fills the rest of the 124 with zeros.
    bmp.masks = {0x0000FF00, 0xFF000000, 0x00FF0000, 0x000000FF};
    bmp.pixelData = StoreRows(kW, kH, 32, false, [](int x, int y) {
        uint32_t c = ColourAt(x, y);
        // Moves each channel under its mask: 0x115A05 at (0, 0) is stored as 0x5A05115A. The alpha
        // byte 0x5A is neither 0 nor 255, so a loader that let it through to the texel would fail
        // the comparison with opaque colours.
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
    // A nonzero first byte is a repeat count followed by the index. A zero first byte is an
    // escape: 0 ends the line, 1 ends the picture, 2 moves by the next two bytes, and 3 or more
    // starts that many literal indices, padded to an even number of bytes.
    bmp.pixelData = {3, 1, 0, 3, 2, 3, 4, 0, 0, 0,  // 1 1 1 | 2 3 4 (padded) | end of line
                     2, 5, 0, 2, 2, 0, 2, 6, 0, 0,  // 5 5 | move 2 right | 6 6 | end of line
                     6, 7, 0, 1};                   // 7 x 6 | end of picture
    // The same rows in texel order, top first, so the reverse of the encoded order. The two zeros
    // in the middle row are the pixels the move skipped.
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
    // Counts are in pixels, not bytes: a run of 3 over 0x12 gives 1 2 1. The literal 3 4 5 fills
    // 0x34 and the high half of 0x50; its low half is filler, and two bytes need no further
    // padding.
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
    // Order: top left, top right, bottom left, bottom right. (9, 3) picks entry 1 and (3, 9) entry
    // 2; coordinates of 16 or more would run past the table.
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

// libpng hands over the file in pieces, so each call appends. The io pointer is the Bytes given to
// png_set_write_fn, which must outlive the writing.
void AppendPng(png_structp png, png_bytep data, size_t length)
{
    Bytes* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Nothing is buffered outside the vector. Passing null instead would make libpng use its default
// flush, which takes the io pointer for a stdio FILE.
void NoFlush(png_structp) {}

// The picture of ColourAt (grey levels: its green), 8-bit samples written at the depth
// asked; alpha samples are 0, which the loader drops.
Bytes WritePng(const PngCase& c, Texels* expected)
{
    Bytes file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &file, AppendPng, NoFlush);
    png_set_IHDR(png, info, kW, kH, c.bitDepth, c.colorType, c.interlace, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<uint32_t> palette = Palette(4);
    if (c.colorType == PNG_COLOR_TYPE_PALETTE) {
        png_color entries[4];
        for (int i = 0; i < 4; ++i)
            entries[i] = {uint8_t(palette[i] >> 16), uint8_t(palette[i] >> 8), uint8_t(palette[i])};
        png_set_PLTE(png, info, entries, 4);
    }
    if (c.ancillary) {
        char key[] = "Comment", text[] = "made by the test";
        png_text texts[3] = {};
        for (int i = 0; i < 3; ++i) {
            // One text of each kind: plain tEXt, compressed zTXt and international iTXt.
            texts[i].compression = i == 0 ? PNG_TEXT_COMPRESSION_NONE : i == 1 ? PNG_TEXT_COMPRESSION_zTXt : PNG_ITXT_COMPRESSION_NONE;
            texts[i].key = key;
            texts[i].text = text;
        }
        png_set_text(png, info, texts, 3);
        png_sPLT_entry entry = {1, 2, 3, 4, 5};
        char paletteName[] = "suggested";
        png_sPLT_t suggested = {paletteName, 8, &entry, 1};
        png_set_sPLT(png, info, &suggested, 1);
        // The expected texels do not change with this chunk, so a loader that applied the gamma
        // would fail.
        png_set_gAMA(png, info, 1.0 / 2.2);
        png_time time = {2024, 5, 6, 7, 8, 9};
        png_set_tIME(png, info, &time);
    }
    png_write_info(png, info);
    // Lets the rows hold one byte per sample while libpng packs them to the file's depth. It comes
    // after png_write_info, which sets the depth libpng works with from the header.
    if (c.bitDepth < 8) png_set_packing(png);

    const int channels = png_get_channels(png, info);
    const int bytes = c.bitDepth == 16 ? 2 : 1;
    // libpng reads this many bytes from each row: a 16-bit RGB row is 5 * 3 * 2 = 30 bytes, and a
    // 2-bit palette row is 5, one per index, because of the packing above.
    std::vector<Bytes> rows(kH, Bytes(kW * channels * bytes));
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            uint32_t rgb = ColourAt(x, y);
            std::vector<uint32_t> samples;
            // The palette type has to be tested first, since its value also contains the colour
            // bit that the next branch looks for.
            if (c.colorType == PNG_COLOR_TYPE_PALETTE) {
                samples = {uint32_t(x + y) % 4};
                rgb = palette[(x + y) % 4];
            } else if (c.colorType & PNG_COLOR_MASK_COLOR) {
                samples = {rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF};
            } else {
                // Copies green into all three channels: 0x115A05 becomes 0x5A5A5A, the colour a
                // single grey sample of 0x5A should load as.
                rgb = (rgb >> 8 & 0xFF) * 0x010101;
                samples = {rgb & 0xFF};
            }
            // A zero alpha with an opaque expected texel shows that the loader neither keeps the
            // alpha nor blends the colour with it.
            if (c.colorType & PNG_COLOR_MASK_ALPHA) samples.push_back(0);
            for (size_t s = 0; s < samples.size(); ++s) {
                // The samples of a pixel lie next to each other: sample 1 of pixel 2 in 16-bit RGB
                // starts at byte (2 * 3 + 1) * 2 = 14.
                uint8_t* at = &rows[y][(x * channels + s) * bytes];
                if (bytes == 2) {
                    at[0] = uint8_t(samples[s]);  // 16-bit sample v * 257: both bytes v
                    at[1] = uint8_t(samples[s]);
                } else {
                    at[0] = uint8_t(samples[s]);
                }
            }
            expected->push_back(Opaque(rgb));
        }
    }
    std::vector<png_bytep> pointers;
    for (Bytes& row : rows) pointers.push_back(row.data());
    // Takes the whole picture at once, so libpng can go over the rows several times for the Adam7
    // passes.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

// ---- The fixture: a device, a folder of files, loads read back through LockRect ----

class TextureLoading : public DeviceFixture {
protected:
    std::string Write(const std::string& name, const Bytes& bytes)
    {
        std::string path = m_folder.PathOf(name);
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the loader opens the path. An existing file of the same name is replaced, which lets the
        // loops reuse one name.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }

    HRESULT Load(const std::string& path, D3DCOLOR key, IDirect3DTexture9** texture)
    {
        // Size and format are left to the loader and both filters are off, so the texture should
        // have the picture's own size, 5 x 3 for example, with unscaled texels. On success the
        // caller owns the texture and must release it.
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
        // EXPECT_EQ records a failure but goes on, so this check keeps a failed load from being
        // dereferenced. *width and *height are then left untouched, which is why callers start
        // them at 0.
        if (!texture) return {};
        D3DSURFACE_DESC desc;
        EXPECT_EQ(texture->GetLevelDesc(0, &desc), S_OK);
        // The rows below are read as 32-bit values, which is only right for this format.
        EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
        *width = int(desc.Width);
        *height = int(desc.Height);
        D3DLOCKED_RECT locked;
        EXPECT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), S_OK);
        Texels texels;
        for (int y = 0; y < *height; ++y) {
            // Pitch is in bytes and may be larger than width * 4, so each row is found from it and
            // not by running on from the row before.
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch);
            texels.insert(texels.end(), row, row + *width);
        }
        texture->UnlockRect(0);
        texture->Release();
        return texels;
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
    // EXPECT rather than ASSERT lets the remaining cases run after one fails, and the trace names
    // the case. BMP stores these colours without loss, so the texels must match exactly.
    for (const Decoded& c : cases) {
        SCOPED_TRACE(c.name);
        int width = 0, height = 0;
        Texels texels = LoadTexels(Write("picture.bmp", c.file), kNoKey, &width, &height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(texels, c.texels);
    }
}

TEST_F(TextureLoading, PngOfEveryColourType)
{
    // PNG is lossless, so these compare exactly too. The 16-bit samples are v * 257, which comes
    // back as v whether the loader keeps the high byte or scales and rounds.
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
        // ASSERT, because the loop below indexes the texels by kBlocks and would read past the end
        // of a smaller or missing picture.
        ASSERT_EQ(width, kBlocks);
        ASSERT_EQ(height, kBlocks);
        for (int y = 0; y < kBlocks; ++y) {
            for (int x = 0; x < kBlocks; ++x) {
                uint32_t want = BlockColour(x, y);
                // The grey picture is expected to show the green channel: 0xC02010 becomes
                // 0x202020.
                if (gray) want = (want >> 8 & 0xFF) * 0x010101;
                uint32_t got = texels[y * kBlocks + x];
                ASSERT_EQ(got >> 24, 0xFFu);
                // JPEG is lossy, so each channel may be off by up to 3 levels; alpha, checked
                // above, has to be exact.
                for (int shift : {16, 8, 0})
                    ASSERT_NEAR(int(got >> shift & 0xFF), int(want >> shift & 0xFF), 3) << x << ", " << y;
            }
        }
    }
}

// The format comes from the content: a PNG named .bmp and a BMP named .jpg load alike.
TEST_F(TextureLoading, FormatIsToldByContentNotName)
{
    // Each file carries the extension of another format, so choosing the decoder by name would
    // fail both loads.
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
    // Texel 2 of the top row uses palette entry 2, so the key is 0xFF4AFD16. With six entries the
    // index (x + 2y) % 6 is 2 at (2, 0), (0, 1) and (4, 2).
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
            // A keyed texel becomes 0 in all four channels, not just transparent; the others must
            // keep their exact value.
            EXPECT_EQ(texels[i], isKeyed ? 0u : bmp.texels[i]) << i;
        }
        EXPECT_EQ(keyedCount, c.matches ? 3 : 0);  // palette entry 2 appears three times
    }
}

// Takes its argument by value, so the whole file stays available for the next case.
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
    // These two bytes are the end-of-picture code, so the run data is complete and the dimensions
    // are what is left to refuse.
    huge.pixelData = {0, 1};
    Bmp badIndex;
    badIndex.width = 2;
    badIndex.height = 1;
    badIndex.bitCount = 8;
    badIndex.colorsUsed = 2;
    badIndex.palette = Palette(2);
    // The second pixel has index 5 in a palette of two. The row has its full four bytes, so the
    // load cannot fail for missing data.
    badIndex.pixelData = {1, 5, 0, 0};
    Bmp compressed = Bmp{};  // compression 4: a JPEG inside a BMP, not read
    compressed.width = 1;
    compressed.height = 1;
    compressed.compression = 4;
    // One 24-bit pixel and its padding: the data would do for an uncompressed file, which leaves
    // the compression value as the reason to fail.
    compressed.pixelData = {0, 0, 0, 0};
    Texels unused;
    Bytes png = WritePng({"RGB", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE}, &unused);
    Bytes pngBadCrc = png;
    // The file ends with the 12-byte end chunk, preceded by the data chunk's 4-byte checksum, so
    // 20 from the end is one of the last four data bytes. The stored checksum no longer matches
    // it.
    pngBadCrc[pngBadCrc.size() - 20] ^= 0x40;  // inside the image data chunk
    Bytes jpeg = test_support::WriteJpeg(kBlocks, kBlocks, BlockColour, {});

    // The cuts fall at chosen places: 30 bytes stop inside the 54 bytes of BMP headers, 4 off the
    // run-length file remove its last run and end code, 2 off the JPEG its end marker, and 12 off
    // the PNG its end chunk.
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
        {"PNG cut in the middle", Cut(png, png.size() / 2)},
        {"PNG without its end chunk", Cut(png, png.size() - 12)},
        {"PNG with a damaged checksum", pngBadCrc},
    };
    int marker = 0;
    // A non-null value that is never dereferenced. Starting from it shows that a failed load sets
    // the caller's pointer to null itself and does not merely leave it alone.
    IDirect3DTexture9* const stale = reinterpret_cast<IDirect3DTexture9*>(&marker);
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        IDirect3DTexture9* texture = stale;
        EXPECT_EQ(Load(Write("bad.bmp", f.bytes), 0xFF000000, &texture), D3DXERR_INVALIDDATA);
        EXPECT_EQ(texture, nullptr);
    }
    // A file that does not exist, and a folder in place of a file, must give the same error as bad
    // content.
    for (std::string path : {m_folder.PathOf("missing.bmp"), m_folder.Path()}) {
        SCOPED_TRACE(path);
        IDirect3DTexture9* texture = stale;
        EXPECT_EQ(Load(path, 0xFF000000, &texture), D3DXERR_INVALIDDATA);
        EXPECT_EQ(texture, nullptr);
    }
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
    // Without a place to put the texture the load is refused as an invalid call, although the file
    // is good.
    EXPECT_EQ(Load(path, 0, nullptr), D3DERR_INVALIDCALL);

    // The forced failure applies to one load: the code must reach the caller unchanged, with no
    // texture, and the same load must then succeed.
    platform_testing::ForceResult(platform_testing::Call::CreateTexture, E_OUTOFMEMORY, 1);
    EXPECT_EQ(Load(path, 0, &texture), E_OUTOFMEMORY);
    EXPECT_EQ(texture, nullptr);
    ASSERT_EQ(Load(path, 0, &texture), S_OK);
    ASSERT_NE(texture, nullptr);
    texture->Release();
    // Matches the four loads above: null device, null output pointer, forced failure and success.
    // Calls refused for their arguments therefore count too.
    EXPECT_EQ(platform_testing::CallCount(platform_testing::Call::CreateTexture), 4);
}

}  // namespace
}  // namespace platform_test
