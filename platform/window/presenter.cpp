#include "platform/window/presenter.h"

std::unique_ptr<Presenter> Presenter::Create(SDL_Window* window)
{
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) return nullptr;
    return std::unique_ptr<Presenter>(new Presenter(renderer));
}

Presenter::Presenter(SDL_Renderer* renderer) : m_renderer(renderer) {}

Presenter::~Presenter()
{
    if (m_texture) SDL_DestroyTexture(m_texture);
    SDL_DestroyRenderer(m_renderer);
}

bool Presenter::FitTexture(int width, int height)
{
    if (m_texture && width == m_width && height == m_height) return true;
    if (m_texture) SDL_DestroyTexture(m_texture);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // XRGB8888 is the layout of a D3DCOLOR in memory.
    m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!m_texture) return false;
    m_width = width;
    m_height = height;
    // The logical size scales the frame with its aspect ratio and letterboxes it.
    return SDL_RenderSetLogicalSize(m_renderer, width, height) == 0;
}

bool Presenter::Show(const PixelBuffer& pixels, bool vsync)
{
    if (!FitTexture(pixels.Width(), pixels.Height())) return false;
    if (m_vsync != int(vsync)) {
        // Not every renderer can change it; the frame is shown either way.
        SDL_RenderSetVSync(m_renderer, vsync ? 1 : 0);
        m_vsync = int(vsync);
    }
    if (SDL_UpdateTexture(m_texture, nullptr, pixels.Pixels(), pixels.Width() * 4) != 0) return false;
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    if (SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr) != 0) return false;
    SDL_RenderPresent(m_renderer);
    return true;
}
