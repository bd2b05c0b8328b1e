// libFuzzer: any bytes as the content of an image file, through the decoders that the
// texture loader uses. Besides what the sanitizers catch, a decoded picture must be whole,
// of a size we accept and opaque in every pixel (a pixel never written would show), and a
// refusal must leave nothing behind.
#include <cstddef>
#include <cstdint>

#include "platform/images/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Image image;
    if (!DecodeImage(data, size, &image)) {
        if (image.width != 0 || image.height != 0 || image.pixels.Size() != 0) __builtin_trap();
        return 0;
    }
    if (image.width <= 0 || image.height <= 0 || image.width > kMaxImageSide || image.height > kMaxImageSide ||
        image.pixels.Size() != size_t(image.width) * size_t(image.height))
        __builtin_trap();
    for (uint32_t pixel : image.pixels)
        if (pixel >> 24 != 0xFF) __builtin_trap();
    return 0;
}
