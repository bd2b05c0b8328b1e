// One play frame's worth of sprite draws, through our sprite batch and, as a yardstick,
// through pixman (bilinear filtering, pad repeat, OVER): a clear, the 800 x 600
// background, about 700 brick pieces (half at half-pixel x positions, fifty turned a
// quarter turn), thirty tinted balls scaled to 16 to 64 pixels, sixty glyphs at scales
// 0.4 to 1.5 and fifteen burst frames at 0.75 to 1.5. Prints both frame times and their
// ratio, the time of each kind of draw on both sides, and how far the two pictures are
// apart.
// pixman tints as the batch does: each frame it first multiplies the tinted draw's texels
// by the colour (SRC through a solid mask with component alpha, into a small image), then
// draws that image as it draws any other. Both draw every sprite of every frame whole.
// Both leave out the part of the clear that the opaque background drawn next sets anyway
// (all but row and column 0, the background lying at (1, 1) as the play screen's does).
// pixman is used as its users would use it (PixmanUse), and its picture is checked against
// the one it makes with every draw through its transform.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "bench/repetitions.h"
#include "platform/d3d9.h"
#include "platform/d3dx9.h"
#include "platform/graphics/texture.h"
#include "platform/win32.h"

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr float kQuarterTurn = 1.5707964f;

// ---- Test pictures, made in memory ----

struct Picture {
    int width;
    int height;
    std::vector<uint32_t> texels;
};

uint32_t Rgb(int r, int g, int b)
{
    return 0xFF000000u | uint32_t(r & 255) << 16 | uint32_t(g & 255) << 8 | uint32_t(b & 255);
}

Picture Background()
{
    Picture p{kScreenWidth, kScreenHeight, {}};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) p.texels.push_back(Rgb(x / 4, y / 3, (x + y) / 8));
    return p;
}

Picture Brick()
{
    Picture p{27, 10, {}};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            p.texels.push_back(x == 26 || y == 9 ? Rgb(90, 90, 90) : Rgb(150 + x * 3, 60 + y * 5, 40));
    return p;
}

// A shaded disc; the texels around it are colour-keyed away (transparent black).
Picture Ball()
{
    Picture p{64, 64, {}};
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            double dx = x + 0.5 - 32, dy = y + 0.5 - 32;
            double d = std::sqrt(dx * dx + dy * dy);
            p.texels.push_back(d < 31 ? Rgb(255 - int(d * 4), 255 - int(d * 5), 255 - int(d * 6)) : 0);
        }
    }
    return p;
}

// 16 x 6 cells of 32 x 32, each a few opaque strokes on transparent black.
Picture Glyphs()
{
    Picture p{512, 192, std::vector<uint32_t>(512 * 192, 0)};
    for (int cell = 0; cell < 96; ++cell) {
        int cx = (cell % 16) * 32, cy = (cell / 16) * 32;
        for (int i = 4; i < 28; ++i) {
            for (int t = 0; t < 4; ++t) {
                p.texels[(cy + i) * 512 + cx + 6 + t + cell % 5] = Rgb(255, 255, 255);
                p.texels[(cy + 6 + t + cell % 7) * 512 + cx + i] = Rgb(255, 255, 255);
                p.texels[(cy + i) * 512 + cx + i / 2 + 10] = Rgb(255, 255, 255);
            }
        }
    }
    return p;
}

// 8 frames of 64 x 64: rings that widen from frame to frame.
Picture Bursts()
{
    Picture p{512, 64, {}};
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            int frame = x / 64;
            double dx = x % 64 + 0.5 - 32, dy = y + 0.5 - 32;
            double d = std::sqrt(dx * dx + dy * dy);
            bool ring = d > 8 + frame * 2 && d < 16 + frame * 2;
            p.texels.push_back(ring ? Rgb(255, 200 - frame * 20, 40) : 0);
        }
    }
    return p;
}

// ---- The draw list ----

enum TextureId { kBackground, kBrick, kBall, kGlyphs, kBursts, kTextureCount };

// The kinds of draw, in the order the frame makes them; each is also timed alone.
enum Kind { kClear, kBackdrop, kBricks, kTurnedBricks, kBalls, kGlyphRun, kBurstRun, kKindCount };
const char* const kKindNames[kKindCount] = {"clear", "background", "bricks", "turned-bricks",
                                            "balls", "glyphs",     "bursts"};

struct DrawCall {
    Kind kind;
    TextureId texture;
    RECT source;
    D3DXVECTOR2 scaling;
    D3DXVECTOR2 centre;
    float rotation;
    D3DXVECTOR2 translation;
    D3DCOLOR color;
};

// A fixed sequence, so both renderers and every run draw the same frame.
struct Random {
    uint32_t state = 12345;
    double Next()  // 0 to 1
    {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / double(1 << 24);
    }
    double Between(double low, double high) { return low + (high - low) * Next(); }
};

std::vector<DrawCall> FrameDraws()
{
    std::vector<DrawCall> draws;
    const D3DXVECTOR2 one(1, 1), origin(0, 0);
    Random random;
    // As the play screen places its backdrop: one pixel in from the top-left corner.
    draws.push_back(
        {kBackdrop, kBackground, {0, 0, 800, 600}, one, origin, 0, D3DXVECTOR2(1, 1), 0xFFFFFFFF});
    for (int i = 0; i < 650; ++i) {  // brick bond rows; odd rows shifted by 13.5
        int row = i / 26, column = i % 26;
        float x = column * 30 + (row % 2 ? 13.5f : 0);
        draws.push_back(
            {kBricks, kBrick, {0, 0, 27, 10}, one, origin, 0, D3DXVECTOR2(x, 20.0f + row * 21), 0xFFFFFFFF});
    }
    for (int i = 0; i < 50; ++i) {  // the side walls, bricks turned a quarter turn
        float x = i < 25 ? 0 : 790;
        draws.push_back({kTurnedBricks, kBrick, {0, 0, 27, 10}, one, origin, kQuarterTurn,
                         D3DXVECTOR2(x, 600.0f - 24 * (i % 25)), 0xFFFFFFFF});
    }
    for (int i = 0; i < 30; ++i) {
        float scale = float(random.Between(16, 64) / 64);
        D3DCOLOR tint = 0xFF000000u | uint32_t(random.Between(64, 255)) << 16 | uint32_t(random.Between(64, 255)) << 8 |
                        uint32_t(random.Between(64, 255));
        D3DXVECTOR2 at(float(random.Between(20, 700)), float(random.Between(20, 500)));
        draws.push_back({kBalls, kBall, {0, 0, 64, 64}, D3DXVECTOR2(scale, scale), origin, 0, at, tint});
    }
    for (int i = 0; i < 60; ++i) {
        int cell = int(random.Between(0, 96));
        LONG cx = (cell % 16) * 32, cy = (cell / 16) * 32;
        float scale = float(random.Between(0.4, 1.5));
        D3DXVECTOR2 at(float(random.Between(10, 760)), float(random.Between(10, 560)));
        draws.push_back(
            {kGlyphRun, kGlyphs, {cx, cy, cx + 32, cy + 32}, D3DXVECTOR2(scale, scale), origin, 0, at, 0xFFFFFFFF});
    }
    for (int i = 0; i < 15; ++i) {
        LONG frame = LONG(random.Between(0, 8)) * 64;
        float scale = float(random.Between(0.75, 1.5));
        D3DXVECTOR2 at(float(random.Between(10, 700)), float(random.Between(10, 500)));
        draws.push_back(
            {kBurstRun, kBursts, {frame, 0, frame + 64, 64}, D3DXVECTOR2(scale, scale), origin, 0, at, 0xFFFFFFFF});
    }
    return draws;
}

// The draws of one kind: [first, end) of the list, which holds them kind by kind.
struct Span {
    size_t first;
    size_t end;
};

// Which pictures have every texel opaque.
std::vector<bool> Opaque(const std::vector<Picture>& pictures)
{
    std::vector<bool> opaque;
    for (const Picture& p : pictures)
        opaque.push_back(std::all_of(p.texels.begin(), p.texels.end(), [](uint32_t t) { return t >> 24 == 255; }));
    return opaque;
}

struct Scene {
    std::vector<Picture> pictures = {Background(), Brick(), Ball(), Glyphs(), Bursts()};
    std::vector<DrawCall> draws = FrameDraws();
    // Known once, as our textures know their opaque rows once they are loaded.
    std::vector<bool> opaque = Opaque(pictures);

    Span Of(Kind kind) const
    {
        Span span{draws.size(), draws.size()};
        for (size_t i = 0; i < draws.size(); ++i) {
            if (draws[i].kind != kind) continue;
            span.first = std::min(span.first, i);
            span.end = i + 1;
        }
        return span.first < span.end ? span : Span{0, 0};
    }
};

const Scene& TheScene()
{
    static const Scene scene;
    return scene;
}

// ---- Our frame: a window and its device (SDL's dummy driver), one batch per picture ----

struct OurFrame {
    HWND window = nullptr;
    IDirect3D9* d3d = nullptr;
    IDirect3DDevice9* device = nullptr;
    IDirect3DSurface9* backBuffer = nullptr;
    std::vector<Texture*> textures;
    std::vector<ID3DXSprite*> batches;

    OurFrame()
    {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.lpszClassName = "sprite batch bench";
        RegisterClassExA(&windowClass);
        window = CreateWindowExA(0, windowClass.lpszClassName, "sprite batch bench", WS_OVERLAPPEDWINDOW, 10, 10,
                                 kScreenWidth, kScreenHeight, nullptr, nullptr, nullptr, nullptr);
        d3d = Direct3DCreate9(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS p{};
        p.BackBufferWidth = kScreenWidth;
        p.BackBufferHeight = kScreenHeight;
        p.BackBufferFormat = D3DFMT_X8R8G8B8;
        p.BackBufferCount = 1;
        p.SwapEffect = D3DSWAPEFFECT_DISCARD;
        p.hDeviceWindow = window;
        p.Windowed = TRUE;
        p.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
        if (!window || !d3d ||
            FAILED(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                     &p, &device)) ||
            FAILED(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer))) {
            std::fprintf(stderr, "no device for the benchmark\n");
            std::exit(1);
        }
        for (const Picture& picture : TheScene().pictures) {
            HeapArray<uint32_t> texels;
            if (!texels.Allocate(picture.texels.size())) std::exit(1);
            std::copy(picture.texels.begin(), picture.texels.end(), texels.begin());
            textures.push_back(new Texture(picture.width, picture.height, std::move(texels)));
            ID3DXSprite* batch = nullptr;
            D3DXCreateSprite(device, &batch);
            batches.push_back(batch);
        }
    }
    ~OurFrame()
    {
        for (ID3DXSprite* b : batches) b->Release();
        for (Texture* t : textures) t->Release();
        backBuffer->Release();
        device->Release();
        d3d->Release();
        DestroyWindow(window);
        UnregisterClassA("sprite batch bench", nullptr);
    }

    void Draw()
    {
        for (int kind = 0; kind < kKindCount; ++kind) DrawKind(Kind(kind));
    }

    // As the play screen does: the background drawn on its own, the draws of each other
    // kind between their batch's Begin and End.
    void DrawKind(Kind kind)
    {
        if (kind == kClear) {
            device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1, 0);
            return;
        }
        const Span span = TheScene().Of(kind);
        if (span.first == span.end) return;
        const std::vector<DrawCall>& draws = TheScene().draws;
        ID3DXSprite* batch = batches[draws[span.first].texture];
        const bool bracketed = kind != kBackdrop;
        if (bracketed) batch->Begin();
        for (size_t i = span.first; i < span.end; ++i) DrawOne(draws[i]);
        if (bracketed) batch->End();
    }

    // The clear made in full: read back at once, before any draw could leave part of it out.
    void ClearAll()
    {
        DrawKind(kClear);
        Pixels();
    }

    HRESULT DrawOne(const DrawCall& d)
    {
        return batches[d.texture]->Draw(textures[d.texture], &d.source, &d.scaling, &d.centre, d.rotation,
                                        &d.translation, d.color);
    }

    const uint32_t* Pixels()
    {
        D3DLOCKED_RECT locked{};
        backBuffer->LockRect(&locked, nullptr, D3DLOCK_READONLY);
        backBuffer->UnlockRect();
        return static_cast<const uint32_t*>(locked.pBits);
    }
};

// ---- The same frame through pixman ----

// How pixman is given the frame. kFastPaths: as its users give it, so that it can take
// its fast paths: a picture whose texels are all opaque as an x8r8g8b8 image, an
// untinted, unscaled, unturned draw on whole pixels as a plain composite with a source
// offset, a turn within a millionth of a quarter turn (in sine or cosine) as that quarter
// turn's exact matrix, as our batch takes it, and the clear left out where the
// background sets every pixel, as our device leaves it out. kTransformed: every draw
// through its transform from a8r8g8b8 images, the turn as the float gives it, the whole
// target cleared; drawn once, to show that the fast paths make the same picture.
//
// The fast paths each kind takes (pixman 0.42 on x86-64, as a profile shows them): the
// clear, a solid fill of row and column 0 (sse2_fill); the background and the bricks on
// whole pixels, opaque, so OVER is taken as SRC and they are copied (sse2_blt); the bricks
// half a pixel off, bilinear SRC (fast_composite_scaled_bilinear_sse2_8888_8888_pad_SRC);
// the turned bricks, whose exact matrix makes bilinear sampling nearest, rows copied to
// columns (fast_composite_rotate_90_8888); the balls, the tint through the general path
// (sse2_combine_src_ca), then bilinear OVER like the glyphs and the bursts
// (fast_composite_scaled_bilinear_sse2_8888_8888_cover_OVER, and _pad_OVER where the
// filter reaches past the texture's edge).
enum class PixmanUse { kFastPaths, kTransformed };

// As our batch takes a turn this close to a multiple of a quarter turn.
constexpr double kStraightTurn = 1e-6;

struct PixmanDraw {
    pixman_image_t* source;  // the texture, or for a tinted draw the image tinted each frame
    pixman_transform_t transform;
    int x, y, width, height;
    // A plain draw copies the texels from (sourceX, sourceY) on, with no transform.
    bool plain = false;
    int sourceX = 0, sourceY = 0;
    // A tinted draw's texels are first multiplied by the colour, as the batch does: the
    // region of the texture the draw can sample goes through the colour, premultiplied
    // and as a per-channel mask, into `source`.
    pixman_image_t* texture = nullptr;
    pixman_image_t* tint = nullptr;
    RECT region = {};
};

// The texels a draw of `source` can sample: bilinear filtering reaches one texel past the
// rectangle, clamped addressing holds it on the texture.
RECT Sampled(const RECT& source, const Picture& picture)
{
    return RECT{std::max<LONG>(source.left - 1, 0), std::max<LONG>(source.top - 1, 0),
                std::min<LONG>(source.right + 1, picture.width), std::min<LONG>(source.bottom + 1, picture.height)};
}

bool Whole(double at)
{
    return at == std::floor(at);
}

// pixman maps target pixels back to the source image; this is the inverse of the
// batch's placement (scale, turn about the centre, translate), offset by where the
// source rectangle lies in that image, whose top-left texel is (left, top) of the
// texture.
PixmanDraw MakePixmanDraw(const DrawCall& d, pixman_image_t* texture, const Picture& picture, PixmanUse use)
{
    double c = std::cos(double(d.rotation)), s = std::sin(double(d.rotation));
    if (d.rotation == 0) c = 1, s = 0;
    if (use == PixmanUse::kFastPaths && std::abs(c) < kStraightTurn) {
        c = 0;
        s = s > 0 ? 1 : -1;
    } else if (use == PixmanUse::kFastPaths && std::abs(s) < kStraightTurn) {
        s = 0;
        c = c > 0 ? 1 : -1;
    }
    double sx = d.scaling.x, sy = d.scaling.y, cx = d.centre.x, cy = d.centre.y;
    double m00 = c * sx, m01 = s * sy, m10 = -s * sx, m11 = c * sy;
    double ox = d.translation.x + cx - (c * cx + s * cy), oy = d.translation.y + cy - (-s * cx + c * cy);
    double w = d.source.right - d.source.left, h = d.source.bottom - d.source.top;

    PixmanDraw draw{texture, {}, 0, 0, 0, 0};
    LONG left = 0, top = 0;
    if (d.color != 0xFFFFFFFF) {
        draw.region = Sampled(d.source, picture);
        left = draw.region.left;
        top = draw.region.top;
        const int width = draw.region.right - left, height = draw.region.bottom - top;
        draw.texture = texture;
        draw.source = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, nullptr, width * 4);
        pixman_image_set_filter(draw.source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        pixman_image_set_repeat(draw.source, PIXMAN_REPEAT_PAD);
        const uint32_t alpha = d.color >> 24;
        auto channel = [&](int shift) { return uint16_t(((d.color >> shift) & 255) * alpha / 255 * 257); };
        pixman_color_t colour = {channel(16), channel(8), channel(0), uint16_t(alpha * 257)};
        draw.tint = pixman_image_create_solid_fill(&colour);
        pixman_image_set_component_alpha(draw.tint, true);
    }

    pixman_f_transform forward;
    pixman_f_transform_init_identity(&forward);
    forward.m[0][0] = m00;
    forward.m[0][1] = m01;
    forward.m[0][2] = ox - (m00 * (d.source.left - left) + m01 * (d.source.top - top));
    forward.m[1][0] = m10;
    forward.m[1][1] = m11;
    forward.m[1][2] = oy - (m10 * (d.source.left - left) + m11 * (d.source.top - top));
    pixman_f_transform inverse;
    pixman_f_transform_invert(&inverse, &forward);
    pixman_transform_from_pixman_f_transform(&draw.transform, &inverse);

    double xs[4] = {ox, ox + m00 * w, ox + m00 * w + m01 * h, ox + m01 * h};
    double ys[4] = {oy, oy + m10 * w, oy + m10 * w + m11 * h, oy + m11 * h};
    double x0 = std::max(0.0, std::ceil(*std::min_element(xs, xs + 4) - 0.5));
    double x1 = std::min(double(kScreenWidth), std::ceil(*std::max_element(xs, xs + 4) - 0.5));
    double y0 = std::max(0.0, std::ceil(*std::min_element(ys, ys + 4) - 0.5));
    double y1 = std::min(double(kScreenHeight), std::ceil(*std::max_element(ys, ys + 4) - 0.5));
    draw.x = int(x0);
    draw.y = int(y0);
    draw.width = std::max(0, int(x1 - x0));
    draw.height = std::max(0, int(y1 - y0));
    draw.sourceX = draw.x;
    draw.sourceY = draw.y;
    draw.plain = use == PixmanUse::kFastPaths && d.color == 0xFFFFFFFF && c == 1 && s == 0 && sx == 1 && sy == 1 &&
                 Whole(ox) && Whole(oy);
    if (draw.plain) {
        draw.sourceX = draw.x - int(ox) + d.source.left;
        draw.sourceY = draw.y - int(oy) + d.source.top;
    }
    return draw;
}

struct PixmanFrame {
    std::vector<pixman_image_t*> textures;
    std::vector<PixmanDraw> draws;
    std::vector<pixman_box32_t> cleared;  // the boxes the clear sets
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kScreenWidth * kScreenHeight);
    pixman_image_t* target;

    explicit PixmanFrame(PixmanUse use = PixmanUse::kFastPaths)
    {
        const Scene& scene = TheScene();
        // The texels are 0 or opaque, so they read the same premultiplied.
        for (size_t i = 0; i < scene.pictures.size(); ++i) {
            const Picture& p = scene.pictures[i];
            const bool opaque = use == PixmanUse::kFastPaths && scene.opaque[i];
            pixman_image_t* image = pixman_image_create_bits(opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, p.width,
                                                             p.height, const_cast<uint32_t*>(p.texels.data()),
                                                             p.width * 4);
            pixman_image_set_filter(image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
            pixman_image_set_repeat(image, PIXMAN_REPEAT_PAD);
            textures.push_back(image);
        }
        for (const DrawCall& d : scene.draws)
            draws.push_back(MakePixmanDraw(d, textures[d.texture], scene.pictures[d.texture], use));
        for (PixmanDraw& d : draws)
            if (d.tint) pixman_image_set_transform(d.source, &d.transform);
        target = pixman_image_create_bits(PIXMAN_x8r8g8b8, kScreenWidth, kScreenHeight, pixels.data(),
                                          kScreenWidth * 4);

        // The clear is left out where the first draw, plain and opaque, sets every pixel.
        pixman_region32_t clear;
        pixman_region32_init_rect(&clear, 0, 0, kScreenWidth, kScreenHeight);
        const PixmanDraw& first = draws.front();
        if (first.plain && scene.opaque[scene.draws.front().texture]) {
            pixman_region32_t covered;
            pixman_region32_init_rect(&covered, first.x, first.y, first.width, first.height);
            pixman_region32_subtract(&clear, &clear, &covered);
            pixman_region32_fini(&covered);
        }
        int count = 0;
        const pixman_box32_t* boxes = pixman_region32_rectangles(&clear, &count);
        cleared.assign(boxes, boxes + count);
        pixman_region32_fini(&clear);
    }
    ~PixmanFrame()
    {
        for (PixmanDraw& d : draws) {
            if (!d.tint) continue;
            pixman_image_unref(d.tint);
            pixman_image_unref(d.source);
        }
        for (pixman_image_t* t : textures) pixman_image_unref(t);
        pixman_image_unref(target);
    }

    void Draw()
    {
        for (int kind = 0; kind < kKindCount; ++kind) DrawKind(Kind(kind));
    }

    void DrawKind(Kind kind)
    {
        if (kind == kClear) {
            Clear(cleared);
            return;
        }
        const Span span = TheScene().Of(kind);
        for (size_t i = span.first; i < span.end; ++i) DrawOne(draws[i]);
    }

    void ClearAll() { Clear({{0, 0, kScreenWidth, kScreenHeight}}); }

    void Clear(const std::vector<pixman_box32_t>& boxes)
    {
        pixman_color_t black = {0, 0, 0, 0xFFFF};
        pixman_image_fill_boxes(PIXMAN_OP_SRC, target, &black, int(boxes.size()), boxes.data());
    }

    void DrawOne(const PixmanDraw& d)
    {
        if (d.tint) {
            pixman_image_set_transform(d.texture, nullptr);
            pixman_image_composite32(PIXMAN_OP_SRC, d.texture, d.tint, d.source, d.region.left, d.region.top, 0, 0,
                                     0, 0, d.region.right - d.region.left, d.region.bottom - d.region.top);
        } else {
            pixman_image_set_transform(d.source, d.plain ? nullptr : &d.transform);
        }
        pixman_image_composite32(PIXMAN_OP_OVER, d.source, nullptr, target, d.sourceX, d.sourceY, 0, 0, d.x, d.y,
                                 d.width, d.height);
    }
};

// ---- The benchmarks: each frame whole, and each kind of draw alone ----

template <class Frame>
void BM_Frame(benchmark::State& state)
{
    Frame frame;
    for (auto _ : state) {
        frame.Draw();
        benchmark::ClobberMemory();
    }
}

// One kind's draws, again and again over a whole frame drawn once before; what they cost
// hangs on the texels they draw, not on the picture under them. The clear is timed made
// in full on both sides (in the frame, both leave out the part that the background sets).
template <class Frame>
void BM_Kind(benchmark::State& state, Kind kind)
{
    Frame frame;
    frame.Draw();
    for (auto _ : state) {
        if (kind == kClear)
            frame.ClearAll();
        else
            frame.DrawKind(kind);
        benchmark::ClobberMemory();
    }
}

const char* const kOurs = "ours";
const char* const kPixman = "pixman";

std::string Name(const char* side, const char* what)
{
    return std::string(side) + "/" + what;
}

void RegisterBenchmarks()
{
    benchmark::RegisterBenchmark(Name(kOurs, "frame").c_str(), BM_Frame<OurFrame>)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(Name(kPixman, "frame").c_str(), BM_Frame<PixmanFrame>)
        ->Unit(benchmark::kMicrosecond);
    for (int kind = 0; kind < kKindCount; ++kind) {
        benchmark::RegisterBenchmark(Name(kOurs, kKindNames[kind]).c_str(), BM_Kind<OurFrame>, Kind(kind))
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(0.2);
        benchmark::RegisterBenchmark(Name(kPixman, kKindNames[kind]).c_str(), BM_Kind<PixmanFrame>, Kind(kind))
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(0.2);
    }
}

// ---- How far the two pictures are apart ----

// Which draw is on top at each pixel (-1: none, the clear shows), and whether it is
// translucent there: each draw made alone over black and over white, in our batch.
struct TopDraws {
    std::vector<int> draw = std::vector<int>(kScreenWidth * kScreenHeight, -1);
    std::vector<bool> translucent = std::vector<bool>(kScreenWidth * kScreenHeight, false);

    TopDraws(OurFrame& ours, const PixmanFrame& pixman)
    {
        const std::vector<DrawCall>& draws = TheScene().draws;
        std::vector<uint32_t> overBlack;
        for (size_t i = 0; i < draws.size(); ++i) {
            const PixmanDraw& box = pixman.draws[i];  // the pixels the draw can reach
            const D3DRECT area = {box.x, box.y, box.x + box.width, box.y + box.height};
            for (uint32_t ground : {0xFF000000u, 0xFFFFFFFFu}) {
                ours.device->Clear(1, &area, D3DCLEAR_TARGET, ground, 1, 0);
                ours.DrawOne(draws[i]);
                const uint32_t* frame = ours.Pixels();
                for (int y = area.y1; y < area.y2; ++y) {
                    for (int x = area.x1; x < area.x2; ++x) {
                        const int at = y * kScreenWidth + x;
                        const uint32_t pixel = frame[at] | 0xFF000000u;
                        if (ground == 0xFF000000u) {
                            overBlack.push_back(pixel);
                            continue;
                        }
                        const uint32_t black = overBlack[(y - area.y1) * (area.x2 - area.x1) + (x - area.x1)];
                        if (black == 0xFF000000u && pixel == 0xFFFFFFFFu) continue;  // not drawn here
                        this->draw[at] = int(i);
                        translucent[at] = black != pixel;
                    }
                }
            }
            overBlack.clear();
        }
    }
};

int LargestDifference(uint32_t a, uint32_t b)
{
    int largest = 0;
    for (int shift : {16, 8, 0}) largest = std::max(largest, std::abs(int(a >> shift & 255) - int(b >> shift & 255)));
    return largest;
}

// The share of pixels that differ by more than a few levels in some channel, in all and
// by the kind of the draw on top, and how many of those the draw on top only partly
// covers. The pictures differ where a sprite's opaque texels meet its keyed ones: the
// batch mixes texels as they are stored, colour and alpha apart, and then blends by the
// mixed alpha, so the colour is weighed by the alpha twice; pixman mixes premultiplied
// texels, weighing it once. Elsewhere they differ by a level or two at most, pixman
// mixing in 128ths where the batch mixes in 256ths.
double CompareFrames()
{
    OurFrame ours;
    PixmanFrame pixman;
    ours.Draw();
    pixman.Draw();
    std::vector<uint32_t> frame(ours.Pixels(), ours.Pixels() + kScreenWidth * kScreenHeight);
    const TopDraws top(ours, pixman);

    struct Tally {
        int pixels = 0, differing = 0, atEdges = 0, largest = 0;
    };
    Tally all, byKind[kKindCount];
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) {
        const int difference = LargestDifference(frame[i], pixman.pixels[i]);
        const Kind kind = top.draw[i] < 0 ? kClear : TheScene().draws[top.draw[i]].kind;
        for (Tally* t : {&all, &byKind[kind]}) {
            ++t->pixels;
            t->largest = std::max(t->largest, difference);
            if (difference <= 8) continue;
            ++t->differing;
            t->atEdges += top.translucent[i];
        }
    }
    std::printf("\nwhere the pictures differ by more than 8 levels, by the draw on top:\n");
    std::printf("%-14s %8s %10s %17s %8s\n", "on top", "pixels", "differing", "of them at edges", "largest");
    for (int kind = 0; kind < kKindCount; ++kind) {
        const Tally& t = byKind[kind];
        std::printf("%-14s %8d %10d %17d %8d\n", kind == kClear ? "(nothing)" : kKindNames[kind], t.pixels,
                    t.differing, t.atEdges, t.largest);
    }
    const double share = 100.0 * all.differing / all.pixels;
    std::printf("pixels differing by more than 8 levels: %.2f%% (%d, %d of them where the draw on top is "
                "translucent)\n",
                share, all.differing, all.atEdges);
    return share;
}

// The pixels in which pixman's picture through its fast paths differs from its picture
// with every draw through its transform (the x8r8g8b8 target's unused byte left out).
int FastPathPixelsApart()
{
    PixmanFrame fast(PixmanUse::kFastPaths), transformed(PixmanUse::kTransformed);
    fast.Draw();
    transformed.Draw();
    int apart = 0;
    for (size_t i = 0; i < fast.pixels.size(); ++i) apart += ((fast.pixels[i] ^ transformed.pixels[i]) & 0xFFFFFF) != 0;
    return apart;
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // a window of SDL's, without a display
    if (!InitializeRepetitions(argc, argv)) return 1;
    RegisterBenchmarks();
    TimeKeeper reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    auto best = [&](const char* side, const char* what) {
        auto found = reporter.times.find(Name(side, what));
        return found == reporter.times.end() ? -1.0 : found->second;
    };
    std::printf("\nbest of each, us     %9s %9s %7s\n", kOurs, kPixman, "ratio");
    for (int kind = 0; kind < kKindCount; ++kind) {
        const double ours = best(kOurs, kKindNames[kind]), pixman = best(kPixman, kKindNames[kind]);
        if (ours >= 0 && pixman > 0)
            std::printf("%-20s %9.1f %9.1f %7.2f\n", kKindNames[kind], ours, pixman, ours / pixman);
    }
    const int apart = FastPathPixelsApart();
    std::printf("\npixman's picture through its fast paths: %d pixels apart from every draw through its transform "
                "(must be 0)\n",
                apart);
    const double share = CompareFrames();
    const double ours = best(kOurs, "frame"), pixman = best(kPixman, "frame");
    if (ours >= 0 && pixman > 0)
        std::printf("best of each: our frame %.1f us, pixman %.1f us, ratio %.2f (goal: at most 0.50), pictures "
                    "differing in %.2f%% of pixels (goal: at most 3%%)\n",
                    ours, pixman, ours / pixman, share);
    return apart == 0 ? 0 : 1;
}
