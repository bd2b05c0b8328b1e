// Puts a frame in memory on an SDL window through a streaming texture.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/common/pixel_buffer.h"

class Presenter {
public:
    // Null when SDL cannot make a renderer for the window.
    static std::unique_ptr<Presenter> Create(SDL_Window* window);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Shows the pixels (X8R8G8B8) scaled to the window with their aspect ratio kept, black
    // bars around them; with vsync the call waits for the display.
    bool Show(const PixelBuffer& pixels, bool vsync);

private:
    explicit Presenter(SDL_Renderer* renderer);
    bool FitTexture(int width, int height);

    SDL_Renderer* m_renderer;
    SDL_Texture* m_texture = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_vsync = -1;  // not set yet
};
