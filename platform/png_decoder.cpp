// PNG through libpng, read from memory. libpng's errors jump back with longjmp; as for
// JPEG, the objects the jump could skip live outside the function that calls setjmp, and
// png_destroy_read_struct frees libpng's memory on every path.
#include <csetjmp>
#include <cstring>

#include <png.h>

#include "platform/image.h"

namespace {

// `at` never passes `size`: it grows only in ReadBytes, after the check there, so `size - at`
// cannot wrap.
struct Session {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t at = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<uint8_t> rgb;
    std::vector<png_bytep> rows;
};

void ReadBytes(png_structp png, png_bytep out, size_t length)
{
    Session* session = static_cast<Session*>(png_get_io_ptr(png));
    // With 100 bytes of data and 90 read, a request for 20 exceeds the 10 left and ends the
    // decode; png_error does not return, so the copy never runs past the data.
    if (length > session->size - session->at) png_error(png, "file ends early");
    std::memcpy(out, session->data + session->at, length);
    session->at += length;
}

[[noreturn]] void OnError(png_structp png, png_const_charp)
{
    // libpng requires that its error handler not return; the jump lands at the setjmp in Run,
    // which then returns false. The message is dropped.
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

bool Run(Session& session, Image* image)
{
    png_structp png = session.png;
    png_infop info = session.info;
    if (setjmp(png_jmpbuf(png))) return false;

    png_set_read_fn(png, &session, ReadBytes);
    // An image wider or taller than the limit fails in png_read_info, before the buffers below are
    // sized from it.
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_read_info(png, info);

    // Every colour type and depth becomes 8-bit RGB without alpha.
    png_set_palette_to_rgb(png);
    png_set_expand_gray_1_2_4_to_8(png);
    png_set_gray_to_rgb(png);
    png_set_scale_16(png);
    png_set_strip_alpha(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 3) return false;
    session.rgb.resize(size_t(width) * 3 * height);
    session.rows.resize(height);
    // The rows point into rgb, so rgb must have its final size before this loop and keep it until
    // the image is read.
    for (png_uint_32 y = 0; y < height; ++y) session.rows[y] = session.rgb.data() + size_t(width) * 3 * y;
    png_read_image(png, session.rows.data());
    png_read_end(png, nullptr);

    // Filled only after png_read_end: a file that libpng rejects leaves the caller's image as it
    // was.
    image->width = int(width);
    image->height = int(height);
    image->pixels.resize(size_t(width) * height);
    const uint8_t* in = session.rgb.data();
    for (uint32_t& pixel : image->pixels) {
        // The bytes 0x12, 0x34, 0x56 become 0xFF123456, opaque.
        pixel = 0xFF000000u | (uint32_t(in[0]) << 16) | (uint32_t(in[1]) << 8) | in[2];
        in += 3;
    }
    return true;
}

}  // namespace

bool DecodePng(const uint8_t* data, size_t size, Image* image)
{
    Session session;
    session.data = data;
    session.size = size;
    session.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!session.png) return false;
    session.info = png_create_info_struct(session.png);
    bool ok = session.info && Run(session, image);
    png_destroy_read_struct(&session.png, &session.info, nullptr);
    return ok;
}
