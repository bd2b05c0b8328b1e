/*
 * Exercises COM creation, the DirectShow filter graph and the DirectMusic loader and performance
 * on real files in a temporary folder. Each test starts with COM initialised on its thread and
 * three paths: a short silent WAV, a text file with a .wav name and a file that doesn't exist.
 * Objects come from CoCreateInstance, except segments, which only the loader hands out. Playback
 * is checked by asking for the position or the playing state, so the results depend on real time
 * passing.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/com.h"
#include "platform/dmusic.h"
#include "platform/dshow.h"
#include "platform/testing.h"
#include "tests/support/music_files.h"

namespace platform_test {
namespace {

using namespace std::chrono_literals;

// A stand-in for "no object", so that a call that clears its out parameter shows.
void* const kUntouched = reinterpret_cast<void*>(uintptr_t(0x1));

// Widens each char by itself, which is right for plain ASCII paths such as the ones built here.
std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// Gives each test a fresh folder and a COM initialisation of its own. Tests release their objects
// before they end, because TearDown shuts COM down first and then deletes the files.
class MusicObjectsTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform_testing::ResetAll();
        // A writable array, because mkdtemp replaces the six X characters in place.
        char pattern[] = "/tmp/zelk-music-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
        m_music = m_folder + "/music.wav";
        m_notMusic = m_folder + "/notes.wav";
        // Only named, never created.
        m_missing = m_folder + "/missing.wav";
        ASSERT_TRUE(test_support::WriteSilentWav(m_music, 0.3));
        // The name ends in .wav like the real one, so only the content can give it away.
        ASSERT_TRUE(test_support::WriteText(m_notMusic, "not a sound file\n"));
        // S_OK rather than S_FALSE also shows that no earlier test left COM initialised on this
        // thread.
        ASSERT_EQ(CoInitialize(nullptr), S_OK);
    }

    void TearDown() override
    {
        CoUninitialize();
        std::error_code ignored;
        // The error_code overload reports failure without throwing, so a failed cleanup doesn't
        // fail the test.
        std::filesystem::remove_all(m_folder, ignored);
    }

    // The cast hides the pointer's type from the compiler, so T must be the interface that iid
    // names, or one of its bases such as IUnknown.
    template <class T>
    HRESULT Create(REFCLSID classId, REFIID iid, T** object)
    {
        return CoCreateInstance(classId, nullptr, CLSCTX_INPROC, iid, reinterpret_cast<void**>(object));
    }

    std::string m_folder;
    std::string m_music;
    std::string m_notMusic;
    std::string m_missing;
};

TEST_F(MusicObjectsTest, CoCreateInstanceNeedsComAndAKnownInProcessClass)
{
    // COM is initialised per thread and the fixture has already done so on this one, so the
    // uninitialised case needs a new thread.
    std::thread([] {
        void* object = kUntouched;
        EXPECT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC, IID_IGraphBuilder, &object),
                  CO_E_NOTINITIALIZED);
        EXPECT_EQ(object, nullptr);
        EXPECT_EQ(CoInitialize(nullptr), S_OK);
        EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
        // S_FALSE counts as a successful initialisation too, so two calls to CoInitialize need two
        // to CoUninitialize.
        CoUninitialize();
        CoUninitialize();
    }).join();

    // Any live object will do as the outer one; the loader is simply at hand.
    IUnknown* outer = nullptr;
    ASSERT_EQ(Create(CLSID_DirectMusicLoader, IID_IDirectMusicLoader8, &outer), S_OK);
    const struct {
        const char* name;
        const CLSID& classId;
        IUnknown* outer;
        DWORD context;
        const IID& iid;
        HRESULT result;
    } cases[] = {
        {"outer object", CLSID_FilterGraph, outer, CLSCTX_INPROC, IID_IGraphBuilder, CLASS_E_NOAGGREGATION},
        {"no in-process context", CLSID_FilterGraph, nullptr, 0, IID_IGraphBuilder, REGDB_E_CLASSNOTREG},
        {"unknown class", IID_IGraphBuilder, nullptr, CLSCTX_INPROC, IID_IGraphBuilder, REGDB_E_CLASSNOTREG},
        {"wrong interface", CLSID_FilterGraph, nullptr, CLSCTX_INPROC, IID_IDirectMusicLoader8, E_NOINTERFACE},
        {"segment by itself", CLSID_DirectMusicSegment, nullptr, CLSCTX_INPROC, IID_IDirectMusicSegment8,
         REGDB_E_CLASSNOTREG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, so a null afterwards proves that this very call cleared it.
        void* object = kUntouched;
        EXPECT_EQ(CoCreateInstance(c.classId, c.outer, c.context, c.iid, &object), c.result);
        EXPECT_EQ(object, nullptr);
    }
    outer->Release();
}

TEST_F(MusicObjectsTest, FilterGraphIsOneObjectThatPlaysItsFileOnceToTheEnd)
{
    IGraphBuilder* graph = nullptr;
    ASSERT_EQ(Create(CLSID_FilterGraph, IID_IGraphBuilder, &graph), S_OK);
    // Failed HRESULTs are negative; the test leaves the exact code open. These two failures also
    // must not spoil the graph for the good file that follows.
    EXPECT_LT(graph->RenderFile(Wide(m_missing).c_str(), nullptr), 0);
    EXPECT_LT(graph->RenderFile(Wide(m_notMusic).c_str(), nullptr), 0);
    ASSERT_EQ(graph->RenderFile(Wide(m_music).c_str(), nullptr), S_OK);

    IMediaControl* control = nullptr;
    IMediaPosition* position = nullptr;
    ASSERT_EQ(graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control)), S_OK);
    ASSERT_EQ(graph->QueryInterface(IID_IMediaPosition, reinterpret_cast<void**>(&position)), S_OK);
    // The other two keep the graph alive.
    graph->Release();

    REFTIME duration = 0.0;
    REFTIME at = -1.0;
    ASSERT_EQ(position->get_Duration(&duration), S_OK);
    EXPECT_NEAR(duration, 0.3, 1e-3);
    ASSERT_EQ(position->get_CurrentPosition(&at), S_OK);
    EXPECT_EQ(at, 0.0);
    // Seeking past the end stops at the end: 5.0 in a file of 0.3 seconds gives the full duration.
    ASSERT_EQ(position->put_CurrentPosition(5.0), S_OK);
    ASSERT_EQ(position->get_CurrentPosition(&at), S_OK);
    EXPECT_EQ(at, duration);

    ASSERT_EQ(position->put_CurrentPosition(0.0), S_OK);
    ASSERT_EQ(control->Run(), S_OK);
    ASSERT_EQ(position->get_CurrentPosition(&at), S_OK);
    EXPECT_LT(at, duration);
    // Limits the wait, so a graph that stalls fails the check after the loop instead of hanging
    // the test.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    REFTIME last = 0.0;
    while (at < duration && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(2ms);
        ASSERT_EQ(position->get_CurrentPosition(&at), S_OK);
        // The position may stand still between two polls but must never go back.
        ASSERT_GE(at, last);
        last = at;
    }
    // The loop may also have ended at the deadline, so this tells a finished file from a stalled
    // one. The match is exact: at the end the position equals the duration.
    EXPECT_EQ(at, duration);

    // Stopped at its end, it stays there; moved back, it stands at the new place.
    ASSERT_EQ(control->Stop(), S_OK);
    ASSERT_EQ(position->get_CurrentPosition(&at), S_OK);
    EXPECT_EQ(at, duration);
    ASSERT_EQ(position->put_CurrentPosition(0.1), S_OK);
    ASSERT_EQ(position->get_CurrentPosition(&at), S_OK);
    EXPECT_EQ(at, 0.1);

    control->Release();
    position->Release();
}

TEST_F(MusicObjectsTest, LoaderMakesSegmentsOnlyOfPlayableFilesAndThePerformancePlaysThem)
{
    IDirectMusicLoader8* loader = nullptr;
    IDirectMusicPerformance8* performance = nullptr;
    ASSERT_EQ(Create(CLSID_DirectMusicLoader, IID_IDirectMusicLoader8, &loader), S_OK);
    ASSERT_EQ(Create(CLSID_DirectMusicPerformance, IID_IDirectMusicPerformance8, &performance), S_OK);

    // The last row asks for the wrong class with a playable file, so the class alone must cause
    // the refusal.
    const struct {
        const char* name;
        const CLSID& classId;
        std::string file;
    } failures[] = {
        {"missing file", CLSID_DirectMusicSegment, m_missing},
        {"not music", CLSID_DirectMusicSegment, m_notMusic},
        {"not a segment", CLSID_DirectMusicLoader, m_music},
    };
    for (const auto& c : failures) {
        SCOPED_TRACE(c.name);
        // LoadObjectFromFile takes a writable wide string, hence a local copy and data() instead
        // of c_str().
        std::wstring file = Wide(c.file);
        void* object = kUntouched;
        EXPECT_LT(loader->LoadObjectFromFile(c.classId, IID_IDirectMusicSegment8, file.data(), &object), 0);
        EXPECT_EQ(object, nullptr);
    }

    std::wstring file = Wide(m_music);
    IDirectMusicSegment8* segment = nullptr;
    ASSERT_EQ(loader->LoadObjectFromFile(CLSID_DirectMusicSegment, IID_IDirectMusicSegment8, file.data(),
                                         reinterpret_cast<void**>(&segment)),
              S_OK);
    // A thousand repeats of 0.3 seconds last about 300 seconds, so the segment can't run out
    // during the test. When IsPlaying later says no, StopEx must be the cause.
    ASSERT_EQ(segment->SetRepeats(1000), S_OK);

    // Nothing plays before the audio is set up.
    EXPECT_LT(performance->PlaySegmentEx(segment, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr), 0);
    // S_FALSE is a success code, so the answer has to be compared with S_OK; SUCCEEDED would be
    // true either way.
    EXPECT_EQ(performance->IsPlaying(segment, nullptr), S_FALSE);

    ASSERT_EQ(performance->InitAudio(nullptr, nullptr, nullptr, DMUS_APATH_SHARED_STEREOPLUSREVERB, 64,
                                     DMUS_AUDIOF_ALL, nullptr),
              S_OK);
    ASSERT_EQ(segment->Download(performance), S_OK);
    ASSERT_EQ(performance->PlaySegmentEx(segment, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(performance->IsPlaying(segment, nullptr), S_OK);
    // Unlike StopEx, which takes null to mean everything, IsPlaying refuses a null segment.
    EXPECT_EQ(performance->IsPlaying(nullptr, nullptr), E_POINTER);

    // No object: what this performance plays stops.
    ASSERT_EQ(performance->StopEx(nullptr, 0, 0), S_OK);
    EXPECT_EQ(performance->IsPlaying(segment, nullptr), S_FALSE);

    segment->Release();
    performance->Release();
    loader->Release();
}

}  // namespace
}  // namespace platform_test
