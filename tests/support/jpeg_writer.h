// JPEG files for the tests, written through libjpeg at quality 100 without subsampling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include <jpeglib.h>  // after cstdio and cstddef, which it needs

namespace test_support {

struct JpegLayout {
    bool gray = false;
    bool progressive = false;           // libjpeg's own progressive script
    bool arithmetic = false;
    std::vector<jpeg_scan_info> scans = {};  // a script of the test's own, when there is one
};

// width x height pixels of colour(x, y), as 0xRRGGBB; a grey picture takes the green.
std::vector<uint8_t> WriteJpeg(int width, int height, const std::function<uint32_t(int, int)>& colour,
                               const JpegLayout& layout);

}  // namespace test_support
