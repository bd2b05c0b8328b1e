// A window of a class registered for the test, destroyed and unregistered with the object.
#pragma once

#include "platform/win32.h"

namespace platform_test {

// Copying is deleted because two owners would each destroy the same window.
class TestWindow {
public:
    explicit TestWindow(WNDPROC procedure = DefWindowProcA)
    {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.lpszClassName = kClassName;
        RegisterClassExA(&windowClass);
        // If creation fails the handle stays null and Handle() returns that null, so a test must
        // check it before relying on the window.
        m_handle = CreateWindowExA(0, kClassName, "platform test", WS_OVERLAPPEDWINDOW, 10, 10, 800, 600, nullptr,
                                   nullptr, nullptr, nullptr);
    }
    ~TestWindow()
    {
        // The window goes first, since Windows refuses to unregister a class while a window of it
        // still exists.
        if (m_handle) DestroyWindow(m_handle);
        UnregisterClassA(kClassName, nullptr);
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND Handle() const { return m_handle; }

    static constexpr const char* kClassName = "platform test";

private:
    HWND m_handle = nullptr;
};

}  // namespace platform_test
