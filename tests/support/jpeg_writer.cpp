/*
 * Encodes a picture, given as a function of position, into a JPEG in memory through libjpeg. The
 * settings go between jpeg_set_defaults, which would overwrite them, and jpeg_start_compress,
 * which uses them; rows then follow one at a time.
 */
#include "tests/support/jpeg_writer.h"

#include <stdlib.h>  // free

namespace test_support {

std::vector<uint8_t> WriteJpeg(int width, int height, const std::function<uint32_t(int, int)>& colour,
                               const JpegLayout& layout)
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // The standard error manager ends the process on a fatal error, so no failure returns to the
    // caller.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = layout.gray ? 1 : 3;
    info.in_color_space = layout.gray ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    // Colour defaults to chroma at half resolution; factors of 1 keep every component at full
    // size.
    for (int c = 0; c < info.num_components; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    if (layout.progressive) jpeg_simple_progression(&info);
    if (!layout.scans.empty()) {
        info.scan_info = layout.scans.data();
        info.num_scans = int(layout.scans.size());
    }
    info.arith_code = layout.arithmetic;
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(size_t(width) * 3);
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < width; ++x) {
            uint32_t c = colour(x, int(info.next_scanline));
            if (layout.gray) {
                row[x] = uint8_t(c >> 8);
            } else {
                row[3 * x] = uint8_t(c >> 16);
                row[3 * x + 1] = uint8_t(c >> 8);
                row[3 * x + 2] = uint8_t(c);
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // The buffer and its size are final only after jpeg_finish_compress. Destroying the compressor
    // does not release the buffer, hence the separate free.
    std::vector<uint8_t> file(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    free(buffer);
    return file;
}

}  // namespace test_support
