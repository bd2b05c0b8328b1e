// Our stand-in for the Windows types, macros and calls the game uses.
// Windows, messages and painting run on SDL2; the clock reads CLOCK_MONOTONIC.
#pragma once

#include <cstddef>
#include <cstdint>

// ---- Basic types ----------------------------------------------------------

typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
// Fixed at 32 bits, as on Windows; unsigned long would be 64 bits on 64-bit Linux.
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int64_t LONGLONG;
typedef unsigned int UINT;
typedef int INT;
typedef float FLOAT;
typedef char CHAR;
// The compiler's own wchar_t, 32 bits on Linux and 16 on Windows, so code must not rely on its
// size.
typedef wchar_t WCHAR;
typedef WORD ATOM;
// Signed, so that codes with the top bit set are negative; SUCCEEDED and FAILED test only the
// sign.
typedef int32_t HRESULT;
typedef intptr_t LRESULT;
// Wide enough for a pointer, like LPARAM and LRESULT, since messages may carry one.
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef void* LPVOID;
typedef const char* LPCSTR;
typedef char* LPSTR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define WINAPI
#define CALLBACK

// Handles are pointers to distinct incomplete types, so they cannot be mixed up.
struct HWND__;
struct HINSTANCE__;
struct HICON__;
struct HCURSOR__;
struct HBRUSH__;
struct HMENU__;
struct HDC__;
typedef HWND__* HWND;
typedef HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
typedef HICON__* HICON;
typedef HCURSOR__* HCURSOR;
typedef HBRUSH__* HBRUSH;
typedef HMENU__* HMENU;
typedef HDC__* HDC;
// Any handle converts to this without a cast, but turning it back into an HBRUSH needs one.
typedef void* HGDIOBJ;
typedef void* HANDLE;

// Two views of the same 8 bytes. LowPart comes first, which matches QuadPart on little-endian
// machines: 0x100000002 reads as LowPart 2 and HighPart 1.
typedef union _LARGE_INTEGER {
    struct {
        DWORD LowPart;
        LONG HighPart;
    };
    LONGLONG QuadPart;
} LARGE_INTEGER;

// The right and bottom edges lie just outside: {0, 0, 640, 480} covers columns 0 to 639 and rows 0
// to 479.
typedef struct tagRECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
} RECT, *LPRECT;

typedef struct tagPOINT {
    LONG x;
    LONG y;
} POINT;

typedef struct _GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
} GUID;
typedef GUID IID;
typedef GUID CLSID;
typedef const GUID& REFGUID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;

// Inline because the header is included by many sources, which would otherwise each define it.
inline bool operator==(const GUID& a, const GUID& b)
{
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i]) return false;
    return true;
}

// ---- Result codes ---------------------------------------------------------

#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

#define S_OK ((HRESULT)0)
// A success code although it is not zero: test results with SUCCEEDED, not by comparing with S_OK.
#define S_FALSE ((HRESULT)1)
// The literal is too large for int and so is unsigned; the cast makes it the negative HRESULT that
// FAILED expects.
#define E_NOTIMPL ((HRESULT)0x80004001)
#define E_NOINTERFACE ((HRESULT)0x80004002)
#define E_POINTER ((HRESULT)0x80004003)
#define E_FAIL ((HRESULT)0x80004005)
#define E_ACCESSDENIED ((HRESULT)0x80070005)
#define E_HANDLE ((HRESULT)0x80070006)
#define E_OUTOFMEMORY ((HRESULT)0x8007000E)
#define E_INVALIDARG ((HRESULT)0x80070057)

// ---- COM base interface -----------------------------------------------------

// Reference counted: Release deletes the object when the count reaches zero.
struct IUnknown {
    virtual HRESULT QueryInterface(REFIID riid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    // Protected, so that holders of an interface cannot delete it and must call Release.
    virtual ~IUnknown() = default;
};
typedef IUnknown* LPUNKNOWN;

// ---- Windows and messages -------------------------------------------------

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);

typedef struct tagMSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
} MSG, *LPMSG;

typedef struct tagWNDCLASSEXA {
    // Must be sizeof(WNDCLASSEXA), or RegisterClassExA refuses the class.
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
    HICON hIconSm;
} WNDCLASSEXA;

// BeginPaint zeroes all of it, then sets hdc and makes rcPaint the whole window.
typedef struct tagPAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
} PAINTSTRUCT;

#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012

#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_OWNDC 0x0020

#define WS_OVERLAPPEDWINDOW 0x00CF0000L

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10

#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001

// Carries a 16-bit number in a pointer; the result must never be read as text.
#define MAKEINTRESOURCEA(i) ((LPSTR)((uintptr_t)((WORD)(i))))
#define IDI_APPLICATION MAKEINTRESOURCEA(32512)
#define IDC_ARROW MAKEINTRESOURCEA(32512)

// The brush numbers index the table behind GetStockObject, which is sized from BLACK_BRUSH, so
// they must run from 0 without gaps and end with it.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4

#define CP_ACP 0
#define MAX_PATH 260

// Answers 0 on failure, which includes a name already registered in any mix of case.
ATOM RegisterClassExA(const WNDCLASSEXA* windowClass);
// Fails while a window of the class is still open.
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);
// The window starts hidden. The class must be registered first, and a width or height below 1 is
// raised to 1.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// Sends WM_DESTROY while the window still exists, then frees it. A nested call from that handler
// returns FALSE; afterwards the handle must not be dereferenced.
BOOL DestroyWindow(HWND window);
// Answers whether the window was visible before, not whether the call worked.
BOOL ShowWindow(HWND window, int showCommand);
// Calls the window procedure directly with WM_PAINT, before returning, if a paint is due.
BOOL UpdateWindow(HWND window);
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
HGDIOBJ GetStockObject(int object);

BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeMessage);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
// WM_CLOSE destroys the window here, so a procedure that wants to keep it open must handle that
// message itself.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Marks the window as painted; a WM_PAINT handler that skips it leaves the paint due, and
// UpdateWindow would send the message again.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

// ---- Strings, rectangles, debugger output ---------------------------------

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
// Writes at most 1024 characters, the terminating zero included, as the real one does.
int wsprintfA(LPSTR buffer, LPCSTR format, ...);
int lstrlenA(LPCSTR text);
// Answers null, copying nothing, if either pointer is null.
LPSTR lstrcpyA(LPSTR destination, LPCSTR source);
// Writes the text to standard error as it stands.
void OutputDebugStringA(LPCSTR text);

// ---- Clock and files ------------------------------------------------------

// Nanoseconds of CLOCK_MONOTONIC: the frequency is 1 000 000 000.
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
// A result below bufferLength is the length copied; a larger one is the size needed, and 0 is
// failure.
DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer);
// A wideLength of 0 asks for the size needed. The code page is ignored: each byte becomes one
// character, the mapping NarrowText reverses.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByte, int multiByteLength, LPWSTR wide,
                        int wideLength);

// ---- Entry point ----------------------------------------------------------

// Defined by the game; the platform's main calls it and returns its result.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);
