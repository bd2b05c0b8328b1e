// A finished picture: opaque 0xRRGGBB pixels in rows from top to bottom, and the two
// file formats the game reads them from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB, row by row from the top

    Image() = default;
    Image(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(size_t(w) * h, fill) {}

    uint32_t& At(int x, int y) { return pixels[size_t(y) * width + x]; }
    uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// 24-bit uncompressed BMP, rows bottom-up, each padded to 4 bytes. Throws on failure.
void WriteBmp(const Image& image, const std::string& path);

// Baseline JPEG through libjpeg. Throws on failure.
void WriteJpeg(const Image& image, const std::string& path, int quality);

}  // namespace artgen
