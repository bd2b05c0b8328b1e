#include "platform/sound/music_track.h"

#include <SDL_mixer.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/sound/audio_output.h"
#include "platform/sound/music_format.h"
#include "platform/common/regular_file.h"
#include "platform/window/test_controls.h"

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

}  // namespace

std::unique_ptr<MusicTrack> MusicTrack::Load(const std::string& path)
{
    HeapArray<uint8_t> bytes;
    if (!ReadRegularFile(path.c_str(), kMaxMusicFileSize, &bytes)) return nullptr;
    MusicView view;
    const Mix_MusicType type = DecoderOf(CheckMusicFile(bytes.Data(), bytes.Size(), &view));
    if (type == MUS_NONE || !audio_output::Acquire()) return nullptr;
    platform_testing::detail::MusicChecked(path);
    // The mixer reads the checked copy, as the view shows it, for as long as the track lives;
    // it closes the stream, also when it fails.
    for (const MusicPatch& patch : view.patches) std::memcpy(bytes.Data() + patch.at, patch.bytes, 4);
    static_assert(kMaxMusicFileSize <= INT_MAX, "SDL takes the length of a stream in memory as an int");
    SDL_RWops* source = SDL_RWFromConstMem(bytes.Data() + view.begin, int(view.end - view.begin));
    Mix_Music* music = source ? Mix_LoadMUSType_RW(source, type, SDL_TRUE) : nullptr;
    // A length that is no number leaves nothing to play. Only the synthesiser cannot tell
    // a length; the decoders of recorded sound always can.
    const double duration = music ? Mix_MusicDuration(music) : 0.0;
    if (!music || !std::isfinite(duration) || (duration < 0.0 && type != MUS_MID)) {
        if (music) Mix_FreeMusic(music);
        audio_output::Release();
        return nullptr;
    }
    return std::unique_ptr<MusicTrack>(new MusicTrack(music, duration, std::move(bytes)));
}

MusicTrack::MusicTrack(Mix_Music* music, double duration, HeapArray<uint8_t> file)
    : m_music(music), m_file(std::move(file)), m_duration(duration < 0.0 ? HUGE_VAL : duration)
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
