// A folder of its own under the system's temporary folder, removed with the object, and
// small 24-bit BMP files written into it by hand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

// width x height 0xRRGGBB values, rows from the top.
struct Image {
    int width;
    int height;
    std::vector<uint32_t> pixels;

    Image(int w, int h, uint32_t rgb) : width(w), height(h), pixels(size_t(w) * size_t(h), rgb) {}
    void Set(int x, int y, uint32_t rgb) { pixels[size_t(y) * size_t(width) + size_t(x)] = rgb; }
};

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string PathOf(const std::string& name) const { return m_path + "/" + name; }
    // An uncompressed 24-bit BMP, rows stored bottom-up; gives its path.
    std::string WriteBmp(const std::string& name, const Image& image) const;

private:
    std::string m_path;
};

}  // namespace test_support
