/*
 * Checks a music player that can work through DirectShow or DirectMusic, using short silent WAV
 * files and real playing time. A back end is set up first, then a file is loaded, played and
 * stopped; DirectMusic needs a further call to be selected. Load, Play and Stop return true once a
 * back end is selected, even if nothing could be loaded, so the tests rely on IsPlaying to learn
 * whether there is music. The fixture sets up COM, works in a temporary folder and restores the
 * current directory, which some tests change.
 */
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "present/music.h"
#include "tests/present/present_fixture.h"
#include "tests/support/music_files.h"

namespace present_test {
namespace {

using namespace std::chrono_literals;

// Far longer than any test waits: a repeated play of a short file lasts minutes.
constexpr DWORD kManyRepeats = 1000;

enum class BackEnd { DirectShow, DirectMusic };

const char* NameOf(BackEnd backEnd)
{
    return backEnd == BackEnd::DirectShow ? "DirectShow" : "DirectMusic";
}

// Polls until IsPlaying answers `playing`; false if that takes longer than a generous bound.
bool WaitFor(CMusic& music, bool playing)
{
    // The steady clock keeps the bound correct if the system time is changed during the wait.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
        if (music.IsPlaying() == playing) return true;
        std::this_thread::sleep_for(2ms);
    }
    return false;
}

// SDL cannot open any audio output while one of these lives.
class NoAudioOutput {
public:
    NoAudioOutput()
    {
        const char* driver = getenv("SDL_AUDIODRIVER");
        // Copied into a string before setenv, which may invalidate the pointer that getenv
        // returned.
        m_driver = driver ? driver : "";
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    }
    // Puts the saved value back so that later tests in the same process can open audio output.
    ~NoAudioOutput() { setenv("SDL_AUDIODRIVER", m_driver.c_str(), 1); }

private:
    std::string m_driver;
};

class MusicTest : public PresentTest {
protected:
    void SetUp() override
    {
        PresentTest::SetUp();
        char directory[PATH_MAX];
        ASSERT_NE(getcwd(directory, sizeof directory), nullptr);
        m_startDirectory = directory;
        // The folder as getcwd spells it, links resolved, so lengths built on it hold.
        char* real = realpath(m_folder.PathOf("").c_str(), nullptr);
        ASSERT_NE(real, nullptr);
        m_base = real;
        // With a null buffer realpath allocates the result, which the caller must free.
        free(real);
        // COM is initialised per thread, so this covers the test's own thread but not one that a
        // test starts.
        CoInitialize(nullptr);
    }

    void TearDown() override
    {
        // Leaves the temporary folder before it is destroyed along with the fixture.
        EXPECT_EQ(chdir(m_startDirectory.c_str()), 0);
        // The players local to a test body are already destroyed here, so their COM objects are
        // released before COM shuts down.
        CoUninitialize();
        // Holds for all tests of this fixture, failing set-ups and unreadable files included: the
        // player reports nothing as debug text.
        EXPECT_EQ(platform_testing::CapturedDebugOutput(), "");
    }

    std::string Wav(const std::string& name, double seconds)
    {
        std::string path = m_base + "/" + name;
        EXPECT_TRUE(test_support::WriteSilentWav(path, seconds)) << path;
        return path;
    }

    // Makes a directory under the test's folder whose path is exactly `length` characters.
    std::string DirectoryOfLength(size_t length)
    {
        std::string path = m_base;
        // Leaves room for at least a slash and one character.
        EXPECT_LT(path.size() + 2, length);
        // Components well under the file system's limit of 255 characters.
        while (length - path.size() > 201) path += "/" + std::string(150, 'd');
        // Fills the exact remainder. With a base of 20 characters and a length of 259, one round
        // of the loop gives 171, and a slash with 87 letters adds the last 88. The loop stops at
        // 201 or fewer, so this name has at most 200 letters.
        path += "/" + std::string(length - path.size() - 1, 'e');
        std::error_code error;
        std::filesystem::create_directories(path, error);
        EXPECT_FALSE(error) << error.message();
        EXPECT_EQ(path.size(), length);
        return path;
    }

    void SetUpDirectMusic(CMusic& music)
    {
        ASSERT_EQ(music.InitDirectMusic(nullptr), S_OK);
        // Has to follow, because a successful InitDirectMusic does not select DirectMusic by
        // itself.
        music.UseDirectMusic();
    }

    void SetUpBackEnd(CMusic& music, BackEnd backEnd)
    {
        if (backEnd == BackEnd::DirectMusic) {
            SetUpDirectMusic(music);
        } else {
            // Selects DirectShow by itself and gives no result to check; a failure shows later,
            // when Load returns false.
            music.InitDirectShow();
        }
    }

    TempFolder m_folder;
    std::string m_base;
    std::string m_startDirectory;
};

TEST_F(MusicTest, NewPlayerAnswersFalseAndItsDestructionLeavesOtherMusicAlone)
{
    const std::string file = Wav("music.wav", 0.2);
    CMusic other;
    SetUpDirectMusic(other);
    ASSERT_TRUE(other.Load(file.c_str()));
    // A thousand repeats of 0.2 seconds last over three minutes, so this music cannot end by
    // itself during the test.
    ASSERT_TRUE(other.Play(kManyRepeats));
    ASSERT_TRUE(other.IsPlaying());

    {
        CMusic fresh;
        EXPECT_FALSE(fresh.Load(file.c_str()));
        EXPECT_FALSE(fresh.Play(0));
        EXPECT_FALSE(fresh.Stop());
        EXPECT_FALSE(fresh.IsPlaying());
    }
    // The unused player has just been destroyed; it must not stop or shut down what another player
    // is using.
    EXPECT_TRUE(other.IsPlaying());
}

TEST_F(MusicTest, DirectMusicIsSelectedOnlyByUseDirectMusic)
{
    const std::string file = Wav("music.wav", 0.2);
    CMusic music;
    ASSERT_EQ(music.InitDirectMusic(nullptr), S_OK);
    // Set up but not selected: the player behaves as if it had no back end.
    EXPECT_FALSE(music.Load(file.c_str()));
    EXPECT_FALSE(music.Play(kManyRepeats));
    EXPECT_FALSE(music.IsPlaying());

    music.UseDirectMusic();
    EXPECT_TRUE(music.Load(file.c_str()));
    EXPECT_TRUE(music.Play(kManyRepeats));
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(music.Stop());
    EXPECT_FALSE(music.IsPlaying());
}

TEST_F(MusicTest, DirectMusicRepeatsTheSegment)
{
    CMusic music;
    SetUpDirectMusic(music);
    ASSERT_TRUE(music.Load(Wav("music.wav", 0.5).c_str()));

    // No repeat: one pass, and it stops by itself.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(music.Play(0));
    EXPECT_TRUE(music.IsPlaying());
    ASSERT_TRUE(WaitFor(music, false));
    const auto onePass = std::chrono::steady_clock::now() - start;

    // Repeated, it still plays well after one pass would have ended.
    ASSERT_TRUE(music.Play(kManyRepeats));
    // The measured pass includes the polling delay, so twice that time plus 100 ms is well beyond
    // the end of a single pass.
    std::this_thread::sleep_for(onePass * 2 + 100ms);
    EXPECT_TRUE(music.IsPlaying());
}

TEST_F(MusicTest, DirectShowPlaysWhileThePositionRunsFromTheStartToTheEnd)
{
    CMusic music;
    music.InitDirectShow();
    ASSERT_TRUE(music.Load(Wav("music.wav", 1.0).c_str()));
    EXPECT_FALSE(music.IsPlaying());

    ASSERT_TRUE(music.Play(0));
    // Waits instead of asking once, because DirectShow counts as playing only after the position
    // has left the start, which may come a little after Play returns.
    ASSERT_TRUE(WaitFor(music, true));
    ASSERT_TRUE(music.Stop());
    EXPECT_FALSE(music.IsPlaying());

    // The repeat count does not keep it going: it ends after one pass.
    ASSERT_TRUE(music.Play(kManyRepeats));
    ASSERT_TRUE(WaitFor(music, true));
    EXPECT_TRUE(WaitFor(music, false));

    // From its end, Play starts it again from the beginning.
    ASSERT_TRUE(music.Play(0));
    EXPECT_TRUE(WaitFor(music, true));
}

TEST_F(MusicTest, FilesThatCannotBePlayedLoadNothing)
{
    const std::string notMusic = m_base + "/notes.wav";
    ASSERT_TRUE(test_support::WriteText(notMusic, "not a sound file\n"));
    const std::string missing = m_base + "/missing.wav";

    for (BackEnd backEnd : {BackEnd::DirectShow, BackEnd::DirectMusic}) {
        for (const std::string& file : {missing, notMusic}) {
            SCOPED_TRACE(std::string(NameOf(backEnd)) + " " + file);
            CMusic music;
            SetUpBackEnd(music, backEnd);
            // True only means that a back end took the call. A missing or unreadable file shows
            // solely in IsPlaying, even after a successful Play.
            EXPECT_TRUE(music.Load(file.c_str()));
            EXPECT_TRUE(music.Play(kManyRepeats));
            EXPECT_FALSE(music.IsPlaying());
            EXPECT_TRUE(music.Stop());
        }
    }
}

TEST_F(MusicTest, FileNamesMustFitIn260CharactersWithTheTerminator)
{
    const struct {
        size_t length;
        bool plays;
    } cases[] = {{259, true}, {260, false}};
    const std::string fileName = "/m.wav";

    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        // The file name takes 6 characters, so the directory gets 253 or 254. A path of 259 fills
        // 260 with its terminator; one of 260 would need 261.
        const std::string file = DirectoryOfLength(c.length - fileName.size()) + fileName;
        ASSERT_EQ(file.size(), c.length);
        ASSERT_TRUE(test_support::WriteSilentWav(file, 0.2));

        CMusic music;
        SetUpDirectMusic(music);
        EXPECT_TRUE(music.Load(file.c_str()));
        EXPECT_TRUE(music.Play(kManyRepeats));
        // The name that is too long is dropped quietly: Load and Play still return true.
        EXPECT_EQ(music.IsPlaying(), c.plays);
    }
}

TEST_F(MusicTest, TheCurrentDirectoryMustFitIn260CharactersWithTheTerminator)
{
    // Too long a directory fails cleanly.
    ASSERT_EQ(chdir(DirectoryOfLength(260).c_str()), 0);
    {
        CMusic music;
        EXPECT_EQ(music.InitDirectMusic(nullptr), E_FAIL);
    }

    // One that fits becomes where relative names are read from, wherever the process is later.
    const std::string directory = DirectoryOfLength(259);
    ASSERT_TRUE(test_support::WriteSilentWav(directory + "/m.wav", 0.2));
    ASSERT_EQ(chdir(directory.c_str()), 0);
    CMusic music;
    ASSERT_EQ(music.InitDirectMusic(nullptr), S_OK);
    // Leaves the directory before loading, so the relative name can be found only through the
    // directory noted by InitDirectMusic.
    ASSERT_EQ(chdir(m_startDirectory.c_str()), 0);
    music.UseDirectMusic();
    // The limit applies to the name as passed, here 5 characters; joined to its directory it would
    // be 265 long and still has to play.
    EXPECT_TRUE(music.Load("m.wav"));
    EXPECT_TRUE(music.Play(kManyRepeats));
    EXPECT_TRUE(music.IsPlaying());
}

TEST_F(MusicTest, FailedSetUpLeavesNothingToPlay)
{
    const std::string file = Wav("music.wav", 0.2);

    // DirectShow on a thread that never initialised COM: not selected.
    std::thread([&] {
        CMusic music;
        music.InitDirectShow();
        EXPECT_FALSE(music.Load(file.c_str()));
    }).join();

    // Stays in force to the end of the test and, being declared before the players below, outlives
    // them.
    NoAudioOutput noAudio;
    {
        CMusic music;
        music.InitDirectShow();
        // A DirectShow set-up that fails leaves no back end selected, so Load itself is refused.
        EXPECT_FALSE(music.Load(file.c_str()));
    }
    // DirectMusic reports the failure; selected anyway, it plays nothing.
    CMusic music;
    EXPECT_EQ(music.InitDirectMusic(nullptr), E_FAIL);
    music.UseDirectMusic();
    // Differs from DirectShow: UseDirectMusic selects the back end even after a failed set-up, so
    // the calls return true while nothing sounds.
    EXPECT_TRUE(music.Load(file.c_str()));
    EXPECT_TRUE(music.Play(kManyRepeats));
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_TRUE(music.Stop());
}

TEST_F(MusicTest, SettingUpAndLoadingAgainReplaceWhatWasHeld)
{
    const std::string file = Wav("music.wav", 1.0);

    CMusic music;
    ASSERT_EQ(music.InitDirectMusic(nullptr), S_OK);
    // Sets the same player up a second time; loading and playing must work as after a single
    // set-up.
    SetUpDirectMusic(music);
    ASSERT_TRUE(music.Load(file.c_str()));
    // A load that finds no file still discards the segment held before, so the Play that follows
    // has nothing to start.
    ASSERT_TRUE(music.Load((m_base + "/missing.wav").c_str()));
    music.Play(kManyRepeats);
    EXPECT_FALSE(music.IsPlaying());
    ASSERT_TRUE(music.Load(file.c_str()));
    music.Play(kManyRepeats);
    EXPECT_TRUE(music.IsPlaying());

    CMusic shown;
    shown.InitDirectShow();
    // The same check for DirectShow, made while the first player is still playing through
    // DirectMusic.
    shown.InitDirectShow();
    ASSERT_TRUE(shown.Load(file.c_str()));
    ASSERT_TRUE(shown.Play(0));
    EXPECT_TRUE(WaitFor(shown, true));
}

}  // namespace
}  // namespace present_test
