/*
 * Loads an image file into memory and picks its decoder by the leading bytes, not by the file's
 * name.
 */
#include "platform/image.h"

#include <cstdio>
#include <cstring>

namespace {

bool StartsWith(const uint8_t* data, size_t size, const char* signature, size_t length)
{
    // Size is tested first, so memcmp never reads past shorter data; an empty file matches no
    // signature.
    return size >= length && std::memcmp(data, signature, length) == 0;
}

bool ReadWholeFile(const char* fileName, std::vector<uint8_t>* bytes)
{
    // On Windows, text mode would alter CR LF and stop at 0x1A, bytes the PNG signature itself
    // contains.
    FILE* file = std::fopen(fileName, "rb");
    if (!file) return false;
    uint8_t chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes->insert(bytes->end(), chunk, chunk + got);
    // fread gives 0 at the end and on an error alike; ferror tells them apart.
    bool ok = !std::ferror(file);  // a folder opens but cannot be read
    std::fclose(file);
    return ok;
}

}  // namespace

bool ReadImageFile(const char* fileName, Image* image)
{
    *image = Image{};
    std::vector<uint8_t> bytes;
    if (!fileName || !ReadWholeFile(fileName, &bytes)) return false;
    return DecodeImage(bytes.data(), bytes.size(), image);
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
    if (!ok) *image = Image{};
    return ok;
}
