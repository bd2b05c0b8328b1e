// The string, rectangle and debugger-output calls of win32.h.
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/window/test_controls.h"
#include "platform/win32.h"

namespace {
constexpr int kFormattedLimit = 1024;  // characters, the terminating zero included
}

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom)
{
    if (!rect) return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

int wsprintfA(LPSTR buffer, LPCSTR format, ...)
{
    if (!buffer || !format) return 0;
    va_list args;
    va_start(args, format);
    // Returns the length the whole text would have, even when it was cut to the limit.
    int length = vsnprintf(buffer, kFormattedLimit, format, args);
    va_end(args);
    if (length < 0) {
        buffer[0] = '\0';
        return 0;
    }
    // The characters really stored: a text of 2000 is cut to 1023 and answers 1023.
    return length < kFormattedLimit ? length : kFormattedLimit - 1;
}

int lstrlenA(LPCSTR text)
{
    return text ? int(strlen(text)) : 0;
}

LPSTR lstrcpyA(LPSTR destination, LPCSTR source)
{
    // With a null source the destination keeps its contents; CBitmapFont::SetText relies on this
    // by writing the zero first.
    if (!destination || !source) return nullptr;
    return strcpy(destination, source);
}

void OutputDebugStringA(LPCSTR text)
{
    // Null is caught first because the capture appends the text to a string.
    if (!text || platform_testing::detail::CaptureDebugText(text)) return;
    fputs(text, stderr);
}

DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer)
{
    char path[4096];
    if (!getcwd(path, sizeof path)) return 0;
    DWORD length = DWORD(strlen(path));
    // Too small a buffer: the answer is the size needed, the terminating zero included.
    if (!buffer || bufferLength <= length) return length + 1;
    // For "/home" a buffer of 6 takes the text and answers 5; a buffer of 5 is left untouched and
    // answers 6.
    memcpy(buffer, path, length + 1);
    return length;
}

int MultiByteToWideChar(UINT, DWORD, LPCSTR multiByte, int multiByteLength, LPWSTR wide, int wideLength)
{
    if (!multiByte || multiByteLength == 0 || wideLength < 0) return 0;
    // -1: the text and its terminating zero.
    int count = multiByteLength < 0 ? int(strlen(multiByte)) + 1 : multiByteLength;
    if (wideLength == 0) return count;  // the size needed
    // Too short a buffer gets nothing, not a cut text.
    if (!wide || wideLength < count) return 0;
    // Through unsigned char, so byte 0xE9 becomes 0x00E9 and not a negative value, which
    // NarrowText would refuse.
    for (int i = 0; i < count; ++i) wide[i] = WCHAR(static_cast<unsigned char>(multiByte[i]));
    return count;
}
