// The DirectShow filter graph: one music file, played once through SDL2_mixer.
#include <algorithm>
#include <memory>
#include <string>

#include "platform/sound/audio_output.h"
#include "platform/sound/com_classes.h"
#include "platform/dshow.h"
#include "platform/sound/music_track.h"
#include "platform/common/refcounted.h"
#include "platform/window/wide_text.h"

// Our own values: only their identity matters.
const CLSID CLSID_FilterGraph = {0x5a7e0201, 0x3c4d, 0x5e6f, {0x9a, 0x02, 0x4b, 0x5c, 0x6d, 0x7e, 0x8f, 0x01}};
const IID IID_IGraphBuilder = {0x5a7e0211, 0x3c4d, 0x5e6f, {0x9a, 0x02, 0x4b, 0x5c, 0x6d, 0x7e, 0x8f, 0x11}};
const IID IID_IMediaControl = {0x5a7e0212, 0x3c4d, 0x5e6f, {0x9a, 0x02, 0x4b, 0x5c, 0x6d, 0x7e, 0x8f, 0x12}};
const IID IID_IMediaPosition = {0x5a7e0213, 0x3c4d, 0x5e6f, {0x9a, 0x02, 0x4b, 0x5c, 0x6d, 0x7e, 0x8f, 0x13}};

namespace {

class FilterGraph : public RefCounted<IGraphBuilder, IMediaControl, IMediaPosition> {
public:
    // CreateFilterGraph opened the audio output for the graph; it is let go here.
    ~FilterGraph() override
    {
        m_track.reset();
        audio_output::Release();
    }

    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (!object) return E_POINTER;
        if (iid == IID_IGraphBuilder) {
            *object = static_cast<IGraphBuilder*>(this);
        } else if (iid == IID_IMediaControl) {
            *object = static_cast<IMediaControl*>(this);
        } else if (iid == IID_IMediaPosition) {
            *object = static_cast<IMediaPosition*>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }

    // ---- IGraphBuilder ----

    HRESULT RenderFile(LPCWSTR file, LPCWSTR) override
    {
        if (!file) return E_POINTER;
        std::string name;
        if (!NarrowText(file, &name)) return E_INVALIDARG;
        std::unique_ptr<MusicTrack> track = MusicTrack::Load(name);
        if (!track) return E_FAIL;
        // One file at a time: the new one replaces the old, stopped at its start.
        m_track = std::move(track);
        m_running = false;
        m_playing = false;
        m_position = 0.0;
        return S_OK;
    }

    // ---- IMediaControl ----

    HRESULT Run() override
    {
        if (!m_track) return S_OK;
        Settle();
        if (m_running && m_playing) return S_OK;
        m_running = true;
        return PlayFrom(m_position);
    }

    HRESULT Stop() override
    {
        if (!m_track) return S_OK;
        Settle();
        if (m_playing) {
            m_position = PlayingPosition();
            m_track->Stop();
            m_playing = false;
        }
        m_running = false;
        return S_OK;
    }

    // ---- IMediaPosition ----

    HRESULT put_CurrentPosition(REFTIME position) override
    {
        if (!m_track) return S_OK;
        position = std::clamp(position, 0.0, m_track->Duration());
        Settle();
        if (m_running) return PlayFrom(position);
        m_position = position;
        return S_OK;
    }

    HRESULT get_CurrentPosition(REFTIME* position) override
    {
        if (!position) return E_POINTER;
        Settle();
        *position = m_playing ? PlayingPosition() : m_position;
        return S_OK;
    }

    HRESULT get_Duration(REFTIME* duration) override
    {
        if (!duration) return E_POINTER;
        *duration = m_track ? m_track->Duration() : 0.0;
        return S_OK;
    }

private:
    // A track that stopped playing by itself reached its end (or gave the mixer to
    // another track, which counts as the same here).
    void Settle()
    {
        if (!m_playing || m_track->Playing()) return;
        m_playing = false;
        m_position = m_track->Duration();
    }

    REFTIME PlayingPosition() const { return std::min(m_track->Position(), m_track->Duration()); }

    HRESULT PlayFrom(REFTIME position)
    {
        m_position = position;
        if (position >= m_track->Duration()) {
            // Nothing is left to play: the graph stays at its end.
            if (m_playing) m_track->Stop();
            m_playing = false;
            return S_OK;
        }
        m_playing = m_track->Play(position, 1);
        return m_playing ? S_OK : E_FAIL;
    }

    std::unique_ptr<MusicTrack> m_track;
    bool m_running = false;
    bool m_playing = false;  // the track plays for this graph
    REFTIME m_position = 0.0;  // where the graph stands while its track does not play
};

}  // namespace

HRESULT CreateFilterGraph(IUnknown** object)
{
    *object = nullptr;
    if (!audio_output::Acquire()) return E_FAIL;
    *object = static_cast<IGraphBuilder*>(new FilterGraph);
    return S_OK;
}
