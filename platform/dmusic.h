// Our stand-in for the DirectMusic objects the music player uses: a performance that plays
// segments, a loader that reads them from files, and the segments, played by SDL2_mixer.
// SDL2_mixer plays one music at a time, so playing a segment stops any other music.
#pragma once

#include "platform/win32.h"

#define DMUS_APATH_SHARED_STEREOPLUSREVERB 1
#define DMUS_AUDIOF_ALL 0x3F

extern const CLSID CLSID_DirectMusicPerformance;
extern const CLSID CLSID_DirectMusicLoader;
extern const CLSID CLSID_DirectMusicSegment;
extern const IID IID_IDirectMusicPerformance8;
extern const IID IID_IDirectMusicLoader8;
extern const IID IID_IDirectMusicSegment8;
extern const GUID GUID_DirectMusicAllTypes;

// Named by the calls below; we hand none of them out.
struct IDirectMusic;
struct IDirectSound;
struct IDirectMusicSegmentState;
struct DMUS_AUDIOPARAMS;

struct IDirectMusicSegment8 : IUnknown {
    // Times the segment plays again after its first pass.
    virtual HRESULT SetRepeats(DWORD repeats) = 0;
    virtual HRESULT Download(IUnknown* audioPath) = 0;
};

struct IDirectMusicLoader8 : IUnknown {
    // One search directory for every class of object; relative file names are read from it.
    virtual HRESULT SetSearchDirectory(REFGUID classId, WCHAR* path, BOOL clear) = 0;
    // Only segments: CLSID_DirectMusicSegment with IID_IDirectMusicSegment8. A missing or
    // unplayable file fails and leaves the object null.
    virtual HRESULT LoadObjectFromFile(REFCLSID classId, REFIID iid, WCHAR* file, void** object) = 0;
};

struct IDirectMusicPerformance8 : IUnknown {
    // Opens the audio output. We hand back no DirectMusic or DirectSound object.
    virtual HRESULT InitAudio(IDirectMusic** directMusic, IDirectSound** directSound, HWND window,
                              DWORD defaultPathType, DWORD channelCount, DWORD flags,
                              DMUS_AUDIOPARAMS* params) = 0;
    // Plays the segment from its start, now, on the default audio path.
    virtual HRESULT PlaySegmentEx(IUnknown* source, WCHAR* segmentName, IUnknown* transition, DWORD flags,
                                  LONGLONG startTime, IDirectMusicSegmentState** segmentState, IUnknown* from,
                                  IUnknown* audioPath) = 0;
    // Stops the segment now; a null object stops what this performance plays.
    virtual HRESULT StopEx(IUnknown* objectToStop, LONGLONG stopTime, DWORD flags) = 0;
    // S_OK while the segment plays, S_FALSE otherwise.
    virtual HRESULT IsPlaying(IDirectMusicSegment8* segment, IDirectMusicSegmentState* segmentState) = 0;
};
