// A cairo drawing surface, and the step that turns its anti-aliased, alpha-blended
// drawing into a colour-keyed picture: every pixel is either exactly the key or an
// opaque picture colour that is nowhere near the key.
#pragma once

#include <cairo.h>
#include <cstdint>
#include <string>

#include "tools/artgen/image.h"

namespace artgen {

// A colour key and how close to it a picture pixel may come (in each channel).
struct ColourKey {
    uint32_t colour;
    int tolerance;
};

inline constexpr ColourKey kMagentaKey{0xFF00FF, 64};
inline constexpr ColourKey kGreenKey{0x40FF40, 64};
inline constexpr ColourKey kBlackKey{0x000000, 8};
inline constexpr ColourKey kWhiteKey{0xFFFFFF, 16};

// True when every channel of the pixel lies within the key's tolerance of the key.
bool NearKey(uint32_t pixel, ColourKey key);

class Canvas {
public:
    Canvas(int width, int height);  // fully transparent
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* Cr() { return m_cr; }
    cairo_surface_t* Surface() { return m_surface; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    int m_width;
    int m_height;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

// Pixels less than half covered become exactly the key; every other pixel is composited
// over the matte colour and made opaque. Throws when a picture pixel lands near the key,
// naming the picture.
Image Flatten(Canvas& canvas, ColourKey key, uint32_t matte, const std::string& name);

// For pictures without transparent parts: every pixel composited over the matte colour.
// Throws when a pixel lands near the key.
Image FlattenOpaque(Canvas& canvas, ColourKey key, uint32_t matte, const std::string& name);

}  // namespace artgen
