// The performance counter: nanoseconds of CLOCK_MONOTONIC, or the test's fake counter.
#include <time.h>

#include "platform/window/test_controls.h"
#include "platform/win32.h"

namespace {
constexpr LONGLONG kNanosecondsPerSecond = 1000000000;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency)
{
    if (!frequency) return FALSE;
    LONGLONG fake = 0;
    if (platform_testing::detail::FakeCounter(&fake, nullptr)) {
        frequency->QuadPart = fake;
        // A fake frequency of 0 is still stored, but the call answers FALSE.
        return fake != 0;
    }
    // QueryPerformanceCounter counts in this unit, so the two must change together.
    frequency->QuadPart = kNanosecondsPerSecond;
    return TRUE;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count)
{
    if (!count) return FALSE;
    LONGLONG fake = 0;
    if (platform_testing::detail::FakeCounter(nullptr, &fake)) {
        count->QuadPart = fake;
        return fake != 0;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Widened before the product, so that it is made in 64 bits: 5 s and 250 ns give 5000000250.
    count->QuadPart = LONGLONG(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
    return TRUE;
}
