#include "platform/sound/music_format.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <string_view>

#include "platform/common/byte_order.h"
#include "platform/sound/midi_file.h"

namespace {

using Bytes = std::span<const uint8_t>;

// Real files have a dozen chunks or so; a file of millions of tiny ones would keep the
// decoder walking them for many seconds.
constexpr size_t kMostChunks = 1024;

bool Is(const uint8_t* bytes, const char* text)
{
    return std::memcmp(bytes, text, std::strlen(text)) == 0;
}

// The decoders keep the channel count in a byte, so 256 would be none at all.
bool Playable(uint32_t channels, double rate)
{
    return channels >= 1 && channels <= 255 && rate >= kLowestRate && rate <= kHighestRate;
}

void Patch(MusicView* view, uint64_t at, const uint8_t* bytes)
{
    MusicPatch patch{at};
    std::memcpy(patch.bytes, bytes, 4);
    view->patches.push_back(patch);
}

void PatchNumber(MusicView* view, uint64_t at, uint32_t value, bool bigEndian)
{
    uint8_t bytes[4];
    for (int i = 0; i < 4; ++i) bytes[bigEndian ? 3 - i : i] = uint8_t(value >> (8 * i));
    Patch(view, at, bytes);
}

// ---- WAV and AIFF ----

struct Chunk {
    uint64_t at = 0;      // its 8-byte header
    uint64_t length = 0;  // as the header claims
    uint64_t held = 0;    // what the file holds of it

    uint64_t Data() const { return at + 8; }
    uint64_t End() const { return Data() + held; }
};

// The chunks after a RIFF or FORM file's 12-byte header, each padded to an even length. A
// chunk cut short by the end of the file is the last; so, in WAV, is the one before a
// chunk of length 0, where the decoder stops. False when there are too many.
bool ReadChunks(Bytes file, bool bigEndian, std::vector<Chunk>* chunks)
{
    for (uint64_t at = 12; at + 8 <= file.size();) {
        if (chunks->size() == kMostChunks) return false;
        const uint8_t* header = &file[at];
        const uint64_t length = bigEndian ? ReadBe(header + 4, 4) : ReadLe(header + 4, 4);
        if (length == 0 && !bigEndian) break;
        chunks->push_back({at, length, std::min(length, file.size() - (at + 8))});
        at += 8 + length + length % 2;
    }
    return true;
}

// The one chunk of each of these names, or null (also when there are two).
struct Needed {
    const char* names[3];
    const Chunk* found[3] = {};

    bool Note(Bytes file, const Chunk& chunk)
    {
        for (int i = 0; i < 3 && names[i]; ++i) {
            if (!Is(&file[chunk.at], names[i])) continue;
            if (found[i]) return false;
            found[i] = &chunk;
        }
        return true;
    }

    bool Holds(const Chunk& chunk) const
    {
        return std::find(std::begin(found), std::end(found), &chunk) != std::end(found);
    }
};

// Every chunk but the needed ones, up to `end`, is renamed JUNK, which the decoder skips.
// The WAV decoder reads no pad bytes, so there a chunk of odd length before the last has
// its pad byte counted in.
void HideOthers(const std::vector<Chunk>& chunks, const Needed& needed, uint64_t end, bool riff, MusicView* view)
{
    for (const Chunk& chunk : chunks) {
        if (chunk.at >= end) break;
        if (!needed.Holds(chunk)) Patch(view, chunk.at, reinterpret_cast<const uint8_t*>("JUNK"));
        if (riff && chunk.length % 2 && chunk.End() < end)
            PatchNumber(view, chunk.at + 4, uint32_t(chunk.length + 1), false);
    }
}

// RIFF WAVE: the format chunk and the sound data, its length made what the file holds of
// it in whole frames.
bool CheckWav(Bytes file, MusicView* view)
{
    std::vector<Chunk> chunks;
    Needed needed{{"fmt ", "data", nullptr}};
    if (!ReadChunks(file, false, &chunks)) return false;
    for (const Chunk& chunk : chunks)
        if (!needed.Note(file, chunk)) return false;
    const Chunk* format = needed.found[0];
    const Chunk* sound = needed.found[1];
    if (!format || !sound || format->held < 16) return false;

    const uint8_t* fields = &file[format->Data()];
    const uint32_t channels = ReadLe(fields + 2, 2);
    const uint32_t bits = ReadLe(fields + 14, 2);
    if (bits == 0 || !Playable(channels, ReadLe(fields + 4, 4))) return false;
    const uint64_t frame = std::max(1u, channels * (bits / 8));
    const uint64_t served = sound->held - sound->held % frame;
    // A format chunk after the sound data is found there only past data of even length,
    // all of it whole frames: a pad byte cannot be counted in as sound.
    if (served == 0 || (format->at > sound->at && (served != sound->length || served % 2))) return false;
    if (served != sound->length) PatchNumber(view, sound->at + 4, uint32_t(served), false);

    view->end = std::max(format->End(), sound->Data() + served);
    HideOthers(chunks, needed, view->end, true, view);
    return true;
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

// FORM AIFF or AIFC: the common chunk (channels, frames, sample size, rate), the sound
// data and AIFC's version chunk. The frame count is made no more than the sound holds.
bool CheckAiff(Bytes file, MusicView* view)
{
    std::vector<Chunk> chunks;
    Needed needed{{"COMM", "SSND", "FVER"}};
    if (!ReadChunks(file, true, &chunks)) return false;
    for (const Chunk& chunk : chunks)
        if (!needed.Note(file, chunk)) return false;
    const Chunk* common = needed.found[0];
    const Chunk* sound = needed.found[1];
    if (!common || !sound || common->held < 18 || sound->held < 8) return false;

    const uint8_t* fields = &file[common->Data()];
    const uint32_t channels = ReadBe(fields, 2);
    const uint32_t bits = ReadBe(fields + 6, 2);
    if (bits == 0 || !Playable(channels, ExtendedFloat(fields + 8))) return false;
    // The samples start `offset` bytes after the offset and block size fields.
    const uint64_t start = sound->Data() + 8 + ReadBe(&file[sound->Data()], 4);
    const uint64_t frames = start < sound->End() ? (sound->End() - start) / std::max(1u, channels * (bits / 8)) : 0;
    if (ReadBe(fields + 2, 4) > frames) PatchNumber(view, common->Data() + 2, uint32_t(frames), true);

    view->end = 0;
    for (const Chunk* chunk : needed.found)
        if (chunk) view->end = std::max(view->end, chunk->End());
    HideOthers(chunks, needed, view->end, false, view);
    return true;
}

// ---- Ogg ----

// Every page that begins a Vorbis stream, which is where its identification packet is: type
// 1, "vorbis", a 32-bit version, the channel count and the 32-bit rate. A chained file has
// one for each link, and the decoder takes each link's channels and rate as it comes to it.
bool VorbisStreamsPlayable(Bytes file)
{
    const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
    for (size_t page = text.find("OggS"); page != text.npos; page = text.find("OggS", page + 1)) {
        if (page + 27 > file.size()) break;
        const bool first = file[page + 5] & 0x02;
        const size_t packet = page + 27 + file[page + 26];
        if (!first || packet + 7 > file.size() || !Is(&file[packet], "\x01vorbis")) continue;
        if (packet + 16 > file.size() || !Playable(file[packet + 11], ReadLe(&file[packet + 12], 4))) return false;
    }
    return true;
}

MusicFormat CheckOgg(Bytes file)
{
    // The decoders are chosen by "OpusHead" where a one-segment first page has its packet.
    if (file.size() >= 36 && Is(&file[28], "OpusHead")) return MusicFormat::Opus;
    if (file.size() < 27) return MusicFormat::Refused;
    const size_t packet = 27 + size_t(file[26]);
    if (file.size() < packet + 7 || !Is(&file[packet], "\x01vorbis")) return MusicFormat::Refused;
    return VorbisStreamsPlayable(file) ? MusicFormat::Vorbis : MusicFormat::Refused;
}

// ---- MP3 ----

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

// Between frames the decoder passes over ID3v2 tags, and over no more than this many bytes
// of anything else: past that it gives up.
constexpr uint64_t kMostJunk = 1024;

// An MPEG audio layer III frame header: its length in bytes (0 for free format, whose
// length no header tells) and how far into the frame a Xing header would stand, after the
// side information.
struct Mp3Frame {
    uint32_t stream = 0;  // what every frame of one stream shares: version, layer, rate
    uint64_t length = 0;
    uint64_t xing = 0;
};

bool ReadMp3Frame(const uint8_t* h, Mp3Frame* frame)
{
    static const uint16_t kBitRates[2][16] = {
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},  // MPEG-1
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},      // MPEG-2 and 2.5
    };
    static const uint16_t kRates[3] = {44100, 48000, 32000};
    const uint32_t version = h[1] >> 3 & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
    const uint32_t bitRate = h[2] >> 4;
    const uint32_t rateIndex = h[2] >> 2 & 3;
    if (h[0] != 0xFF || (h[1] & 0xE6) != 0xE2 || version == 1 || bitRate == 15 || rateIndex == 3) return false;
    const bool mpeg1 = version == 3;
    const bool mono = (h[3] >> 6) == 3;
    const uint64_t rate = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    const uint64_t padding = h[2] >> 1 & 1;
    frame->stream = uint32_t(h[1] & 0xFE) << 8 | (h[2] & 0x0C);
    frame->length = bitRate == 0 ? 0 : (mpeg1 ? 144000 : 72000) * kBitRates[mpeg1 ? 0 : 1][bitRate] / rate + padding;
    frame->xing = 4 + (mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17)) + (h[1] & 1 ? 0 : 2);
    return true;
}

// Frames of the stream from `at` on, as the decoder finds them.
uint32_t CountMp3Frames(Bytes file, uint64_t at, uint32_t stream)
{
    uint32_t frames = 0;
    uint64_t passed = at;  // the end of the last frame or tag
    while (at + 4 <= file.size()) {
        Mp3Frame frame;
        uint64_t tag = 0;
        if (ReadMp3Frame(&file[at], &frame) && frame.stream == stream && frame.length > 0) {
            ++frames;
            passed = at += frame.length;
        } else if (at + 10 <= file.size() && Id3v2Length(&file[at], &tag)) {
            passed = at += tag;
        } else {
            // On to the next byte that could start a frame, if the decoder would look so far.
            const uint64_t reach = std::min(passed + kMostJunk, uint64_t(file.size()));
            const void* sync = at + 1 < reach ? std::memchr(&file[at + 1], 0xFF, reach - at - 1) : nullptr;
            if (!sync) break;
            at = uint64_t(static_cast<const uint8_t*>(sync) - file.data());
            while (at + 1 < reach && file[at + 1] == 0xFF) ++at;  // a header's second byte never is
        }
    }
    return frames;
}

// A Xing (or Info) header: the frame it stands in and where in the file it is.
struct XingHeader {
    uint64_t start;
    Mp3Frame frame;
    uint64_t at;
};

// Every Xing header the decoder could take: "Xing" or "Info" where a frame header before it
// puts one, after the side information of a mono or stereo frame of MPEG-1 or 2, with or
// without a checksum.
bool FindXingHeaders(Bytes file, uint64_t begin, std::vector<XingHeader>* headers)
{
    const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
    for (const char* name : {"Xing", "Info"}) {
        for (size_t at = text.find(name, begin); at != text.npos; at = text.find(name, at + 1)) {
            for (uint64_t offset : {13, 15, 21, 23, 36, 38}) {
                Mp3Frame frame;
                if (at < begin + offset || !ReadMp3Frame(&file[at - offset], &frame) || frame.xing != offset) continue;
                if (headers->size() == kMostChunks) return false;
                headers->push_back({at - offset, frame, at});
            }
        }
    }
    std::sort(headers->begin(), headers->end(), [](const auto& a, const auto& b) { return a.start < b.start; });
    return true;
}

// The decoder takes the Xing header of the first frame it finds: its count of the frames
// after it gives the length the decoder reports. It decodes a later one as a frame of
// silence. So the first is made to count the frames that are there and the others are
// hidden: whichever frame the decoder starts at, no count it finds is wrong.
bool CountXingFrames(Bytes file, uint64_t begin, MusicView* view)
{
    std::vector<XingHeader> headers;
    if (!FindXingHeaders(file, begin, &headers)) return false;
    if (headers.empty()) return true;
    const XingHeader& first = headers.front();
    if (first.frame.length == 0) return false;
    for (const XingHeader& header : headers)
        if (header.at != first.at) Patch(view, header.at, reinterpret_cast<const uint8_t*>("None"));
    const bool counted = first.at + 12 <= file.size() && (file[first.at + 7] & 1);
    if (!counted) return true;
    const uint32_t frames = CountMp3Frames(file, first.start + first.frame.length, first.frame.stream);
    if (ReadBe(&file[first.at + 8], 4) != frames) PatchNumber(view, first.at + 8, frames, true);
    return true;
}

// MPEG audio: the ID3v2 tags it starts with are passed by, and its Xing headers made to
// count the frames there.
bool CheckMp3(Bytes file, MusicView* view)
{
    for (size_t tags = 0; view->begin + 10 <= file.size(); ++tags) {
        uint64_t length = 0;
        if (tags == kMostChunks) return false;
        if (!Is(&file[view->begin], "ID3")) break;
        if (!Id3v2Length(&file[view->begin], &length)) return false;
        view->begin += length;
    }
    return view->begin < file.size() && CountXingFrames(file, view->begin, view);
}

}  // namespace

MusicFormat CheckMusicFile(const uint8_t* data, size_t size, MusicView* view)
{
    *view = MusicView{0, size, {}};
    const Bytes file(data, size);
    if (size < 12) return MusicFormat::Refused;
    if (Is(data, "RIFF") && Is(data + 8, "WAVE")) return CheckWav(file, view) ? MusicFormat::Wave : MusicFormat::Refused;
    if (Is(data, "FORM") && (Is(data + 8, "AIFF") || Is(data + 8, "AIFC")))
        return CheckAiff(file, view) ? MusicFormat::Wave : MusicFormat::Refused;
    // The FLAC decoder reads as many channels of every frame as the stream information
    // claims, so a frame of fewer (a file of 60 bytes) kills the process; only decoding the
    // whole file would tell, so FLAC is not played.
    if (Is(data, "fLaC")) return MusicFormat::Refused;
    if (Is(data, "OggS")) return CheckOgg(file);
    if (Is(data, "MThd")) return MidiPlayable(data, size) ? MusicFormat::Midi : MusicFormat::Refused;
    // MPEG audio: an ID3 tag, or a frame's sync bits and layer III.
    if (Is(data, "ID3") || (data[0] == 0xFF && (data[1] & 0xE6) == 0xE2))
        return CheckMp3(file, view) ? MusicFormat::Mp3 : MusicFormat::Refused;
    return MusicFormat::Refused;
}
