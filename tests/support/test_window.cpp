/*
 * Registers a window class and creates one window of it; the destructor goes in reverse order,
 * because a class cannot be unregistered while a window of it exists.
 */
#include "tests/support/test_window.h"

namespace test_support {

TestWindow::TestWindow(WNDPROC procedure)
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.lpszClassName = kClassName;
    RegisterClassExA(&windowClass);
    m_handle = CreateWindowExA(0, kClassName, kClassName, WS_OVERLAPPEDWINDOW, 10, 10, 800, 600, nullptr, nullptr,
                               nullptr, nullptr);
}

TestWindow::~TestWindow()
{
    if (m_handle) DestroyWindow(m_handle);
    UnregisterClassA(kClassName, nullptr);
}

ULONG ReferenceCount(IUnknown* object)
{
    // Release returns the count left after undoing this AddRef.
    object->AddRef();
    return object->Release();
}

}  // namespace test_support
