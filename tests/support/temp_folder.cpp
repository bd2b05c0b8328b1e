/*
 * Makes a uniquely named directory with mkdtemp, deletes it with its contents when the object
 * goes, and builds BMP files in memory before writing them out in one go. Put16 and Put32 lay down
 * the header fields lowest byte first, whatever the host's byte order. Failures to create the
 * folder or open a file are non-fatal expectations, so the calling test carries on.
 */
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>

namespace test_support {

TempFolder::TempFolder()
{
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) base = "/tmp";
    std::string pattern = (base / "zelk-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, hence the writable string; when it fails, m_path
    // stays empty and the destructor deletes nothing.
    if (mkdtemp(pattern.data())) m_path = pattern;
    EXPECT_FALSE(m_path.empty()) << "no temporary folder";
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // The error_code overload keeps a failed deletion from throwing out of the destructor.
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
}

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

}  // namespace

std::string TempFolder::WriteBmp(const std::string& name, const Image& image) const
{
    // BMP rows are padded to a multiple of four bytes: a width of 3 gives 9 bytes, rounded up to
    // 12.
    const uint32_t rowBytes = (uint32_t(image.width) * 3 + 3) & ~3u;
    const uint32_t dataBytes = rowBytes * uint32_t(image.height);
    std::vector<uint8_t> file{'B', 'M'};
    Put32(file, 54 + dataBytes);
    Put32(file, 0);
    Put32(file, 54);
    Put32(file, 40);
    Put32(file, uint32_t(image.width));
    Put32(file, uint32_t(image.height));  // positive: rows stored bottom-up
    Put16(file, 1);
    Put16(file, 24);
    Put32(file, 0);  // no compression
    Put32(file, dataBytes);
    Put32(file, 2835);
    Put32(file, 2835);
    Put32(file, 0);
    Put32(file, 0);
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            uint32_t rgb = image.pixels[size_t(y) * size_t(image.width) + size_t(x)];
            // Stored as blue, green, red, which is 0xRRGGBB from its low byte up.
            file.push_back(uint8_t(rgb));
            file.push_back(uint8_t(rgb >> 8));
            file.push_back(uint8_t(rgb >> 16));
        }
        for (uint32_t pad = uint32_t(image.width) * 3; pad < rowBytes; ++pad) file.push_back(0);
    }

    std::string path = PathOf(name);
    FILE* out = fopen(path.c_str(), "wb");
    EXPECT_NE(out, nullptr) << path;
    if (out) {
        fwrite(file.data(), 1, file.size(), out);
        fclose(out);
    }
    return path;
}

}  // namespace test_support
