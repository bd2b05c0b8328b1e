/*
 * Chooses a decoder by a file's leading bytes, whatever its name says, and hands back a picture
 * only when that decoder reports success.
 */
#include "platform/images/image.h"

#include <cstring>

#include "platform/common/regular_file.h"

namespace {

bool StartsWith(const uint8_t* data, size_t size, const char* signature, size_t length)
{
    return size >= length && std::memcmp(data, signature, length) == 0;
}

}  // namespace

bool ReadImageFile(const char* fileName, Image* image)
{
    *image = Image{};
    HeapArray<uint8_t> bytes;
    if (!ReadRegularFile(fileName, kMaxImageFileSize, &bytes)) return false;
    return DecodeImage(bytes.Data(), bytes.Size(), image);
}

bool DecodeImage(const uint8_t* data, size_t size, Image* image)
{
    *image = Image{};
    bool ok = false;
    if (StartsWith(data, size, "BM", 2))
        ok = DecodeBmp(data, size, image);
    else if (StartsWith(data, size, "\xFF\xD8\xFF", 3))
        ok = DecodeJpeg(data, size, image);
    else if (StartsWith(data, size, "\x89PNG\r\n\x1A\n", 8))
        ok = DecodePng(data, size, image);
    // A decoder can fail after it has set the size and allocated pixels, as DecodeJpeg does on a
    // corrupt late scanline, so the partial picture is dropped here.
    if (!ok) *image = Image{};
    return ok;
}
