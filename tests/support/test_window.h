// A window of a class registered for the test, destroyed and unregistered with the object.
#pragma once

#include "platform/win32.h"

namespace test_support {

class TestWindow {
public:
    explicit TestWindow(WNDPROC procedure = DefWindowProcA);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND Handle() const { return m_handle; }

    static constexpr const char* kClassName = "zelk test";

private:
    HWND m_handle = nullptr;
};

// How many references the object has now.
ULONG ReferenceCount(IUnknown* object);

}  // namespace test_support
