// One music file played through DirectShow (any file the filter graph can render) or
// DirectMusic (a segment played on a performance). Nothing in the game uses it.
#pragma once

#include "platform/com.h"
#include "platform/dmusic.h"
#include "platform/dshow.h"

class CMusic {
public:
    CMusic();
    virtual ~CMusic();

    CMusic(const CMusic&) = delete;
    CMusic& operator=(const CMusic&) = delete;

    // Initialises COM and sets up DirectMusic; every failure is E_FAIL. Selects nothing.
    HRESULT InitDirectMusic(HWND hWnd);
    void UseDirectMusic();
    // Needs COM initialised on this thread. Selects DirectShow once the graph is set up.
    void InitDirectShow();

    // Each false while no back end is selected, true otherwise, whatever the platform
    // answers; a name that does not fit in 260 characters with its terminator loads nothing.
    bool Load(const char* file);
    bool Play(DWORD repeats);
    bool Stop();
    bool IsPlaying();

private:
    IDirectMusicSegment8* m_segment;
    IDirectMusicPerformance8* m_performance;
    IDirectMusicLoader8* m_loader;
    IGraphBuilder* m_graph;
    IMediaControl* m_control;
    IMediaPosition* m_position;
    int32_t m_backEnd;
};
