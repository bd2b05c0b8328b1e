// The DirectMusic performance, loader and segments, played by SDL2_mixer.
#include <climits>
#include <memory>
#include <string>

#include "platform/sound/audio_output.h"
#include "platform/com.h"
#include "platform/sound/com_classes.h"
#include "platform/dmusic.h"
#include "platform/sound/music_track.h"
#include "platform/common/refcounted.h"
#include "platform/window/wide_text.h"

// Our own values: only their identity matters.
const CLSID CLSID_DirectMusicPerformance = {0x5a7e0101, 0x2b3c, 0x4d5e, {0x8f, 0x01, 0x3a, 0x4b, 0x5c, 0x6d, 0x7e, 0x01}};
const CLSID CLSID_DirectMusicLoader = {0x5a7e0102, 0x2b3c, 0x4d5e, {0x8f, 0x01, 0x3a, 0x4b, 0x5c, 0x6d, 0x7e, 0x02}};
const CLSID CLSID_DirectMusicSegment = {0x5a7e0103, 0x2b3c, 0x4d5e, {0x8f, 0x01, 0x3a, 0x4b, 0x5c, 0x6d, 0x7e, 0x03}};
const IID IID_IDirectMusicPerformance8 = {0x5a7e0111, 0x2b3c, 0x4d5e, {0x8f, 0x01, 0x3a, 0x4b, 0x5c, 0x6d, 0x7e, 0x11}};
const IID IID_IDirectMusicLoader8 = {0x5a7e0112, 0x2b3c, 0x4d5e, {0x8f, 0x01, 0x3a, 0x4b, 0x5c, 0x6d, 0x7e, 0x12}};
const IID IID_IDirectMusicSegment8 = {0x5a7e0113, 0x2b3c, 0x4d5e, {0x8f, 0x01, 0x3a, 0x4b, 0x5c, 0x6d, 0x7e, 0x13}};
const GUID GUID_DirectMusicAllTypes = {0x5a7e0120, 0x2b3c, 0x4d5e, {0x8f, 0x01, 0x3a, 0x4b, 0x5c, 0x6d, 0x7e, 0x20}};

namespace {

// Asked of a segment by the performance, to find our own object behind an interface pointer.
const IID kIID_MusicSegment = {0x5a7e01f0, 0x2b3c, 0x4d5e, {0x8f, 0x01, 0x3a, 0x4b, 0x5c, 0x6d, 0x7e, 0xf0}};

template <class T>
void ReleaseHeld(T*& object)
{
    if (!object) return;
    object->Release();
    object = nullptr;
}

// Sole owner of its track: the last Release frees the music, halts it if it is the one playing,
// and gives back the track's use of the audio output.
class MusicSegment : public RefCounted<IDirectMusicSegment8> {
public:
    explicit MusicSegment(std::unique_ptr<MusicTrack> track) : m_track(std::move(track)) {}

    // Our segment behind the pointer, with a reference of its own; null for anything else.
    static MusicSegment* From(IUnknown* object)
    {
        void* found = nullptr;
        if (!object || FAILED(object->QueryInterface(kIID_MusicSegment, &found))) return nullptr;
        // The cast holds because QueryInterface stores a plain MusicSegment pointer under this id,
        // not an interface pointer. The reference it added passes to the caller, who must keep or
        // release it.
        return static_cast<MusicSegment*>(found);
    }

    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (!object) return E_POINTER;
        if (iid == IID_IDirectMusicSegment8) {
            *object = static_cast<IDirectMusicSegment8*>(this);
        } else if (iid == kIID_MusicSegment) {
            *object = this;
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }

    HRESULT SetRepeats(DWORD repeats) override
    {
        // Read only when Play starts the track, so a change made while it sounds counts from the
        // next Play.
        m_repeats = repeats;
        return S_OK;
    }

    // The mixer decodes as it plays: there is nothing to hand over beforehand.
    HRESULT Download(IUnknown* audioPath) override { return audioPath ? S_OK : E_POINTER; }

    // Two repeats make three passes, none makes one. From INT_MAX up, one more would not fit an
    // int, so passes becomes 0, which MusicTrack::Play takes as endless.
    bool Play()
    {
        // Repeats that SDL2_mixer cannot count play without end.
        int passes = m_repeats >= DWORD(INT_MAX) ? 0 : int(m_repeats) + 1;
        return m_track->Play(0.0, passes);
    }
    void Stop() { m_track->Stop(); }
    bool Playing() const { return m_track->Playing(); }

private:
    std::unique_ptr<MusicTrack> m_track;
    DWORD m_repeats = 0;
};

// Holds at most one segment and one use of the audio output. Only one track is current in the
// whole process, so a segment started by another performance takes over from this one's.
class Performance : public RefCounted<IDirectMusicPerformance8> {
public:
    // Stopping cannot be left to the release: someone else may still hold the segment, and its
    // track would play on.
    ~Performance() override
    {
        // The music goes with the performance that plays it.
        if (m_playing) m_playing->Stop();
        ReleaseHeld(m_playing);
        if (m_audio) audio_output::Release();
    }

    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (!(iid == IID_IDirectMusicPerformance8)) return E_NOINTERFACE;
        *object = static_cast<IDirectMusicPerformance8*>(this);
        AddRef();
        return S_OK;
    }

    HRESULT InitAudio(IDirectMusic** directMusic, IDirectSound** directSound, HWND, DWORD, DWORD, DWORD,
                      DMUS_AUDIOPARAMS*) override
    {
        // There are no such objects to hand out, so a caller who asks for either is refused before
        // the output is opened.
        if (directMusic || directSound) return E_NOTIMPL;
        // A repeated call takes no second use of the output, so the single Release in the
        // destructor balances it.
        if (m_audio) return S_OK;
        if (!audio_output::Acquire()) return E_FAIL;
        m_audio = true;
        return S_OK;
    }

    HRESULT PlaySegmentEx(IUnknown* source, WCHAR*, IUnknown*, DWORD, LONGLONG, IDirectMusicSegmentState** segmentState,
                          IUnknown*, IUnknown*) override
    {
        // No segment state is ever made; the caller's pointer is cleared even when the call fails.
        if (segmentState) *segmentState = nullptr;
        if (!m_audio) return E_FAIL;
        // The reference From adds has two ways to end: released here when playing fails, or handed
        // to m_playing when it succeeds.
        MusicSegment* segment = MusicSegment::From(source);
        if (!segment) return E_INVALIDARG;
        if (!segment->Play()) {
            segment->Release();
            return E_FAIL;
        }
        // The new music is already current, so if this frees the old segment, its track's Stop
        // finds another track current and halts nothing. When the same segment is played again,
        // the reference from From keeps it alive through this release.
        ReleaseHeld(m_playing);
        m_playing = segment;
        return S_OK;
    }

    HRESULT StopEx(IUnknown* objectToStop, LONGLONG, DWORD) override
    {
        if (!objectToStop) {
            // Halts nothing when another track has become current since. The segment stays held
            // until the next successful play or the destructor.
            if (m_playing) m_playing->Stop();
            return S_OK;
        }
        MusicSegment* segment = MusicSegment::From(objectToStop);
        if (!segment) return E_INVALIDARG;
        segment->Stop();
        segment->Release();
        return S_OK;
    }

    HRESULT IsPlaying(IDirectMusicSegment8* segment, IDirectMusicSegmentState* segmentState) override
    {
        if (!segment && !segmentState) return E_POINTER;
        MusicSegment* ours = MusicSegment::From(segment);
        // A null segment given with a segment state ends here too, as does a segment of another
        // make: neither counts as playing.
        if (!ours) return S_FALSE;
        bool playing = ours->Playing();
        ours->Release();
        return playing ? S_OK : S_FALSE;
    }

private:
    bool m_audio = false;
    // The segment it played last, held so that StopEx can stop it.
    MusicSegment* m_playing = nullptr;
};

class Loader : public RefCounted<IDirectMusicLoader8> {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (!(iid == IID_IDirectMusicLoader8)) return E_NOINTERFACE;
        *object = static_cast<IDirectMusicLoader8*>(this);
        AddRef();
        return S_OK;
    }

    HRESULT SetSearchDirectory(REFGUID, WCHAR* path, BOOL) override
    {
        if (!path) return E_POINTER;
        // Converted into a local first, so that text which cannot be converted leaves the former
        // directory in force.
        std::string directory;
        if (!NarrowText(path, &directory)) return E_INVALIDARG;
        m_directory = directory;
        return S_OK;
    }

    HRESULT LoadObjectFromFile(REFCLSID classId, REFIID iid, WCHAR* file, void** object) override
    {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (!file) return E_POINTER;
        // Class and interface are checked before the file is touched, so a wrong request never
        // opens the audio output.
        if (!(classId == CLSID_DirectMusicSegment)) return REGDB_E_CLASSNOTREG;
        if (!(iid == IID_IDirectMusicSegment8)) return E_NOINTERFACE;

        std::string name;
        if (!NarrowText(file, &name) || name.empty()) return E_INVALIDARG;
        // With the directory "music", "a.mid" becomes "music/a.mid", while "/a.mid" is used as it
        // stands.
        if (name[0] != '/' && !m_directory.empty()) name = m_directory + "/" + name;
        std::unique_ptr<MusicTrack> track = MusicTrack::Load(name);
        // Load acquires the audio output itself, even before any InitAudio, so this failure can
        // mean an output that would not open as well as a bad file.
        if (!track) return E_FAIL;
        *object = static_cast<IDirectMusicSegment8*>(new MusicSegment(std::move(track)));
        return S_OK;
    }

private:
    std::string m_directory;
};

}  // namespace

// Opens no audio output: that waits for InitAudio, so a missing device shows there and not here.
HRESULT CreateDirectMusicPerformance(IUnknown** object)
{
    *object = static_cast<IDirectMusicPerformance8*>(new Performance);
    return S_OK;
}

// A new loader has no directory: until SetSearchDirectory is called, names reach MusicTrack::Load
// as the caller gave them.
HRESULT CreateDirectMusicLoader(IUnknown** object)
{
    *object = static_cast<IDirectMusicLoader8*>(new Loader);
    return S_OK;
}
