/*
 * Plays one music file through either a DirectShow filter graph or a DirectMusic performance, with
 * m_backEnd deciding which branch Load, Play, Stop and IsPlaying take. InitDirectShow selects its
 * back end itself on success, while DirectMusic takes two calls, InitDirectMusic and then
 * UseDirectMusic. After that a file is loaded before it is played. The object owns the references
 * it holds.
 */
#include "present/music.h"

namespace {

enum BackEnd : int32_t { kNoBackEnd = 0, kDirectShow = 1, kDirectMusic = 2 };

constexpr DWORD kPerformanceChannels = 64;
constexpr int kNameLength = MAX_PATH;  // characters, the terminating zero included

// Nulling the pointer makes a second release harmless and lets InitDirectShow tell from a null
// pointer that creation failed.
template <class T>
void ReleaseHeld(T*& object)
{
    if (!object) return;
    object->Release();
    object = nullptr;
}

}  // namespace

CMusic::CMusic()
    : m_segment(nullptr),
      m_performance(nullptr),
      m_loader(nullptr),
      m_graph(nullptr),
      m_control(nullptr),
      m_position(nullptr),
      m_backEnd(kNoBackEnd)
{
}

CMusic::~CMusic()
{
    // Stopping comes first because it calls through the interfaces released below.
    Stop();
    ReleaseHeld(m_segment);
    ReleaseHeld(m_performance);
    ReleaseHeld(m_loader);
    ReleaseHeld(m_graph);
    ReleaseHeld(m_control);
    ReleaseHeld(m_position);
}

HRESULT CMusic::InitDirectMusic(HWND hWnd)
{
    CoInitialize(nullptr);

    // Set up again, the objects of an earlier call are let go rather than lost.
    ReleaseHeld(m_performance);
    ReleaseHeld(m_loader);
    if (CoCreateInstance(CLSID_DirectMusicPerformance, nullptr, CLSCTX_INPROC, IID_IDirectMusicPerformance8,
                         reinterpret_cast<void**>(&m_performance)) != S_OK)
        return E_FAIL;
    if (CoCreateInstance(CLSID_DirectMusicLoader, nullptr, CLSCTX_INPROC, IID_IDirectMusicLoader8,
                         reinterpret_cast<void**>(&m_loader)) != S_OK)
        return E_FAIL;

    if (FAILED(m_performance->InitAudio(nullptr, nullptr, hWnd, DMUS_APATH_SHARED_STEREOPLUSREVERB,
                                        kPerformanceChannels, DMUS_AUDIOF_ALL, nullptr)))
        return E_FAIL;

    // A directory that does not fit in the buffers fails rather than being cut or overrun.
    char directory[kNameLength];
    DWORD length = GetCurrentDirectoryA(kNameLength, directory);
    // On success the length leaves out the terminator; for a short buffer it is the size needed,
    // terminator included. A 259-character path gives 259 and passes, one of 260 gives 261 and
    // fails.
    if (length == 0 || length >= DWORD(kNameLength)) return E_FAIL;
    WCHAR wideDirectory[kNameLength];
    if (MultiByteToWideChar(CP_ACP, 0, directory, -1, wideDirectory, kNameLength) == 0) return E_FAIL;
    if (FAILED(m_loader->SetSearchDirectory(GUID_DirectMusicAllTypes, wideDirectory, FALSE))) return E_FAIL;
    return S_OK;
}

void CMusic::UseDirectMusic()
{
    m_backEnd = kDirectMusic;
}

void CMusic::InitDirectShow()
{
    // Set up again, the graph of an earlier call is let go; it counts only once set up anew.
    if (m_backEnd == kDirectShow) m_backEnd = kNoBackEnd;
    ReleaseHeld(m_graph);
    ReleaseHeld(m_control);
    ReleaseHeld(m_position);

    CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC, IID_IGraphBuilder,
                     reinterpret_cast<void**>(&m_graph));
    if (!m_graph) return;
    m_graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&m_control));
    if (!m_control) return;
    m_graph->QueryInterface(IID_IMediaPosition, reinterpret_cast<void**>(&m_position));
    if (!m_position) return;
    // Set last, so this value implies that graph, control and position are all held; the other
    // methods use them unchecked.
    m_backEnd = kDirectShow;
}

bool CMusic::Load(const char* file)
{
    if (m_backEnd == kNoBackEnd) return false;

    WCHAR name[kNameLength];
    if (!file || MultiByteToWideChar(CP_ACP, 0, file, -1, name, kNameLength) == 0) return true;

    if (m_backEnd == kDirectShow) {
        m_graph->RenderFile(name, nullptr);
        return true;
    }
    // A second load replaces the segment rather than losing it.
    ReleaseHeld(m_segment);
    m_loader->LoadObjectFromFile(CLSID_DirectMusicSegment, IID_IDirectMusicSegment8, name,
                                 reinterpret_cast<void**>(&m_segment));
    // Download hands the segment's instruments to the performance, which needs them before the
    // segment plays.
    if (m_segment) m_segment->Download(m_performance);
    return true;
}

bool CMusic::Play(DWORD repeats)
{
    if (m_backEnd == kNoBackEnd) return false;

    if (m_backEnd == kDirectShow) {
        // Rewinding first makes each Play start from the beginning. The repeat count has no effect
        // on this branch.
        m_position->put_CurrentPosition(0.0);
        m_control->Run();
        return true;
    }
    if (!m_segment) return true;
    // Repeats are counted beyond the first pass: 0 plays once, 2 plays three times.
    m_segment->SetRepeats(repeats);
    m_performance->PlaySegmentEx(m_segment, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr);
    return true;
}

bool CMusic::Stop()
{
    if (m_backEnd == kNoBackEnd) return false;

    if (m_backEnd == kDirectShow) {
        m_control->Stop();
        m_position->put_CurrentPosition(0.0);
        return true;
    }
    m_performance->StopEx(m_segment, 0, 0);
    return true;
}

bool CMusic::IsPlaying()
{
    if (m_backEnd == kNoBackEnd) return false;

    if (m_backEnd == kDirectShow) {
        REFTIME position = 0.0;
        REFTIME duration = 0.0;
        m_position->get_CurrentPosition(&position);
        m_position->get_Duration(&duration);
        // Judged by position, not graph state: in a 30-second file 12.5 counts as playing, while
        // 0.0 (rewound) and 30.0 (finished) do not. Failed reads leave both zero, which gives
        // false.
        return position > 0.0 && position < duration;
    }
    return m_performance->IsPlaying(m_segment, nullptr) == S_OK;
}
