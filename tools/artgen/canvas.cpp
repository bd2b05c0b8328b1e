/*
 * Turns an anti-aliased cairo drawing into an opaque or colour-keyed image. Convert walks the
 * pixels for both Flatten and FlattenOpaque, which differ in the function they pass to say whether
 * a pixel is key. A kept pixel is blended over the matte and then held against the key with
 * NearKey, so a picture colour that could be mistaken for transparency ends in an exception.
 */
#include "tools/artgen/canvas.h"

#include <cstdlib>
#include <stdexcept>

namespace artgen {

namespace {

int Channel(uint32_t colour, int shift) { return int((colour >> shift) & 0xFF); }

// Premultiplied ARGB of cairo over an opaque matte.
uint32_t OverMatte(uint32_t argb, uint32_t matte)
{
    const int a = Channel(argb, 24);
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        // The cairo channel is already multiplied by alpha, so just the matte is weighted; the 127
        // rounds to nearest. Alpha 128, channel 100 and matte 46 give 100 + (46 * 127 + 127) / 255
        // = 123.
        const int c = Channel(argb, shift) + (Channel(matte, shift) * (255 - a) + 127) / 255;
        out |= uint32_t(c > 255 ? 255 : c) << shift;
    }
    return out;
}

template <typename Decide>
Image Convert(Canvas& canvas, ColourKey key, const std::string& name, Decide decide)
{
    // Cairo may hold back drawing; without the flush the raw pixels could be stale.
    cairo_surface_flush(canvas.Surface());
    const unsigned char* data = cairo_image_surface_get_data(canvas.Surface());
    const int stride = cairo_image_surface_get_stride(canvas.Surface());
    Image image(canvas.Width(), canvas.Height(), key.colour);
    for (int y = 0; y < image.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < image.width; ++x) {
            bool isKey = false;
            const uint32_t colour = decide(row[x], isKey);
            // The pixel stays as the image was filled, which is exactly the key.
            if (isKey)
                continue;
            if (NearKey(colour, key)) {
                throw std::runtime_error(name + ": picture pixel at " + std::to_string(x) + "," +
                                         std::to_string(y) + " is too close to the colour key");
            }
            image.At(x, y) = colour;
        }
    }
    return image;
}

}  // namespace

bool NearKey(uint32_t pixel, ColourKey key)
{
    for (int shift = 0; shift <= 16; shift += 8) {
        // One channel beyond the tolerance is enough. With magenta and 64, 0xBF40BF is near and
        // 0xBE40BF is not.
        if (std::abs(Channel(pixel, shift) - Channel(key.colour, shift)) > key.tolerance)
            return false;
    }
    return true;
}

Canvas::Canvas(int width, int height)
    : m_width(width), m_height(height), m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      m_cr(cairo_create(m_surface))
{
    if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS || cairo_status(m_cr) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create a cairo surface");
}

Canvas::~Canvas()
{
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

Image Flatten(Canvas& canvas, ColourKey key, uint32_t matte, const std::string& name)
{
    return Convert(canvas, key, name, [matte](uint32_t argb, bool& isKey) {
        isKey = Channel(argb, 24) < 128;
        return OverMatte(argb, matte);
    });
}

Image FlattenOpaque(Canvas& canvas, ColourKey key, uint32_t matte, const std::string& name)
{
    return Convert(canvas, key, name, [matte](uint32_t argb, bool& isKey) {
        isKey = false;
        return OverMatte(argb, matte);
    });
}

}  // namespace artgen
