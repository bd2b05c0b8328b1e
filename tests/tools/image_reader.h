// Plain readers of the two formats the art is written in, strict about the layout the game
// expects, for checking the generated files pixel by pixel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB, rows from the top

    uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// A 24-bit uncompressed BMP with rows stored bottom-up, each padded to 4 bytes. Anything
// else (another depth, compression, top-down rows, a short or oversized file) fails with
// a message in `error`.
bool ReadBmp24(const std::string& path, RgbImage& image, std::string& error);

// A three-channel 8-bit JPEG, decoded with libjpeg.
bool ReadJpeg(const std::string& path, RgbImage& image, std::string& error);
