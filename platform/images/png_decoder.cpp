// PNG through libpng, read from memory. libpng's errors jump back with longjmp; as for
// JPEG, the objects the jump could skip live outside the function that calls setjmp, and
// png_destroy_read_struct frees libpng's memory on every path.
//
// Reading ends with the picture's last row. libpng would go on to inflate the rest of the
// data chunks (a megabyte can inflate to a gigabyte) only to find their end, then check the
// last chunk's checksum and the end chunk, none of which changes a pixel; so once every row
// is decoded, its next read jumps out as an error does, and the load succeeds.
#include <bit>
#include <csetjmp>
#include <cstring>

#include <png.h>

#include "platform/images/image.h"

namespace {

struct Session {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t at = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    HeapArray<png_bytep> rows;
    bool readingRows = false;

    // Once the rows are being read: for an interlaced picture, its seventh and last pass is
    // over; for another, the row count has reached the height.
    bool EveryRowDecoded() const
    {
        if (!readingRows) return false;
        if (png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7) return png_get_current_pass_number(png) == 7;
        return png_get_current_row_number(png) == png_get_image_height(png, info);
    }
};

void ReadBytes(png_structp png, png_bytep out, size_t length)
{
    Session* session = static_cast<Session*>(png_get_io_ptr(png));
    if (session->EveryRowDecoded()) png_longjmp(png, 1);
    if (length > session->size - session->at) png_error(png, "file ends early");
    std::memcpy(out, session->data + session->at, length);
    session->at += length;
}

[[noreturn]] void OnError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

bool Run(Session& session, Image* image)
{
    png_structp png = session.png;
    png_infop info = session.info;
    if (setjmp(png_jmpbuf(png))) return session.EveryRowDecoded();

    png_set_read_fn(png, &session, ReadBytes);
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    // Only the pixels matter: every chunk but the image's own (header, palette,
    // transparency, data, end) is skipped unread, so that no length a text, palette
    // suggestion or other ancillary chunk claims is ever allocated.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(png, info);
    // Deflate makes at most 1032 bytes of every byte it reads, so a file that cannot hold
    // the picture's rows even so is refused before they are allocated.
    if (uint64_t(png_get_rowbytes(png, info)) * png_get_image_height(png, info) / 1032 > session.size) return false;

    // Every colour type and depth becomes 8-bit RGB without alpha, laid out as our
    // 0xFFRRGGBB pixels, so that libpng writes the picture in place.
    png_set_palette_to_rgb(png);
    png_set_expand_gray_1_2_4_to_8(png);
    png_set_gray_to_rgb(png);
    png_set_scale_16(png);
    png_set_strip_alpha(png);
    if constexpr (std::endian::native == std::endian::little) {
        png_set_bgr(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    } else {
        png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4) return false;
    if (!image->pixels.Allocate(size_t(width) * height) || !session.rows.Allocate(height)) return false;
    for (png_uint_32 y = 0; y < height; ++y)
        session.rows[y] = reinterpret_cast<png_bytep>(image->pixels.Data() + size_t(width) * y);
    image->width = int(width);
    image->height = int(height);
    session.readingRows = true;
    png_read_image(png, session.rows.Data());
    return session.EveryRowDecoded();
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
