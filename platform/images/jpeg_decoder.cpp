// JPEG through libjpeg. libjpeg reports errors through a callback that must not return;
// ours jumps back to the decoder with longjmp. Every C++ object that the jump could skip
// lives outside the function that calls setjmp, so the jump skips no destructor, and
// libjpeg's own memory is freed by jpeg_destroy_decompress on every path.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "platform/images/image.h"

namespace {

struct ErrorHandler {
    jpeg_error_mgr manager;
    jmp_buf jump;
};

[[noreturn]] void Fail(j_common_ptr info)
{
    longjmp(reinterpret_cast<ErrorHandler*>(info->err)->jump, 1);
}

// Level -1 is libjpeg's warning of corrupt data, such as a file that ends early (which
// it would otherwise fill with grey): a failed load, never a partial picture.
void OnMessage(j_common_ptr info, int level)
{
    if (level < 0) Fail(info);
}

void Silent(j_common_ptr) {}

// Every scan of a progressive file passes over the whole picture, so a small file of many
// scans keeps the decoder busy for long (883 scans of an 8192 x 8192 picture in 220 KB
// take 15 s). The usual progressive scripts take 10 or so; ten times that is refused.
constexpr int kMaxScans = 100;

void CountScans(j_common_ptr info)
{
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans) Fail(info);
}

// In a Huffman-coded file every 8 x 8 block of every component takes at least one bit: a
// Huffman code is never shorter. A file that cannot hold its blocks is refused before
// libjpeg allocates for them. Arithmetic coding has no such floor (a flat 512 x 512 picture
// takes 215 bytes, and its data may stop at a marker, the rest decoded from zeros), so an
// arithmetic-coded file is held only to the largest picture's size.
bool HoldsEveryBlock(const jpeg_decompress_struct& info, size_t size)
{
    if (info.arith_code) return true;
    uint64_t blocks = 0;
    for (int c = 0; c < info.num_components; ++c)
        blocks += uint64_t(info.comp_info[c].width_in_blocks) * info.comp_info[c].height_in_blocks;
    return blocks <= uint64_t(size) * 8;
}

struct Session {
    jpeg_decompress_struct info{};
    ErrorHandler error{};
    jpeg_progress_mgr progress{};
};

bool Run(Session& session, const uint8_t* data, size_t size, Image* image)
{
    jpeg_decompress_struct* info = &session.info;
    info->err = jpeg_std_error(&session.error.manager);
    session.error.manager.error_exit = Fail;
    session.error.manager.emit_message = OnMessage;
    session.error.manager.output_message = Silent;
    if (setjmp(session.error.jump)) return false;

    jpeg_create_decompress(info);
    session.progress.progress_monitor = CountScans;
    info->progress = &session.progress;
    jpeg_mem_src(info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK) return false;
    if (info->image_width > unsigned(kMaxImageSide) || info->image_height > unsigned(kMaxImageSide)) return false;
    if (!HoldsEveryBlock(*info, size)) return false;
    info->out_color_space = JCS_RGB;
    jpeg_start_decompress(info);
    if (info->output_components != 3) return false;

    image->width = int(info->output_width);
    image->height = int(info->output_height);
    if (!image->pixels.Allocate(size_t(image->width) * image->height)) return false;
    JSAMPARRAY row = (*info->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(info), JPOOL_IMAGE,
                                                info->output_width * 3, 1);
    while (info->output_scanline < info->output_height) {
        uint32_t* out = image->pixels.Data() + size_t(info->output_scanline) * image->width;
        if (jpeg_read_scanlines(info, row, 1) != 1) return false;
        const JSAMPLE* in = row[0];
        for (int x = 0; x < image->width; ++x, in += 3)
            out[x] = 0xFF000000u | (uint32_t(in[0]) << 16) | (uint32_t(in[1]) << 8) | in[2];
    }
    jpeg_finish_decompress(info);
    return true;
}

}  // namespace

bool DecodeJpeg(const uint8_t* data, size_t size, Image* image)
{
    Session session;
    bool ok = Run(session, data, size, image);
    jpeg_destroy_decompress(&session.info);  // nothing to free when creation failed
    return ok;
}
