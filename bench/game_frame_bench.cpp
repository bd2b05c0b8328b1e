// The real game's frame: the game object started as the program starts it and driven by
// its own frame function to three screens, the menu, the play screen of stage 1 and that
// of stage 8, each then timed per frame. Present is skipped through the test controls, so
// what is timed is our drawing (the clear, every sprite, the texts) apart from SDL's
// presentation. Each frame is followed by one plain copy of a whole 800 x 600 frame, the
// floor under any frame that repaints every pixel, timed apart: frame and copy take turns,
// so that both see the same load on the machine, and each repetition gives the frame as a
// multiple of the copy. At the end one line per screen: the median of those multiples, and
// its best frame time and that time as a multiple of the best copy's.
//
// Time stands still while a screen is timed: the fake counter gives every timed frame the
// same reading, so no logic tick is due, nothing moves and every frame draws the same
// picture; the ticks, 40 a second whatever the frame rate, are the game's logic, not its
// drawing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/repetitions.h"
#include "game/game.h"
#include "platform/testing.h"

namespace {

namespace pt = platform_testing;

constexpr LONGLONG kFrequency = 1000000;           // counts per second of the fake counter
constexpr LONGLONG kTickCounts = kFrequency / 40;  // one logic tick
constexpr int kTicksOnScreen = 190;                // how long a screen has run when it is timed
constexpr int kFreezeTicks = 60;                   // the freeze at a stage start, 1.5 s
constexpr int kFireTicks = 20;                     // the player fires every half second

const char kWindowClass[] = "game frame bench";

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "game frame bench: %s\n", what);
    std::exit(1);
}

// One game on a window of its own, with a clock of its own: the fake counter is set to this
// game's reading whenever it runs, so the games do not move each other's time.
class GameScreen {
public:
    GameScreen()
    {
        m_window = CreateWindowExA(0, kWindowClass, kWindowClass, WS_OVERLAPPEDWINDOW, 10, 10, 800, 600, nullptr,
                                   nullptr, nullptr, nullptr);
        if (!m_window) Fail("no window");
        ShowWindow(m_window, SW_SHOW);  // the keyboard goes with the window shown last
        UpdateWindow(m_window);
        pt::SetCounter(m_clock);
        if (FAILED(m_game->Init(m_window, nullptr))) Fail("the game did not start");
    }
    ~GameScreen()
    {
        m_game.reset();  // the device goes before its window
        DestroyWindow(m_window);
    }

    // The menu as it stands after start-up: the demo balls bouncing, the top entry throbbing.
    void Menu() { Run(kTicksOnScreen, false); }

    // A game started as a player starts it: "Iniciar Juego" for stage 1, or the stage code
    // typed on "GO!" under "PassWord"; then the player stands where the stage puts him and
    // fires every half second once the stage's freeze has run out.
    void Play(int stage)
    {
        if (stage != 1) {
            Press(DIK_DOWN);
            Press(DIK_RETURN);
            Press(BYTE(DIK_1 + stage - 1));
        }
        Press(DIK_RETURN);
        if (m_game->m_state != GS_PLAYING || m_game->m_stageNumber != stage) Fail("the game did not start the stage");
        Run(kTicksOnScreen, true);
        if (m_game->m_state != GS_PLAYING) Fail("the player did not survive the play");
    }

    // Puts the counter back to this game's time, which stands still from now on.
    void Resume() { pt::SetCounter(m_clock); }
    CGame& Game() { return *m_game; }

private:
    void Tick()
    {
        m_clock += kTickCounts;
        pt::SetCounter(m_clock);
        m_game->RunFrame();
    }
    // Down for one tick, up for one.
    void Press(BYTE key)
    {
        pt::SetKey(key, true);
        Tick();
        pt::SetKey(key, false);
        Tick();
    }
    void Run(int ticks, bool firing)
    {
        for (int t = 0; t < ticks; ++t) {
            pt::SetKey(DIK_SPACE, firing && t >= kFreezeTicks && (t - kFreezeTicks) % kFireTicks == 0);
            Tick();
        }
        pt::SetKey(DIK_SPACE, false);
    }

    HWND m_window = nullptr;
    LONGLONG m_clock = kFrequency;
    std::unique_ptr<CGame> m_game = std::make_unique<CGame>();
};

struct Screen {
    const char* benchmark;
    const char* name;
    int stage;  // 0: the menu
    std::unique_ptr<GameScreen> game;
};

// The counters of each repetition: the copy's time and the frame's as a multiple of it.
const char kCopy[] = "copy_us";
const char kCopies[] = "copies";

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration times one frame (the benchmark's time), then one copy of a whole frame.
void TimeFrames(benchmark::State& state, GameScreen& screen)
{
    screen.Resume();
    // A frame that is not drawn (a lost device, a failed start of the frame) presents nothing.
    const int presented = pt::CallCount(pt::Call::Present);
    screen.Game().RunFrame();
    if (pt::CallCount(pt::Call::Present) == presented) {
        state.SkipWithError("the frame was not drawn");
        return;
    }
    std::vector<uint32_t> from(800 * 600, 0xFF336699u), to(800 * 600, 0);
    benchmark::DoNotOptimize(from.data());
    benchmark::DoNotOptimize(to.data());
    double frames = 0, copies = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        screen.Game().RunFrame();
        benchmark::ClobberMemory();
        const double frame = SecondsSince(start);
        start = std::chrono::steady_clock::now();
        std::memcpy(to.data(), from.data(), from.size() * sizeof from[0]);
        benchmark::ClobberMemory();
        copies += SecondsSince(start);
        frames += frame;
        state.SetIterationTime(frame);
    }
    state.counters[kCopy] = benchmark::Counter(copies * 1e6, benchmark::Counter::kAvgIterations);
    state.counters[kCopies] = frames / copies;
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // a window of SDL's, without a display
    // The game reads its images by name from its working directory: the build's data folder.
    if (chdir(ZELK_DATA_DIR) != 0) Fail("no data folder at " ZELK_DATA_DIR);

    if (!InitializeRepetitions(argc, argv)) return 1;

    pt::UseFakeCounter(kFrequency, kFrequency);
    pt::ForceResult(pt::Call::Present, S_OK);
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExA(&windowClass);

    Screen screens[] = {{"BM_MenuFrame", "menu", 0, nullptr},
                        {"BM_Stage1Frame", "stage 1", 1, nullptr},
                        {"BM_Stage8Frame", "stage 8", 8, nullptr}};
    for (Screen& screen : screens) {
        screen.game = std::make_unique<GameScreen>();
        if (screen.stage == 0)
            screen.game->Menu();
        else
            screen.game->Play(screen.stage);
        GameScreen* game = screen.game.get();
        benchmark::RegisterBenchmark(screen.benchmark, [game](benchmark::State& state) { TimeFrames(state, *game); })
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }

    TimeKeeper reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // A screen left out by a filter has no line.
    double copy = -1;
    for (const Screen& screen : screens)
        for (double c : reporter.Counts(screen.benchmark, kCopy))
            if (copy < 0 || c < copy) copy = c;
    if (copy > 0) {
        std::printf("\nbest copy of a whole 800 x 600 frame %.1f us; each screen's frame in copies, the median of "
                    "the repetitions' and the best frame over the best copy:\n",
                    copy);
        for (Screen& screen : screens) {
            const std::vector<double> multiples = reporter.Counts(screen.benchmark, kCopies);
            if (multiples.empty()) continue;
            const double frame = reporter.times[screen.benchmark];
            CGame& game = screen.game->Game();
            std::printf("%-8s median %5.2f copies; best frame %7.1f us = %5.2f copies (balls %d, shots %d, bursts "
                        "%d)\n",
                        screen.name, Median(multiples), frame, frame / copy, game.m_balls.m_list.Count(),
                        game.m_player[0].GetShots().Count(), game.m_balls.m_list.m_effects.Count());
        }
        std::printf("goal: the stage 8 frame at most 3 copies\n");
    }

    for (Screen& screen : screens) screen.game.reset();
    UnregisterClassA(kWindowClass, nullptr);
    return 0;
}
