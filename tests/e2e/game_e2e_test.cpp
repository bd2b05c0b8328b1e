// The real executable in a real X server: Xvfb for the display, xdotool for the keys and
// imagemagick's import for screenshots. Every wait polls with a generous limit, so a slow
// machine only makes the tests slower.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const char kTitle[] = "Zelk Alfa: Build 0414";
const int kScreenWidth = 1024;
const int kScreenHeight = 768;

// A child process started with its own working directory and environment additions.
class Process {
public:
    Process(const std::vector<std::string>& argv, const std::string& directory,
            const std::vector<std::string>& environment)
    {
        m_pid = fork();
        if (m_pid != 0) return;
        if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(127);
        for (const std::string& setting : environment) putenv(strdup(setting.c_str()));
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }

    ~Process()
    {
        if (Running()) {
            kill(m_pid, SIGKILL);
            Wait(5s);
        }
    }

    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t Pid() const { return m_pid; }
    bool Running() const { return m_pid > 0 && !m_exited; }

    // The exit status once the process has ended within the limit; -1 otherwise.
    int Wait(std::chrono::milliseconds limit)
    {
        auto end = std::chrono::steady_clock::now() + limit;
        while (!m_exited) {
            int status = 0;
            pid_t done = waitpid(m_pid, &status, WNOHANG);
            if (done == m_pid) {
                m_exited = true;
                m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            if (std::chrono::steady_clock::now() > end) return -1;
            std::this_thread::sleep_for(20ms);
        }
        return m_status;
    }

private:
    pid_t m_pid = -1;
    bool m_exited = false;
    int m_status = -1;
};

// Standard output of a shell command.
std::string Output(const std::string& command)
{
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return text;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) text += buffer;
    pclose(pipe);
    return text;
}

// An 8-bit RGB screenshot of the whole screen.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    // Share of the pixels in the rectangle whose brightest channel exceeds `level`.
    double BrightShare(int x0, int y0, int x1, int y1, int level) const
    {
        int bright = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = &rgb[(size_t(y) * width + x) * 3];
                ++all;
                if (std::max({p[0], p[1], p[2]}) > level) ++bright;
            }
        return all ? double(bright) / all : 0.0;
    }
};

class GameE2eTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Xvfb picks a free display itself and writes its number to the pipe, so tests
        // running side by side each get a server of their own. It must not reset when its
        // last client leaves, as an X server does by default: the polls before the game
        // connects are such clients, and a game that connects while the server resets can
        // be left with a window nobody else sees.
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        std::string screen = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
        const std::vector<std::string> server = {
            "Xvfb",
            "-displayfd", std::to_string(pipeFds[1]),
            "-screen", "0", screen,
            "-nolisten", "tcp",
            "-noreset",
        };
        s_server = new Process(server, "", {});
        close(pipeFds[1]);
        pollfd reader{pipeFds[0], POLLIN, 0};
        std::string number;
        char c = 0;
        while (poll(&reader, 1, 10000) > 0 && read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
        close(pipeFds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        s_display = ":" + number;
    }

    static void TearDownTestSuite()
    {
        if (s_server) {
            kill(s_server->Pid(), SIGTERM);
            s_server->Wait(5s);
        }
        delete s_server;
        s_server = nullptr;
    }

    // The game, started in `directory` (its data folder unless a test says otherwise).
    std::unique_ptr<Process> StartGame(const std::string& directory = ZELK_DATA_DIR)
    {
        std::vector<std::string> environment = {
            "DISPLAY=" + s_display,
            "SDL_VIDEODRIVER=x11",
            "SDL_AUDIODRIVER=dummy",
            // SDL's X11 driver loads libdbus, which keeps a small allocation until exit.
            "LSAN_OPTIONS=suppressions=" ZELK_E2E_DIR "/lsan.supp",
        };
        return std::make_unique<Process>(std::vector<std::string>{ZELK_GAME}, directory, environment);
    }

    std::string X(const std::string& command) const { return Output("DISPLAY=" + s_display + " " + command + " 2>/dev/null"); }

    bool WaitForWindow(Process& game)
    {
        for (int i = 0; i < 500; ++i) {
            if (!game.Running() || game.Wait(0ms) >= 0) return false;
            if (!X(std::string("xdotool search --name '") + kTitle + "'").empty()) return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    // Presses a key long enough for several logic ticks to see it down.
    void Press(const std::string& key)
    {
        X("xdotool keydown " + key);
        std::this_thread::sleep_for(150ms);
        X("xdotool keyup " + key);
        std::this_thread::sleep_for(150ms);
    }

    Picture Screenshot()
    {
        Picture picture;
        fs::path file = fs::temp_directory_path() / ("zelk-e2e-" + std::to_string(getpid()) + ".ppm");
        X("import -window root -depth 8 " + file.string());
        std::ifstream in(file, std::ios::binary);
        std::string magic;
        int maxValue = 0;
        in >> magic >> picture.width >> picture.height >> maxValue;
        in.get();
        if (magic != "P6" || maxValue != 255) return Picture{};
        picture.rgb.resize(size_t(picture.width) * picture.height * 3);
        in.read(reinterpret_cast<char*>(picture.rgb.data()), std::streamsize(picture.rgb.size()));
        fs::remove(file);
        return picture;
    }

    // Polls screenshots until `ready` holds for one, within a few seconds.
    template <class Ready>
    bool WaitForPicture(Ready ready)
    {
        for (int i = 0; i < 40; ++i) {
            Picture picture = Screenshot();
            if (picture.width == kScreenWidth && ready(picture)) return true;
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }

    static std::string s_display;
    static Process* s_server;
};

std::string GameE2eTest::s_display;
Process* GameE2eTest::s_server = nullptr;

// The 800 x 600 frame fills the 4:3 screen. The menu is light text and a few balls on
// black; the play screen covers the frame with its backdrop.
bool ShowsMenu(const Picture& p)
{
    double text = p.BrightShare(200, 300, 824, 700, 160);
    double lit = p.BrightShare(0, 0, kScreenWidth, kScreenHeight, 24);
    return text > 0.01 && lit < 0.25;
}

bool ShowsPlay(const Picture& p)
{
    return p.BrightShare(100, 100, 924, 600, 24) > 0.9;
}

TEST_F(GameE2eTest, MenuThenPlayThenBackToTheMenuAndQuitWithSalir)
{
    auto game = StartGame();
    ASSERT_TRUE(WaitForWindow(*game));
    ASSERT_TRUE(WaitForPicture(ShowsMenu));

    Press("Return");  // "Iniciar Juego"
    EXPECT_TRUE(WaitForPicture(ShowsPlay));
    Press("space");
    Press("Escape");  // pause
    Press("Escape");  // back to the menu
    EXPECT_TRUE(WaitForPicture(ShowsMenu));

    Press("Down");
    Press("Down");
    Press("Down");
    Press("Return");  // "Salir"
    EXPECT_EQ(game->Wait(20s), 0);
}

TEST_F(GameE2eTest, TerminationSignalEndsTheGameInOrder)
{
    auto game = StartGame();
    ASSERT_TRUE(WaitForWindow(*game));
    ASSERT_TRUE(WaitForPicture(ShowsMenu));
    Press("Return");
    EXPECT_TRUE(WaitForPicture(ShowsPlay));
    kill(game->Pid(), SIGTERM);
    EXPECT_EQ(game->Wait(20s), 0);
}

TEST_F(GameE2eTest, MissingFontEndsStartUpWithStatus255)
{
    fs::path folder = fs::temp_directory_path() / ("zelk-e2e-art-" + std::to_string(getpid()));
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(ZELK_DATA_DIR)) {
        std::string ext = entry.path().extension().string();
        if ((ext == ".bmp" || ext == ".jpg") && entry.path().filename() != "font2.bmp")
            fs::copy_file(entry.path(), folder / entry.path().filename());
    }
    auto game = StartGame(folder.string());
    EXPECT_EQ(game->Wait(30s), 255);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace e2e
