// Paces the logic tick, measures the milliseconds since start and counts frames per
// second with the high-resolution performance counter.
#pragma once

#include "platform/win32.h"

class CD3DTimer {
public:
    CD3DTimer();

    HRESULT Init(int rate);
    bool IsTickDue();
    int GetElapsedMs();
    int CountFrame();
    int GetFps() const { return m_fps; }
    void Restart();
    DWORD GetCounter();
    DWORD GetFrequency();
    int GetRate() const { return m_rate; }
    void SetRate(int rate) { m_rate = rate; }
    int GetTotalFrames() const { return m_totalFrames; }
    void GetFrameDelay(int* delay) const { *delay = m_frameDelayMs; }
    void SetFrameDelay(int delay) { m_frameDelayMs = delay; }

private:
    HRESULT BusyWait(int delay);

    LARGE_INTEGER m_frequency;
    LARGE_INTEGER m_lastTick;
    int m_rate;
    BOOL m_initialised;
    LARGE_INTEGER m_start;
    int m_fps;
    int m_frameCounter;
    int m_frameDelayMs;
    int m_totalFrames;
    LARGE_INTEGER m_lastFpsTime;
};
