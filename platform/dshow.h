// Our stand-in for the DirectShow filter graph the music player uses: it renders one music
// file and plays it once through SDL2_mixer. SDL2_mixer plays one music at a time, so a
// graph that starts playing stops any other music.
#pragma once

#include "platform/win32.h"

// Seconds.
typedef double REFTIME;

extern const CLSID CLSID_FilterGraph;
extern const IID IID_IGraphBuilder;
extern const IID IID_IMediaControl;
extern const IID IID_IMediaPosition;

// The graph answers QueryInterface for IID_IMediaControl and IID_IMediaPosition; all three
// interfaces are one object.
struct IGraphBuilder : IUnknown {
    // A missing or unplayable file fails and leaves the graph as it was.
    virtual HRESULT RenderFile(LPCWSTR file, LPCWSTR playList) = 0;
};

struct IMediaControl : IUnknown {
    // Plays from the current position; a graph at its end stays there.
    virtual HRESULT Run() = 0;
    // Stops where playing reached.
    virtual HRESULT Stop() = 0;
};

struct IMediaPosition : IUnknown {
    // Clamped to the file's length; a running graph plays on from there.
    virtual HRESULT put_CurrentPosition(REFTIME position) = 0;
    // Equal to the duration once the file has played to its end.
    virtual HRESULT get_CurrentPosition(REFTIME* position) = 0;
    virtual HRESULT get_Duration(REFTIME* duration) = 0;
};
