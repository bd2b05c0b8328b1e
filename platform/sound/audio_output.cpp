#include "platform/sound/audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkFrames = 2048;

int g_users = 0;
int g_frequency = kFrequency;
int g_frameBytes = 4;
std::atomic<uint64_t> g_musicFrames{0};

// Runs on the audio thread after each buffer is mixed. SDL2_mixer's own music position is
// the decoder's read position, which runs ahead by whole file reads; counting what was
// mixed gives where the listener is, for every format.
void CountMusicFrames(void*, Uint8*, int length)
{
    if (Mix_PlayingMusic()) g_musicFrames += uint64_t(length / g_frameBytes);
}

bool Open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) && frequency > 0 && channels > 0) {
        g_frequency = frequency;
        g_frameBytes = channels * int(SDL_AUDIO_BITSIZE(format) / 8);
    }
    g_musicFrames = 0;
    Mix_SetPostMix(CountMusicFrames, nullptr);
    return true;
}

void Close()
{
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

namespace audio_output {

bool Acquire()
{
    if (g_users == 0 && !Open()) return false;
    ++g_users;
    return true;
}

void Release()
{
    if (g_users == 0) return;
    if (--g_users == 0) Close();
}

uint64_t MusicFrames()
{
    return g_musicFrames;
}

int Frequency()
{
    return g_frequency;
}

}  // namespace audio_output
