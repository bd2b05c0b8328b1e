// One piece of music decoded by SDL2_mixer. The mixer plays one music at a time: a track
// that starts playing stops whichever other track was playing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/common/heap_array.h"

struct _Mix_Music;

class MusicTrack {
public:
    // Null when the audio output cannot be opened, or the file is missing, not a regular
    // file, larger than kMaxMusicFileSize, no music we play, or unplayable (it claims what
    // no decoder may be given, or its length is not a number). The file is read once: a
    // file changed while it loads plays as it was read. The track holds the audio output
    // open while it lives.
    static std::unique_ptr<MusicTrack> Load(const std::string& path);
    ~MusicTrack();

    MusicTrack(const MusicTrack&) = delete;
    MusicTrack& operator=(const MusicTrack&) = delete;

    // Plays from `from` seconds, `passes` times through (0: without end). A track that is
    // playing starts again. False when the mixer refuses.
    bool Play(double from, int passes);
    void Stop();
    // True from Play until Stop, the end of the last pass, or another track's Play.
    bool Playing() const;
    // Seconds played since `from`, counted on from it (past the length on later passes).
    double Position() const;
    // Seconds; a length the decoder cannot tell (MIDI's) counts as endless.
    double Duration() const;

private:
    MusicTrack(_Mix_Music* music, double duration, HeapArray<uint8_t> file);

    _Mix_Music* m_music;
    HeapArray<uint8_t> m_file;  // what the mixer reads, freed after it
    double m_duration;
    double m_from = 0.0;
    uint64_t m_startFrames = 0;
};
