// The message queue: posted messages in order, then WM_PAINT for windows that need it.
#include "platform/window/messages.h"

#include <SDL.h>

#include <deque>

#include "platform/window/event_pump.h"
#include "platform/window/window.h"

namespace {

std::deque<MSG>& Queue()
{
    static std::deque<MSG> queue;
    return queue;
}

MSG Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return MSG{window, message, wParam, lParam, SDL_GetTicks(), POINT{0, 0}};
}

// No window and no range (both 0) take everything.
bool Matches(const MSG& msg, HWND window, UINT filterMin, UINT filterMax)
{
    if (window && msg.hwnd != window) return false;
    if (filterMin == 0 && filterMax == 0) return true;
    return msg.message >= filterMin && msg.message <= filterMax;
}

}  // namespace

namespace platform {

void PostWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Queue().push_back(Message(window, message, wParam, lParam));
}

void DropMessagesFor(HWND window)
{
    std::erase_if(Queue(), [window](const MSG& msg) { return msg.hwnd == window; });
}

void ClearMessages()
{
    Queue().clear();
}

}  // namespace platform

void PostQuitMessage(int exitCode)
{
    platform::PostWindowMessage(nullptr, WM_QUIT, WPARAM(exitCode), 0);
}

BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeMessage)
{
    if (!msg) return FALSE;
    platform::PumpEvents();
    std::deque<MSG>& queue = Queue();
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (!Matches(*it, window, filterMin, filterMax)) continue;
        *msg = *it;
        if (removeMessage & PM_REMOVE) queue.erase(it);
        return TRUE;
    }
    // WM_PAINT is never queued: it comes while the window needs painting, after everything
    // posted, and only BeginPaint ends it.
    for (HWND open : platform::OpenWindows()) {
        MSG paint = Message(open, WM_PAINT, 0, 0);
        if (open->needsPaint && Matches(paint, window, filterMin, filterMax)) {
            *msg = paint;
            return TRUE;
        }
    }
    return FALSE;
}

// Key messages are never made, so there is nothing to translate.
BOOL TranslateMessage(const MSG*)
{
    return FALSE;
}

LRESULT DispatchMessageA(const MSG* msg)
{
    if (!msg) return 0;
    HWND window = platform::LiveWindow(msg->hwnd);
    if (!window) return 0;
    return window->procedure(window, msg->message, msg->wParam, msg->lParam);
}
