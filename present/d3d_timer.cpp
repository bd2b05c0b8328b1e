/*
 * Turns the performance counter into a fixed-rate tick, a time since m_start and a frame rate.
 * Init comes first: it reads the frequency that the other measurements rest on and sets the flag
 * that IsTickDue and CountFrame check. A counter reading of 0 is treated as a missing timer.
 */
#include "present/d3d_timer.h"

namespace {

const char kNoTimer[] = "System does not support high resolution Timers\n";
const char kNoFrames[] = "System does not support high resolution Frames\n";
const char kNotInitialised[] = "CD3DTimer class not initialised.\n";

// Zeroed beforehand, so a failed query that writes nothing reads as 0.
LONGLONG CounterNow()
{
    LARGE_INTEGER now;
    now.QuadPart = 0;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

}  // namespace

CD3DTimer::CD3DTimer()
    : m_rate(0), m_initialised(FALSE), m_fps(0), m_frameCounter(0), m_frameDelayMs(0), m_totalFrames(0)
{
    m_frequency.QuadPart = 0;
    m_lastTick.QuadPart = 0;
    m_start.QuadPart = 0;
    m_lastFpsTime.QuadPart = 0;
}

HRESULT CD3DTimer::Init(int rate)
{
    m_frequency.QuadPart = 0;
    QueryPerformanceFrequency(&m_frequency);
    if (m_frequency.QuadPart == 0) {
        OutputDebugStringA(kNoTimer);
        return E_FAIL;
    }
    m_rate = rate;
    m_start.QuadPart = CounterNow();
    if (m_start.QuadPart == 0) {
        OutputDebugStringA(kNoTimer);
        return S_OK;
    }
    m_initialised = TRUE;
    return S_OK;
}

bool CD3DTimer::IsTickDue()
{
    if (!m_initialised) {
        OutputDebugStringA(kNotInitialised);
        return false;
    }
    LONGLONG now = CounterNow();
    if (now == 0) {
        OutputDebugStringA(kNoTimer);
        return false;
    }
    // The rate is in ticks per second and must not be 0. At 10 MHz and a rate of 50 the interval
    // is 200000 counts.
    LONGLONG interval = m_frequency.QuadPart / m_rate;
    if (now - m_lastTick.QuadPart < interval) return false;
    // Measured from when the tick was seen: late ticks are not made up.
    m_lastTick.QuadPart = now;
    return true;
}

int CD3DTimer::GetElapsedMs()
{
    LONGLONG now = CounterNow();
    if (now == 0) {
        OutputDebugStringA(kNoTimer);
        return 0;
    }
    // Without a frequency (a failed Init) there is no time to tell.
    if (m_frequency.QuadPart == 0) {
        OutputDebugStringA(kNoTimer);
        return 0;
    }
    // Multiplying before dividing keeps the milliseconds: 1500000 counts at 10 MHz give 150, where
    // dividing first would give 0.
    return int((now - m_start.QuadPart) * 1000 / m_frequency.QuadPart);
}

// Returns the rate of the last finished period, so the value holds steady until at least a second
// of counts has passed.
int CD3DTimer::CountFrame()
{
    if (!m_initialised) {
        OutputDebugStringA(kNotInitialised);
        return 0;
    }
    LONGLONG now = CounterNow();
    if (now == 0) {
        OutputDebugStringA(kNoFrames);
        return 0;
    }
    if (m_frameDelayMs != 0) BusyWait(m_frameDelayMs);

    ++m_frameCounter;
    if (now - m_lastFpsTime.QuadPart >= m_frequency.QuadPart) {
        m_fps = m_frameCounter;
        // Grows only when a period closes; the frames of the running one are not in it yet.
        m_totalFrames += m_frameCounter;
        m_frameCounter = 0;
        m_lastFpsTime.QuadPart = now;
    }
    return m_fps;
}

// Moves only the origin of GetElapsedMs; the tick and the frame count go on undisturbed.
void CD3DTimer::Restart()
{
    m_start.QuadPart = CounterNow();
    if (m_start.QuadPart == 0) OutputDebugStringA(kNoTimer);
}

DWORD CD3DTimer::GetCounter()
{
    LONGLONG now = CounterNow();
    if (now == 0) OutputDebugStringA(kNoTimer);
    // Keeps the low 32 bits, so the value wraps.
    return DWORD(now);
}

DWORD CD3DTimer::GetFrequency()
{
    LARGE_INTEGER frequency;
    frequency.QuadPart = 0;
    QueryPerformanceFrequency(&frequency);
    if (frequency.QuadPart == 0) OutputDebugStringA(kNoTimer);
    return DWORD(frequency.QuadPart);
}

HRESULT CD3DTimer::BusyWait(int delay)
{
    if (delay == 0) return E_FAIL;
    // The wait counts delay x 1000 counts: a millisecond each on a 1 MHz counter.
    LONGLONG wait = LONGLONG(delay) * 1000;
    LONGLONG start = CounterNow();
    while (CounterNow() - start < wait) {
    }
    return S_OK;
}
