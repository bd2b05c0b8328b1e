#include "platform/music_track.h"

#include <SDL_mixer.h>

#include <cmath>

#include "platform/audio_output.h"

namespace {
// The track whose music the mixer was last told to play.
const MusicTrack* g_current = nullptr;
}  // namespace

std::unique_ptr<MusicTrack> MusicTrack::Load(const std::string& path)
{
    if (!audio_output::Acquire()) return nullptr;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        audio_output::Release();
        return nullptr;
    }
    return std::unique_ptr<MusicTrack>(new MusicTrack(music));
}

MusicTrack::MusicTrack(Mix_Music* music) : m_music(music), m_duration(Mix_MusicDuration(music))
{
    if (m_duration < 0.0) m_duration = HUGE_VAL;
}

MusicTrack::~MusicTrack()
{
    Stop();
    Mix_FreeMusic(m_music);
    audio_output::Release();
}

bool MusicTrack::Play(double from, int passes)
{
    // SDL2_mixer's loops count the passes, 1 and 0 alike meaning one; -1 is without end.
    int loops = passes <= 0 ? -1 : passes;
    if (Mix_FadeInMusicPos(m_music, loops, 0, from) != 0) {
        if (g_current == this) g_current = nullptr;
        return false;
    }
    g_current = this;
    m_from = from;
    m_startFrames = audio_output::MusicFrames();
    return true;
}

void MusicTrack::Stop()
{
    if (g_current != this) return;
    Mix_HaltMusic();
    g_current = nullptr;
}

bool MusicTrack::Playing() const
{
    return g_current == this && Mix_PlayingMusic();
}

double MusicTrack::Position() const
{
    uint64_t frames = audio_output::MusicFrames() - m_startFrames;
    return m_from + double(frames) / double(audio_output::Frequency());
}

double MusicTrack::Duration() const
{
    return m_duration;
}
