#include "platform/music_track.h"

#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>

#include "platform/audio_output.h"
#include "platform/music_format.h"
#include "platform/regular_file.h"

namespace {

// The track whose music the mixer was last told to play.
const MusicTrack* g_current = nullptr;

// The one decoder a file is given: chosen by its content, so that no other decoder (the
// tracker modules' reader takes any file it is offered) is tried on it.
Mix_MusicType DecoderOf(MusicFormat format)
{
    switch (format) {
    case MusicFormat::Wave: return MUS_WAV;
    case MusicFormat::Vorbis: return MUS_OGG;
    case MusicFormat::Opus: return MUS_OPUS;
    case MusicFormat::Midi: return MUS_MID;
    case MusicFormat::Mp3: return MUS_MP3;
    case MusicFormat::Refused: break;
    }
    return MUS_NONE;
}

// The mixer reads the file through the stream and closes it, also when it fails.
Mix_Music* LoadFrom(RegularFile& file, Mix_MusicType type)
{
    FILE* stream = file.ReleaseAsStream();
    if (!stream) return nullptr;
    SDL_RWops* source = SDL_RWFromFP(stream, SDL_TRUE);
    if (!source) {
        std::fclose(stream);
        return nullptr;
    }
    return Mix_LoadMUSType_RW(source, type, SDL_TRUE);
}

}  // namespace

std::unique_ptr<MusicTrack> MusicTrack::Load(const std::string& path)
{
    RegularFile file;
    if (!file.Open(path.c_str())) return nullptr;
    Mix_MusicType type = DecoderOf(CheckMusicFile(file));
    if (type == MUS_NONE || !audio_output::Acquire()) return nullptr;
    Mix_Music* music = LoadFrom(file, type);
    // A length that is no number (a rate of 0 Hz gives one) leaves nothing to play.
    double duration = music ? Mix_MusicDuration(music) : 0.0;
    if (!music || !std::isfinite(duration)) {
        if (music) Mix_FreeMusic(music);
        audio_output::Release();
        return nullptr;
    }
    return std::unique_ptr<MusicTrack>(new MusicTrack(music, duration));
}

MusicTrack::MusicTrack(Mix_Music* music, double duration)
    : m_music(music), m_duration(duration < 0.0 ? HUGE_VAL : duration)
{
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
