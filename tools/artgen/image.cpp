/*
 * Turns an Image in memory into a BMP or JPEG file. The BMP is built completely in a byte buffer
 * and written in one go, while the JPEG is passed to libjpeg row by row. Both writers get their
 * file from the same helper, whose handle closes itself when an exception is thrown too.
 */
#include "tools/artgen/image.h"

#include <cstdio>
#include <jpeglib.h>
#include <memory>
#include <stdexcept>

namespace artgen {

namespace {

// The result of fclose is dropped here, so the writers flush and check before the handle goes out
// of scope.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

File OpenForWriting(const std::string& path)
{
    File file(std::fopen(path.c_str(), "wb"));
    if (!file)
        throw std::runtime_error("cannot write " + path);
    return file;
}

void PutLe16(std::vector<uint8_t>& out, uint32_t v)
{
    // Writing single bytes makes the order independent of the host: 0x1234 becomes 34 12.
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void PutLe32(std::vector<uint8_t>& out, uint32_t v)
{
    PutLe16(out, v & 0xFFFF);
    PutLe16(out, v >> 16);
}

}  // namespace

void WriteBmp(const Image& image, const std::string& path)
{
    // Rounds the row up to a multiple of 4: a width of 5 needs 15 bytes and takes 16.
    const uint32_t rowBytes = (uint32_t(image.width) * 3 + 3) & ~3u;
    const uint32_t imageBytes = rowBytes * uint32_t(image.height);
    const uint32_t headerBytes = 14 + 40;

    std::vector<uint8_t> out;
    out.reserve(headerBytes + imageBytes);
    // File header.
    out.push_back('B');
    out.push_back('M');
    PutLe32(out, headerBytes + imageBytes);
    PutLe32(out, 0);
    // Offset of the first pixel, which directly follows the two headers.
    PutLe32(out, headerBytes);
    // Info header: positive height, so the rows are stored bottom-up.
    PutLe32(out, 40);
    PutLe32(out, uint32_t(image.width));
    PutLe32(out, uint32_t(image.height));
    PutLe16(out, 1);   // planes
    PutLe16(out, 24);  // bits per pixel
    PutLe32(out, 0);   // no compression
    PutLe32(out, imageBytes);
    PutLe32(out, 2835);  // 72 dpi
    PutLe32(out, 2835);
    PutLe32(out, 0);
    PutLe32(out, 0);

    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const uint32_t p = image.At(x, y);
            // BMP stores blue, green, red, so the lowest byte goes first.
            out.push_back(uint8_t(p));
            out.push_back(uint8_t(p >> 8));
            out.push_back(uint8_t(p >> 16));
        }
        for (uint32_t pad = uint32_t(image.width) * 3; pad < rowBytes; ++pad)
            out.push_back(0);
    }

    // Opened only now, so running out of memory while building the buffer leaves an existing file
    // untouched.
    File file = OpenForWriting(path);
    if (std::fwrite(out.data(), 1, out.size(), file.get()) != out.size() || std::fflush(file.get()) != 0)
        throw std::runtime_error("cannot write " + path);
}

void WriteJpeg(const Image& image, const std::string& path, int quality)
{
    File file = OpenForWriting(path);

    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);  // libjpeg exits on its own errors; fine for a build tool
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file.get());
    cinfo.image_width = JDIMENSION(image.width);
    cinfo.image_height = JDIMENSION(image.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set before, and the quality after,
    // or it would be overwritten.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);

    std::vector<uint8_t> row(size_t(image.width) * 3);
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = int(cinfo.next_scanline);
        for (int x = 0; x < image.width; ++x) {
            const uint32_t p = image.At(x, y);
            // Red first, the reverse of the BMP order.
            row[size_t(x) * 3 + 0] = uint8_t(p >> 16);
            row[size_t(x) * 3 + 1] = uint8_t(p >> 8);
            row[size_t(x) * 3 + 2] = uint8_t(p);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    // This writes out what libjpeg still holds, so it must come before the flush below.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    if (std::fflush(file.get()) != 0)
        throw std::runtime_error("cannot write " + path);
}

}  // namespace artgen
