/*
 * Decodes BMP and JPEG files into one common form, 0xRRGGBB pixels with rows from the top, so that
 * tests can compare them without regard to the format. Both readers load the whole file through
 * ReadFile, then return false with a message in error when something does not fit. The BMP reader
 * is strict and touches the image only after every check has passed; the JPEG reader leaves
 * decoding to libjpeg and may leave the image partly filled on failure.
 */
#include "tests/tools/image_reader.h"

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <jpeglib.h>

namespace {

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Neither helper checks bounds: the caller must have made sure that the bytes are there.
uint32_t Le16(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) { return Le16(b, at) | (Le16(b, at + 2) << 16); }

struct JpegError {
    // Must stay the first member: libjpeg holds a pointer to it, which OnJpegError casts back to
    // the whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires error_exit not to return, so this jumps back to the setjmp in ReadJpeg, with
// the message formatted first while cinfo still holds its details.
void OnJpegError(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    cinfo->err->format_message(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Replaces the default handler, which prints to stderr.
void IgnoreJpegMessage(j_common_ptr) {}

}  // namespace

bool ReadBmp24(const std::string& path, RgbImage& image, std::string& error)
{
    std::vector<uint8_t> b;
    if (!ReadFile(path, b, error))
        return false;
    // 54 bytes are the 14-byte file header and the 40-byte info header, enough for every field
    // read below.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
        error = "not a BMP file";
        return false;
    }
    const uint32_t fileSize = Le32(b, 2);
    const uint32_t offset = Le32(b, 10);
    const uint32_t infoSize = Le32(b, 14);
    const int32_t width = int32_t(Le32(b, 18));
    const int32_t height = int32_t(Le32(b, 22));
    const uint32_t planes = Le16(b, 26);
    const uint32_t bits = Le16(b, 28);
    const uint32_t compression = Le32(b, 30);
    if (fileSize != b.size()) {
        error = "header size " + std::to_string(fileSize) + " but file has " + std::to_string(b.size());
        return false;
    }
    if (infoSize != 40 || planes != 1 || bits != 24 || compression != 0) {
        error = "not a 24-bit uncompressed BMP (info " + std::to_string(infoSize) + ", bits " +
                std::to_string(bits) + ", compression " + std::to_string(compression) + ")";
        return false;
    }
    if (width <= 0 || height <= 0) {
        error = "width and height must be positive (rows bottom-up)";
        return false;
    }
    const size_t rowBytes = (size_t(width) * 3 + 3) & ~size_t(3);
    // This equality also keeps the pixel loop within the buffer. A 27 x 10 picture has rows of 81
    // bytes padded to 84, so with an offset of 54 the file must have 894 bytes.
    if (offset < 54 || offset + rowBytes * size_t(height) != b.size()) {
        error = "pixel data does not fill the file exactly";
        return false;
    }
    image.width = width;
    image.height = height;
    image.pixels.assign(size_t(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        // The top row is stored last, so y = 0 reads the file's final row.
        const size_t row = offset + size_t(height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            const size_t p = row + size_t(x) * 3;
            image.pixels[size_t(y) * width + x] = (uint32_t(b[p + 2]) << 16) | (uint32_t(b[p + 1]) << 8) | b[p];
        }
    }
    return true;
}

bool ReadJpeg(const std::string& path, RgbImage& image, std::string& error)
{
    std::vector<uint8_t> bytes;
    if (!ReadFile(path, bytes, error))
        return false;
    std::vector<uint8_t> row;

    // Nothing with a destructor is created between setjmp and the end of decoding.
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.manager);
    err.manager.error_exit = OnJpegError;
    err.manager.output_message = IgnoreJpegMessage;
    // Gives 0 on the first pass; a libjpeg error in any later call comes back here with 1.
    if (setjmp(err.jump)) {
        error = err.message;
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    // libjpeg reads straight from this buffer without copying it, so bytes must stay unchanged
    // until decoding ends.
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    if (cinfo.num_components != 3 || cinfo.data_precision != 8) {
        jpeg_destroy_decompress(&cinfo);
        error = "not an 8-bit three-channel JPEG";
        return false;
    }
    // Set between these two calls because jpeg_read_header fills in a default and
    // jpeg_start_decompress acts on the choice.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    image.width = int(cinfo.output_width);
    image.height = int(cinfo.output_height);
    image.pixels.assign(size_t(image.width) * image.height, 0);
    row.resize(size_t(image.width) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        // Taken before the read, since jpeg_read_scanlines advances output_scanline.
        const int y = int(cinfo.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&cinfo, rows, 1);
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = &row[size_t(x) * 3];
            image.pixels[size_t(y) * image.width + x] = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}
