// Image files decoded into 32-bit pixels, told apart by their first bytes (BMP, JPEG, PNG).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/heap_array.h"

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

// The largest file we read: the pixels of the largest image at 32 bits, as an uncompressed
// BMP stores them (256 MiB), and 64 KiB for the headers, palette and metadata around them
// (268,500,992 bytes). A larger file is refused before it is read.
constexpr uint64_t kMaxImageFileSize = uint64_t(4) * kMaxImageSide * kMaxImageSide + 65536;

// Each gives false for a missing, truncated or malformed file, a file that is not a
// regular file, or memory too short for the picture, and leaves *image empty.
bool ReadImageFile(const char* fileName, Image* image);
bool DecodeImage(const uint8_t* data, size_t size, Image* image);

bool DecodeBmp(const uint8_t* data, size_t size, Image* image);
bool DecodeJpeg(const uint8_t* data, size_t size, Image* image);
bool DecodePng(const uint8_t* data, size_t size, Image* image);
