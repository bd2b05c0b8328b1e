// Image files decoded into 32-bit pixels, told apart by their first bytes (BMP, JPEG, PNG).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/common/heap_array.h"

// Pixels as 0xAARRGGBB, rows from top to bottom. Every pixel is opaque: the formats'
// alpha channels, where they have one, are dropped.
struct Image {
    int width = 0;
    int height = 0;
    HeapArray<uint32_t> pixels;
};

// The largest side we accept: the largest texture a Direct3D 9 device of the time took.
// A header that claims more is treated as malformed, before anything is allocated.
constexpr int kMaxImageSide = 8192;

// The largest file we read. The largest picture's largest file is a PNG of 16-bit RGBA that
// deflate cannot shrink: its rows, a filter byte and 8 bytes a pixel each, take 536,879,104
// bytes, and zlib's stored blocks (5 bytes a block of 16 KiB or more) and the IDAT chunks
// (12 bytes a chunk; libpng's hold 8 KiB) add to them. 1/256 of the rows is allowed for
// those, enough for chunks of 4 KiB, and 64 KiB for headers, palette and metadata
// (539,041,824 bytes in all). Other formats' largest files are smaller: a 32-bit BMP holds
// 268,435,456 bytes of pixels; a JPEG at quality 100 without subsampling takes at most about
// 145 bytes a block with the standard Huffman tables (456 MB; noise takes 276 MB). A larger
// file is refused before it is read; files are read whole, so this also bounds what a file's
// bytes take of memory.
constexpr uint64_t kLargestPngRows = uint64_t(kMaxImageSide) * (1 + 8 * uint64_t(kMaxImageSide));
constexpr uint64_t kMaxImageFileSize = kLargestPngRows + kLargestPngRows / 256 + 65536;

// Each gives false for a missing, truncated or malformed file, a file that is not a
// regular file, or memory too short for the picture, and leaves *image empty.
bool ReadImageFile(const char* fileName, Image* image);
bool DecodeImage(const uint8_t* data, size_t size, Image* image);

bool DecodeBmp(const uint8_t* data, size_t size, Image* image);
bool DecodeJpeg(const uint8_t* data, size_t size, Image* image);
bool DecodePng(const uint8_t* data, size_t size, Image* image);
