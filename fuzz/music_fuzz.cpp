// libFuzzer: any bytes as a music file, loaded by MusicTrack::Load (which takes a file name,
// so the bytes go through a file of our own) and, when it loads, played for a moment. SDL's
// disk audio driver, writing to /dev/null without a pause, mixes as fast as it can, so that
// the decoders work on what they were given. A loaded track's length is a number of seconds
// or endless, never NaN.
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "platform/sound/audio_output.h"
#include "platform/sound/music_track.h"

namespace {

using namespace std::chrono_literals;

std::string g_path;

void RemoveFile()
{
    unlink(g_path.c_str());
}

bool WriteFile(const uint8_t* data, size_t size)
{
    FILE* out = std::fopen(g_path.c_str(), "wb");
    if (!out) return false;
    bool written = std::fwrite(data, 1, size, out) == size;
    return std::fclose(out) == 0 && written;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    char pattern[] = "/tmp/zelk-music-fuzz-XXXXXX";
    int descriptor = mkstemp(pattern);
    if (descriptor < 0) abort();
    close(descriptor);
    g_path = pattern;
    atexit(RemoveFile);
    // Held for the whole run, so that the output is not opened again for every input.
    if (!audio_output::Acquire()) abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!WriteFile(data, size)) abort();
    std::unique_ptr<MusicTrack> track = MusicTrack::Load(g_path);
    if (!track) return 0;
    if (!(track->Duration() >= 0.0)) __builtin_trap();
    if (!track->Play(0.0, 1)) return 0;
    const auto deadline = std::chrono::steady_clock::now() + 20ms;
    while (track->Playing() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    return 0;
}
