#include "platform/sound/midi_file.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "platform/common/byte_order.h"

namespace {

using Bytes = std::span<const uint8_t>;

// The synthesiser keeps at most 128 tracks and counts ticks in a signed 32-bit number.
constexpr uint32_t kMostTracks = 128;
constexpr uint64_t kLatestTick = 0x7FFFFFFF;

// What the synthesiser keeps of a file.
struct Song {
    std::vector<double> sounds;                         // the tick of each event it is given
    std::vector<std::pair<uint64_t, uint32_t>> tempos;  // ticks, microseconds a quarter note
    uint64_t end = 0;                                   // the tick of the last event kept
    bool kept = false;
    size_t events = 0;

    void Keep(uint64_t tick)
    {
        end = std::max(end, tick);
        kept = true;
    }
};

class TrackReader {
public:
    TrackReader(Bytes file, uint64_t at) : m_file(file), m_at(at) {}

    uint64_t At() const { return m_at; }

    bool Byte(uint32_t* value)
    {
        if (m_at >= m_file.size()) return false;
        *value = m_file[m_at++];
        return true;
    }

    // A delta time or length: seven bits a byte, at most four bytes.
    bool Number(uint32_t* value)
    {
        *value = 0;
        for (int i = 0; i < 4; ++i) {
            uint32_t byte = 0;
            if (!Byte(&byte)) return false;
            *value = *value << 7 | (byte & 0x7F);
            if (!(byte & 0x80)) return true;
        }
        return false;
    }

    bool Skip(uint64_t bytes)
    {
        if (bytes > m_file.size() - m_at) return false;
        m_at += bytes;
        return true;
    }

    void Back() { --m_at; }

private:
    Bytes m_file;
    uint64_t m_at;
};

// A meta event: end of track, tempo and the others the synthesiser holds to a length, and
// the text and lyrics it keeps.
bool ReadMeta(TrackReader& reader, uint64_t tick, Song* song, bool* ended)
{
    uint32_t type = 0;
    uint32_t length = 0;
    if (!reader.Byte(&type) || !reader.Number(&length)) return false;
    if (type == 0x51 && length == 3) {
        uint32_t microseconds = 0;
        for (int i = 0; i < 3; ++i) {
            uint32_t byte = 0;
            if (!reader.Byte(&byte)) return false;
            microseconds = microseconds << 8 | byte;
        }
        song->tempos.push_back({tick, microseconds});
        song->Keep(tick);
        return true;
    }
    if (!reader.Skip(length)) return false;
    switch (type) {
    case 0x2F:
        *ended = true;
        song->Keep(tick);
        return length == 0;
    case 0x51: return false;        // a tempo of another length
    case 0x54: return length == 5;  // SMPTE offset
    case 0x58: return length == 4;  // time signature
    case 0x59: return length == 2;  // key signature
    case 0x01:                      // text
    case 0x05:                      // lyrics
        song->Keep(tick);
        return true;
    default: return true;
    }
}

// One track, read as the synthesiser reads it: up to its end-of-track event or its length
// (an event may run past it), a status byte left out meaning the one before, whatever kind
// that was. False where the synthesiser would fail.
bool ReadTrack(Bytes file, uint64_t* at, uint64_t length, Song* song)
{
    TrackReader reader(file, *at);
    uint64_t tick = 0;
    uint32_t running = 0;
    bool ended = false;
    while (!ended && reader.At() - *at < length) {
        uint32_t delta = 0;
        uint32_t status = 0;
        if (!reader.Number(&delta) || !reader.Byte(&status)) return false;
        tick += delta;
        if (tick > kLatestTick || ++song->events > kMostEvents) return false;
        if (status < 0x80) {
            if (running == 0) return false;
            reader.Back();
            status = running;
        }
        running = status;
        if (status == 0xFF) {
            if (!ReadMeta(reader, tick, song, &ended)) return false;
            continue;
        }
        if (status == 0xF0) {  // system exclusive: a length and its bytes
            uint32_t bytes = 0;
            if (!reader.Number(&bytes) || !reader.Skip(bytes)) return false;
            if (bytes == 0) continue;
        } else if (status > 0xF0) {
            return false;
        } else {  // a channel message: program and channel pressure have one data byte
            const uint32_t kind = status >> 4;
            if (!reader.Skip(kind == 0xC || kind == 0xD ? 1 : 2)) return false;
        }
        song->sounds.push_back(double(tick));
        song->Keep(tick);
    }
    *at = std::max(reader.At(), *at + length);
    return true;
}

// Seconds from the start of the song at each tick, by its tempo changes: every track's, the
// later track's first where two fall on one tick, as the synthesiser meets them.
class TempoMap {
public:
    TempoMap(std::vector<std::pair<uint64_t, uint32_t>> tempos, uint32_t division)
    {
        std::stable_sort(tempos.begin(), tempos.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        m_parts.push_back({0, 0.0, 0.5 / division});
        for (const auto& [tick, microseconds] : tempos) {
            const Part& last = m_parts.back();
            m_parts.push_back({tick, At(last, tick), microseconds * 1e-6 / division});
        }
    }

    double Seconds(uint64_t tick) const
    {
        auto after = std::upper_bound(m_parts.begin(), m_parts.end(), tick,
                                      [](uint64_t t, const Part& part) { return t < part.tick; });
        return At(*(after - 1), tick);
    }

private:
    struct Part {
        uint64_t tick;
        double seconds;
        double perTick;
    };

    static double At(const Part& part, uint64_t tick) { return part.seconds + double(tick - part.tick) * part.perTick; }

    std::vector<Part> m_parts;
};

// Whether some kBusiestSpan of the song, played over and over, holds more than
// kMostEventsAtOnce events: each time is followed by itself a song's length later.
bool TooBusy(const std::vector<double>& times, double length)
{
    const size_t n = times.size();
    auto time = [&](size_t k) { return k < n ? times[k] : times[k - n] + length; };
    size_t last = 0;
    for (size_t first = 0; first < n; ++first) {
        while (last < 2 * n && time(last) < times[first] + kBusiestSpan) ++last;
        if (last - first > kMostEventsAtOnce) return true;
    }
    return false;
}

}  // namespace

bool MidiPlayable(const uint8_t* data, size_t size)
{
    // The header: its length, the format (0 to 2), the tracks and the ticks a quarter note.
    // A division with its top bit set counts SMPTE frames, which the synthesiser does not
    // read; one of 0 would never move on.
    if (size < 14 || ReadBe(data + 4, 4) != 6 || ReadBe(data + 8, 2) > 2) return false;
    const uint32_t tracks = ReadBe(data + 10, 2);
    const uint32_t division = ReadBe(data + 12, 2);
    if (tracks == 0 || tracks > kMostTracks || division == 0 || division >= 0x8000) return false;

    // The tracks follow one another; the synthesiser's reader fails on any other chunk.
    const Bytes file(data, size);
    Song song;
    uint64_t at = 14;
    for (uint32_t track = 0; track < tracks; ++track) {
        if (at > size || size - at < 8 || std::memcmp(data + at, "MTrk", 4) != 0) return false;
        const uint64_t length = ReadBe(data + at + 4, 4);
        at += 8;
        if (!ReadTrack(file, &at, length, &song)) return false;
    }
    if (!song.kept) return false;

    const TempoMap tempo(song.tempos, division);
    const double length = tempo.Seconds(song.end);
    std::sort(song.sounds.begin(), song.sounds.end());
    for (double& time : song.sounds) time = tempo.Seconds(uint64_t(time));
    return length >= kBusiestSpan && !TooBusy(song.sounds, length);
}
