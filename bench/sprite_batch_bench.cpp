// One play frame's worth of sprite draws, through our sprite batch and, as a yardstick,
// through pixman (bilinear filtering, pad repeat, OVER): a clear, the 800 x 600
// background, about 700 brick pieces (half at half-pixel x positions, fifty turned a
// quarter turn), thirty tinted balls scaled to 16 to 64 pixels, sixty glyphs at scales
// 0.4 to 1.5 and fifteen burst frames at 0.75 to 1.5. Prints both times and their ratio.
// pixman tints through a solid mask with component alpha, which multiplies each channel
// as the batch's draw colour does.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/repetitions.h"
#include "platform/d3d9.h"
#include "platform/d3dx9.h"
#include "platform/texture.h"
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

struct DrawCall {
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
    draws.push_back({kBackground, {0, 0, 800, 600}, one, origin, 0, D3DXVECTOR2(1, 1), 0xFFFFFFFF});
    for (int i = 0; i < 650; ++i) {  // brick bond rows; odd rows shifted by 13.5
        int row = i / 26, column = i % 26;
        float x = column * 30 + (row % 2 ? 13.5f : 0);
        draws.push_back({kBrick, {0, 0, 27, 10}, one, origin, 0, D3DXVECTOR2(x, 20.0f + row * 21), 0xFFFFFFFF});
    }
    for (int i = 0; i < 50; ++i) {  // the side walls, bricks turned a quarter turn
        float x = i < 25 ? 0 : 790;
        draws.push_back({kBrick, {0, 0, 27, 10}, one, origin, kQuarterTurn, D3DXVECTOR2(x, 600.0f - 24 * (i % 25)),
                         0xFFFFFFFF});
    }
    for (int i = 0; i < 30; ++i) {
        float scale = float(random.Between(16, 64) / 64);
        D3DCOLOR tint = 0xFF000000u | uint32_t(random.Between(64, 255)) << 16 | uint32_t(random.Between(64, 255)) << 8 |
                        uint32_t(random.Between(64, 255));
        D3DXVECTOR2 at(float(random.Between(20, 700)), float(random.Between(20, 500)));
        draws.push_back({kBall, {0, 0, 64, 64}, D3DXVECTOR2(scale, scale), origin, 0, at, tint});
    }
    for (int i = 0; i < 60; ++i) {
        int cell = int(random.Between(0, 96));
        LONG cx = (cell % 16) * 32, cy = (cell / 16) * 32;
        float scale = float(random.Between(0.4, 1.5));
        D3DXVECTOR2 at(float(random.Between(10, 760)), float(random.Between(10, 560)));
        draws.push_back({kGlyphs, {cx, cy, cx + 32, cy + 32}, D3DXVECTOR2(scale, scale), origin, 0, at, 0xFFFFFFFF});
    }
    for (int i = 0; i < 15; ++i) {
        LONG frame = LONG(random.Between(0, 8)) * 64;
        float scale = float(random.Between(0.75, 1.5));
        D3DXVECTOR2 at(float(random.Between(10, 700)), float(random.Between(10, 500)));
        draws.push_back({kBursts, {frame, 0, frame + 64, 64}, D3DXVECTOR2(scale, scale), origin, 0, at, 0xFFFFFFFF});
    }
    return draws;
}

struct Scene {
    std::vector<Picture> pictures = {Background(), Brick(), Ball(), Glyphs(), Bursts()};
    std::vector<DrawCall> draws = FrameDraws();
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

    // As the play screen does: the background drawn on its own, each other picture's
    // draws between its batch's Begin and End.
    void Draw()
    {
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1, 0);
        const std::vector<DrawCall>& draws = TheScene().draws;
        for (size_t i = 0; i < draws.size();) {
            ID3DXSprite* batch = batches[draws[i].texture];
            const bool bracketed = draws[i].texture != kBackground;
            if (bracketed) batch->Begin();
            for (TextureId run = draws[i].texture; i < draws.size() && draws[i].texture == run; ++i) {
                const DrawCall& d = draws[i];
                batch->Draw(textures[d.texture], &d.source, &d.scaling, &d.centre, d.rotation, &d.translation,
                            d.color);
            }
            if (bracketed) batch->End();
        }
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

struct PixmanDraw {
    pixman_image_t* source;
    pixman_image_t* mask;  // the tint as a solid, per-channel mask; null for white
    pixman_transform_t transform;
    int x, y, width, height;
};

// pixman maps target pixels back to the source; this is the inverse of the batch's
// placement (scale, turn about the centre, translate), offset by the source rectangle.
PixmanDraw MakePixmanDraw(const DrawCall& d, pixman_image_t* source)
{
    double c = std::cos(double(d.rotation)), s = std::sin(double(d.rotation));
    if (d.rotation == 0) c = 1, s = 0;
    double sx = d.scaling.x, sy = d.scaling.y, cx = d.centre.x, cy = d.centre.y;
    double m00 = c * sx, m01 = s * sy, m10 = -s * sx, m11 = c * sy;
    double ox = d.translation.x + cx - (c * cx + s * cy), oy = d.translation.y + cy - (-s * cx + c * cy);
    double w = d.source.right - d.source.left, h = d.source.bottom - d.source.top;

    pixman_f_transform forward;
    pixman_f_transform_init_identity(&forward);
    forward.m[0][0] = m00;
    forward.m[0][1] = m01;
    forward.m[0][2] = ox - (m00 * d.source.left + m01 * d.source.top);
    forward.m[1][0] = m10;
    forward.m[1][1] = m11;
    forward.m[1][2] = oy - (m10 * d.source.left + m11 * d.source.top);
    pixman_f_transform inverse;
    pixman_f_transform_invert(&inverse, &forward);

    PixmanDraw draw{source, nullptr, {}, 0, 0, 0, 0};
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
    if (d.color != 0xFFFFFFFF) {
        auto channel = [&](int shift) { return uint16_t(((d.color >> shift) & 255) * 257); };
        pixman_color_t colour = {channel(16), channel(8), channel(0), channel(24)};
        draw.mask = pixman_image_create_solid_fill(&colour);
        pixman_image_set_component_alpha(draw.mask, true);
    }
    return draw;
}

struct PixmanFrame {
    std::vector<pixman_image_t*> sources;
    std::vector<PixmanDraw> draws;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kScreenWidth * kScreenHeight);
    pixman_image_t* target;

    PixmanFrame()
    {
        // The texels are 0 or opaque, so they read the same premultiplied.
        for (const Picture& p : TheScene().pictures) {
            pixman_image_t* image = pixman_image_create_bits(PIXMAN_a8r8g8b8, p.width, p.height,
                                                             const_cast<uint32_t*>(p.texels.data()), p.width * 4);
            pixman_image_set_filter(image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
            pixman_image_set_repeat(image, PIXMAN_REPEAT_PAD);
            sources.push_back(image);
        }
        for (const DrawCall& d : TheScene().draws) draws.push_back(MakePixmanDraw(d, sources[d.texture]));
        target = pixman_image_create_bits(PIXMAN_x8r8g8b8, kScreenWidth, kScreenHeight, pixels.data(),
                                          kScreenWidth * 4);
    }
    ~PixmanFrame()
    {
        for (PixmanDraw& d : draws)
            if (d.mask) pixman_image_unref(d.mask);
        for (pixman_image_t* s : sources) pixman_image_unref(s);
        pixman_image_unref(target);
    }

    void Draw()
    {
        pixman_color_t black = {0, 0, 0, 0xFFFF};
        pixman_box32_t all = {0, 0, kScreenWidth, kScreenHeight};
        pixman_image_fill_boxes(PIXMAN_OP_SRC, target, &black, 1, &all);
        for (const PixmanDraw& d : draws) {
            pixman_image_set_transform(d.source, &d.transform);
            pixman_image_composite32(PIXMAN_OP_OVER, d.source, d.mask, target, d.x, d.y, 0, 0, d.x, d.y, d.width,
                                     d.height);
        }
    }
};

void BM_OurFrame(benchmark::State& state)
{
    OurFrame frame;
    for (auto _ : state) {
        frame.Draw();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_OurFrame)->Unit(benchmark::kMicrosecond);

void BM_PixmanFrame(benchmark::State& state)
{
    PixmanFrame frame;
    for (auto _ : state) {
        frame.Draw();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PixmanFrame)->Unit(benchmark::kMicrosecond);

// How far the two pictures are apart, to show that both drew the same frame: the share
// of pixels that differ by more than a few levels in some channel. They differ along the
// keyed edges of sprites, where the batch mixes texels as they are and blends by the
// mixed alpha, darker than pixman's premultiplied mixing.
void CompareFrames()
{
    OurFrame ours;
    PixmanFrame pixman;
    ours.Draw();
    pixman.Draw();
    const uint32_t* frame = ours.Pixels();
    int differing = 0;
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) {
        uint32_t a = frame[i], b = pixman.pixels[i];
        for (int shift : {16, 8, 0})
            if (std::abs(int(a >> shift & 255) - int(b >> shift & 255)) > 8) {
                ++differing;
                break;
            }
    }
    std::printf("pixels differing by more than 8 levels: %.2f%%\n", 100.0 * differing / (kScreenWidth * kScreenHeight));
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // a window of SDL's, without a display
    if (!InitializeRepetitions(argc, argv)) return 1;
    TimeKeeper reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    CompareFrames();
    auto ours = reporter.times.find("BM_OurFrame");
    auto pixman = reporter.times.find("BM_PixmanFrame");
    if (ours != reporter.times.end() && pixman != reporter.times.end())
        std::printf("best of each: our frame %.1f us, pixman %.1f us, ratio %.2f (goal: at most 0.50)\n", ours->second,
                    pixman->second, ours->second / pixman->second);
    return 0;
}
