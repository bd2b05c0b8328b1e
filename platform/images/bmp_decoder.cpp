// Windows and OS/2 bitmaps: 1, 4 and 8 bits with a palette (8 and 4 also run-length
// encoded), 16 and 32 bits with default or given channel masks, 24 bits. Every offset
// and length read from the file is checked against the file's size before use, and the
// file is known to hold the whole picture before the picture is allocated.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/common/byte_order.h"
#include "platform/images/image.h"

namespace {

constexpr uint32_t kCompressionRgb = 0;
constexpr uint32_t kCompressionRle8 = 1;
constexpr uint32_t kCompressionRle4 = 2;
constexpr uint32_t kCompressionBitFields = 3;
constexpr uint32_t kCompressionAlphaBitFields = 6;

constexpr uint64_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;  // OS/2 1.x: 16-bit sizes, 3-byte palette entries
constexpr uint32_t kInfoHeaderSize = 40;

uint32_t Opaque(uint32_t r, uint32_t g, uint32_t b)
{
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// One colour channel of a 16- or 32-bit pixel, scaled to 8 bits.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;  // the channel's largest value; 0 for a missing channel
};

// False for a mask whose bits are not contiguous.
bool MakeChannel(uint32_t mask, Channel* channel)
{
    *channel = Channel{};
    if (mask == 0) return true;
    channel->mask = mask;
    while (!(mask & 1)) {
        mask >>= 1;
        ++channel->shift;
    }
    channel->max = mask;
    return (mask & (uint64_t(mask) + 1)) == 0;
}

uint32_t Extract(uint32_t pixel, const Channel& channel)
{
    if (channel.max == 0) return 0;
    uint64_t value = (pixel & channel.mask) >> channel.shift;
    return uint32_t((value * 255 + channel.max / 2) / channel.max);
}

struct Layout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitCount = 0;
    uint32_t compression = kCompressionRgb;
    Channel channels[3];  // red, green, blue
    uint64_t paletteOffset = 0;
    uint32_t paletteEntries = 0;
    int paletteEntrySize = 4;
    uint64_t pixelOffset = 0;
    uint64_t stride = 0;  // bytes a row, uncompressed
};

bool RunLengthEncoded(const Layout& layout)
{
    return layout.compression == kCompressionRle8 || layout.compression == kCompressionRle4;
}

bool SetMasks(Layout* layout, uint32_t red, uint32_t green, uint32_t blue)
{
    return MakeChannel(red, &layout->channels[0]) && MakeChannel(green, &layout->channels[1]) &&
           MakeChannel(blue, &layout->channels[2]);
}

bool ReadLayout(const uint8_t* data, uint64_t size, Layout* layout)
{
    if (size < kFileHeaderSize + 4) return false;
    layout->pixelOffset = ReadLe(data + 10, 4);
    uint32_t headerSize = ReadLe(data + 14, 4);
    if (headerSize != kCoreHeaderSize && headerSize < kInfoHeaderSize) return false;
    if (kFileHeaderSize + headerSize > size) return false;
    const uint8_t* header = data + kFileHeaderSize;

    int64_t width = 0;
    int64_t height = 0;
    if (headerSize == kCoreHeaderSize) {
        width = ReadLe(header + 4, 2);
        height = ReadLe(header + 6, 2);
        layout->bitCount = int(ReadLe(header + 10, 2));
        layout->paletteEntrySize = 3;
    } else {
        width = int32_t(ReadLe(header + 4, 4));
        height = int32_t(ReadLe(header + 8, 4));
        layout->bitCount = int(ReadLe(header + 14, 2));
        layout->compression = ReadLe(header + 16, 4);
        layout->paletteEntries = ReadLe(header + 32, 4);
    }
    layout->topDown = height < 0;
    if (height < 0) height = -height;
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return false;
    layout->width = int(width);
    layout->height = int(height);

    // Which depths go with which compression; the masks of bit fields follow the
    // 40-byte header, where the longer headers keep them too.
    uint64_t masksSize = 0;
    switch (layout->compression) {
    case kCompressionRgb:
        if (layout->bitCount == 16) {
            SetMasks(layout, 0x7C00, 0x03E0, 0x001F);
        } else if (layout->bitCount == 32) {
            SetMasks(layout, 0x00FF0000, 0x0000FF00, 0x000000FF);
        } else if (layout->bitCount != 1 && layout->bitCount != 4 && layout->bitCount != 8 &&
                   layout->bitCount != 24) {
            return false;
        }
        break;
    case kCompressionRle8:
        if (layout->bitCount != 8 || layout->topDown) return false;
        break;
    case kCompressionRle4:
        if (layout->bitCount != 4 || layout->topDown) return false;
        break;
    case kCompressionBitFields:
    case kCompressionAlphaBitFields: {
        if (layout->bitCount != 16 && layout->bitCount != 32) return false;
        masksSize = layout->compression == kCompressionBitFields ? 12 : 16;
        uint64_t masksOffset = kFileHeaderSize + kInfoHeaderSize;
        if (masksOffset + masksSize > size) return false;
        const uint8_t* masks = data + masksOffset;
        if (!SetMasks(layout, ReadLe(masks, 4), ReadLe(masks + 4, 4), ReadLe(masks + 8, 4))) return false;
        if (headerSize > kInfoHeaderSize) masksSize = 0;  // inside the header
        break;
    }
    default:
        return false;
    }

    if (layout->bitCount <= 8) {
        uint32_t most = 1u << layout->bitCount;
        if (layout->paletteEntries == 0 || layout->paletteEntries > most) layout->paletteEntries = most;
        layout->paletteOffset = kFileHeaderSize + headerSize + masksSize;
        if (layout->paletteOffset + uint64_t(layout->paletteEntries) * layout->paletteEntrySize > size) return false;
    } else {
        layout->paletteEntries = 0;
    }
    if (layout->pixelOffset >= size) return false;
    if (RunLengthEncoded(*layout)) return true;
    // Uncompressed, every row must be in the file.
    layout->stride = (uint64_t(layout->width) * layout->bitCount + 31) / 32 * 4;
    return layout->pixelOffset + layout->stride * layout->height <= size;
}

std::vector<uint32_t> ReadPalette(const uint8_t* data, const Layout& layout)
{
    std::vector<uint32_t> palette(layout.paletteEntries);
    const uint8_t* entry = data + layout.paletteOffset;
    for (uint32_t& colour : palette) {
        colour = Opaque(entry[2], entry[1], entry[0]);
        entry += layout.paletteEntrySize;
    }
    return palette;
}

// Picture row of the n-th row stored in the file (bottom-up unless top-down).
int PictureRow(const Layout& layout, int fileRow)
{
    return layout.topDown ? fileRow : layout.height - 1 - fileRow;
}

// Uncompressed rows, which ReadLayout found the file to hold: indices into the palette for
// 8 bits and less, colours above.
bool DecodeRows(const uint8_t* data, const Layout& layout, const std::vector<uint32_t>& palette, uint32_t* pixels)
{
    for (int fileRow = 0; fileRow < layout.height; ++fileRow) {
        const uint8_t* in = data + layout.pixelOffset + layout.stride * fileRow;
        uint32_t* out = pixels + size_t(PictureRow(layout, fileRow)) * layout.width;
        for (int x = 0; x < layout.width; ++x) {
            switch (layout.bitCount) {
            case 1:
            case 4:
            case 8: {
                int bit = x * layout.bitCount;
                uint32_t index = (in[bit / 8] >> (8 - layout.bitCount - bit % 8)) & ((1u << layout.bitCount) - 1);
                if (index >= palette.size()) return false;
                out[x] = palette[index];
                break;
            }
            case 24:
                out[x] = Opaque(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
                break;
            default: {
                int bytes = layout.bitCount / 8;
                uint32_t pixel = ReadLe(in + bytes * x, bytes);
                out[x] = Opaque(Extract(pixel, layout.channels[0]), Extract(pixel, layout.channels[1]),
                                Extract(pixel, layout.channels[2]));
                break;
            }
            }
        }
    }
    return true;
}

// Run-length encoded palette indices (8 or 4 bits), bottom-up, into `pixels`; without
// `pixels`, only whether the data is sound, so that a file is refused before its picture
// is allocated. Pixels the data skips (by an end of line, a move or the end of the
// picture) keep palette entry 0; pixels that would land outside the picture are dropped.
// Data that ends before the picture does is a truncated file, an index beyond the
// palette a malformed one.
bool DecodeRle(const uint8_t* data, uint64_t size, const Layout& layout, const std::vector<uint32_t>& palette,
               uint32_t* pixels)
{
    const bool four = layout.compression == kCompressionRle4;
    const int width = layout.width;
    const int height = layout.height;
    if (pixels) std::fill(pixels, pixels + size_t(width) * height, palette[0]);
    uint64_t at = layout.pixelOffset;
    int x = 0;
    int row = 0;  // from the bottom
    // How many of `count` pixels from x still fall inside the row.
    auto inRow = [&](uint32_t count) { return std::min(count, uint32_t(width - x)); };
    auto put = [&](uint32_t index) {
        if (index >= palette.size()) return false;
        if (pixels) pixels[size_t(height - 1 - row) * width + x] = palette[index];
        ++x;
        return true;
    };

    while (row < height) {
        if (size - at < 2) return false;
        uint32_t count = data[at];
        uint32_t value = data[at + 1];
        at += 2;
        if (count > 0) {
            for (uint32_t i = 0, n = inRow(count); i < n; ++i)
                if (!put(four ? (i % 2 ? value & 0x0F : value >> 4) : value)) return false;
        } else if (value == 0) {  // end of line
            x = 0;
            ++row;
        } else if (value == 1) {  // end of picture
            return true;
        } else if (value == 2) {  // move right and up
            if (size - at < 2) return false;
            x = std::min(width, x + data[at]);
            row = std::min(height, row + data[at + 1]);
            at += 2;
        } else {  // `value` pixels stored as they are, padded to an even number of bytes
            uint64_t bytes = four ? (value + 1) / 2 : value;
            if (size - at < bytes) return false;
            for (uint32_t i = 0, n = inRow(value); i < n; ++i) {
                uint8_t byte = data[at + (four ? i / 2 : i)];
                if (!put(four ? (i % 2 ? byte & 0x0F : byte >> 4) : byte)) return false;
            }
            at += bytes + bytes % 2;
            if (at > size) at = size;
        }
    }
    return true;
}

}  // namespace

bool DecodeBmp(const uint8_t* data, size_t size, Image* image)
{
    Layout layout;
    if (!ReadLayout(data, size, &layout)) return false;
    std::vector<uint32_t> palette = ReadPalette(data, layout);
    // ReadLayout knows whether the file holds uncompressed rows; runs are walked once to know.
    const bool runs = RunLengthEncoded(layout);
    if (runs && !DecodeRle(data, size, layout, palette, nullptr)) return false;

    HeapArray<uint32_t> pixels;
    if (!pixels.Allocate(size_t(layout.width) * layout.height)) return false;
    bool decoded = runs ? DecodeRle(data, size, layout, palette, pixels.Data())
                        : DecodeRows(data, layout, palette, pixels.Data());
    if (!decoded) return false;

    image->width = layout.width;
    image->height = layout.height;
    image->pixels = std::move(pixels);
    return true;
}
