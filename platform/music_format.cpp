#include "platform/music_format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/byte_order.h"

namespace {

// Real files have a dozen chunks or so; a file of millions of tiny ones would keep the
// decoder walking them for many seconds.
constexpr int kMostChunks = 1024;
// The decoder reads some chunks whole (the format, the loops, an AIFF file's names), which
// hold a few kilobytes in real files.
constexpr uint64_t kLargestChunk = uint64_t(16) << 20;

bool Is(const uint8_t* bytes, const char* text)
{
    return std::memcmp(bytes, text, std::strlen(text)) == 0;
}

// The decoders keep the channel count in a byte, so 256 would be none at all.
bool Playable(uint32_t channels, double rate)
{
    return channels >= 1 && channels <= 255 && rate >= kLowestRate && rate <= kHighestRate;
}

// How the WAV and AIFF decoder walks a file's chunks, which follow its 12-byte header.
struct ChunkRules {
    bool bigEndian;
    bool padded;        // a chunk of odd length is followed by a pad byte
    bool endsAtEmpty;   // the walk stops at a chunk of length 0
    const char* sound;  // the sound data, streamed, so it may claim more than the file holds
};

// The tag chunks of WAV and AIFF files: text and ID3 tags.
bool IsTag(const uint8_t* id)
{
    return Is(id, "LIST") || Is(id, "id3 ") || Is(id, "ID3 ");
}

// Calls visit(id, offset of the chunk's data, its length) for each chunk the decoder finds
// but the tags, which go to the view's hidden chunks. False when a chunk other than the
// sound data reaches past the end of the file or is larger than kLargestChunk, when there
// are too many, or when `visit` refuses one.
template <class Visit>
bool WalkChunks(const RegularFile& file, const ChunkRules& rules, MusicView* view, Visit visit)
{
    uint64_t at = 12;
    for (int chunks = 0; at + 8 <= file.Size(); ++chunks) {
        uint8_t header[8];
        if (chunks == kMostChunks || !file.ReadAt(at, header, sizeof header)) return false;
        uint64_t length = rules.bigEndian ? ReadBe(header + 4, 4) : ReadLe(header + 4, 4);
        if (length == 0 && rules.endsAtEmpty) break;
        uint64_t data = at + 8;
        if (IsTag(header)) {
            view->hidden.push_back(at);
        } else {
            if (!Is(header, rules.sound) && (length > file.Size() - data || length > kLargestChunk)) return false;
            if (!visit(header, data, length)) return false;
        }
        at = data + length + (rules.padded ? length % 2 : 0);
    }
    return true;
}

// RIFF WAVE: every format chunk (the decoder takes the last) and sampler chunk.
bool CheckWav(const RegularFile& file, MusicView* view)
{
    bool format = false;
    const ChunkRules rules{false, false, true, "data"};
    bool sound = WalkChunks(file, rules, view, [&](const uint8_t* id, uint64_t at, uint64_t length) {
        uint8_t fields[36];
        if (Is(id, "fmt ")) {
            if (length < 16 || !file.ReadAt(at, fields, 16)) return false;
            format = true;
            return ReadLe(fields + 14, 2) > 0 && Playable(ReadLe(fields + 2, 2), ReadLe(fields + 4, 4));
        }
        if (Is(id, "smpl")) {  // 36 bytes, then 24 for each loop
            return length >= 36 && file.ReadAt(at, fields, 36) && (length - 36) / 24 >= ReadLe(fields + 28, 4);
        }
        return true;
    });
    return sound && format;
}

// The sample rate of an AIFF file: an 80-bit extended float (sign, 15-bit exponent, 64-bit
// mantissa with its integer bit).
double ExtendedFloat(const uint8_t* p)
{
    uint32_t exponent = ReadBe(p, 2);
    if (exponent & 0x8000) return -1.0;
    uint64_t mantissa = (uint64_t(ReadBe(p + 2, 4)) << 32) | ReadBe(p + 6, 4);
    return std::ldexp(double(mantissa), int(exponent) - 16383 - 63);
}

// FORM AIFF or AIFC: every common chunk (channels, frames, sample size, rate).
bool CheckAiff(const RegularFile& file, MusicView* view)
{
    bool common = false;
    const ChunkRules rules{true, true, false, "SSND"};
    bool sound = WalkChunks(file, rules, view, [&](const uint8_t* id, uint64_t at, uint64_t length) {
        if (!Is(id, "COMM")) return true;
        uint8_t fields[18];
        if (length < 18 || !file.ReadAt(at, fields, 18)) return false;
        common = true;
        return ReadBe(fields + 6, 2) > 0 && Playable(ReadBe(fields, 2), ExtendedFloat(fields + 8));
    });
    return sound && common;
}

// An Ogg page of 27 bytes and its segment table, then Vorbis's identification packet:
// type 1, "vorbis", a 32-bit version, the channel count and the 32-bit rate.
MusicFormat CheckOgg(const uint8_t* head, size_t got)
{
    // The decoders are chosen by "OpusHead" where a one-segment first page has its packet.
    if (got >= 36 && Is(head + 28, "OpusHead")) return MusicFormat::Opus;
    size_t packet = 27 + size_t(head[26]);
    if (got < packet + 16 || !Is(head + packet, "\x01vorbis")) return MusicFormat::Refused;
    return Playable(head[packet + 11], ReadLe(head + packet + 12, 4)) ? MusicFormat::Vorbis : MusicFormat::Refused;
}

// The length of an ID3v2 tag from its header: "ID3", a version and revision below 0xFF,
// flags, and a size in four bytes of seven bits each; a footer of 10 bytes follows when
// flag 0x10 is set. False for a header the decoder would not take for one.
bool Id3v2Length(const uint8_t* header, uint64_t* length)
{
    if (!Is(header, "ID3") || header[3] == 0xFF || header[4] == 0xFF) return false;
    uint64_t size = 0;
    for (int i = 6; i < 10; ++i) {
        if (header[i] & 0x80) return false;
        size = size << 7 | header[i];
    }
    *length = 10 + size + (header[5] & 0x10 ? 10 : 0);
    return true;
}

// MPEG audio: the ID3v2 tags it starts with are passed by.
bool CheckMp3(const RegularFile& file, MusicView* view)
{
    for (int tags = 0; view->begin + 10 <= file.Size(); ++tags) {
        uint8_t header[10];
        uint64_t length = 0;
        if (tags == kMostChunks || !file.ReadAt(view->begin, header, sizeof header)) return false;
        if (!Is(header, "ID3")) break;
        if (!Id3v2Length(header, &length)) return false;
        view->begin += length;
    }
    return view->begin < file.Size();
}

}  // namespace

MusicFormat CheckMusicFile(const RegularFile& file, MusicView* view)
{
    *view = MusicView{0, file.Size(), {}};
    uint8_t head[64] = {};
    size_t got = size_t(std::min<uint64_t>(file.Size(), sizeof head));
    if (got < 12 || !file.ReadAt(0, head, got)) return MusicFormat::Refused;
    if (Is(head, "RIFF") && Is(head + 8, "WAVE"))
        return CheckWav(file, view) ? MusicFormat::Wave : MusicFormat::Refused;
    if (Is(head, "FORM") && (Is(head + 8, "AIFF") || Is(head + 8, "AIFC")))
        return CheckAiff(file, view) ? MusicFormat::Wave : MusicFormat::Refused;
    // The FLAC decoder reads as many channels of every frame as the stream information
    // claims, so a frame of fewer (a file of 60 bytes) kills the process; only decoding the
    // whole file would tell, so FLAC is not played.
    if (Is(head, "fLaC")) return MusicFormat::Refused;
    if (Is(head, "OggS")) return CheckOgg(head, got);
    if (Is(head, "MThd")) return MusicFormat::Midi;
    // MPEG audio: an ID3 tag, or a frame's sync bits and layer III.
    if (Is(head, "ID3") || (head[0] == 0xFF && (head[1] & 0xE6) == 0xE2))
        return CheckMp3(file, view) ? MusicFormat::Mp3 : MusicFormat::Refused;
    return MusicFormat::Refused;
}
