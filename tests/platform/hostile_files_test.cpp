// Files made to break the loaders, each given to the loader the game would use (images to
// D3DXCreateTextureFromFileExA, music to MusicTrack::Load) with what it must answer. Each
// refused one once hung the loader, killed the process (SIGFPE, SIGSEGV, an uncaught
// bad_alloc), took hundreds of megabytes or more, or gave a track whose length is no number
// or that took that much to play. The few that play or load must not be refused: near
// misses, and files that once were refused or took seconds to load.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/d3dx9.h"
#include "platform/images/image.h"
#include "platform/sound/music_format.h"
#include "platform/sound/music_track.h"
#include "platform/testing.h"
#include "tests/platform/device_fixture.h"
#include "tests/support/heap_watch.h"
#include "tests/support/music_files.h"
#include "tests/support/sample_files.h"
#include "tests/support/temp_folder.h"

namespace platform_test {
namespace {

using test_support::Aiff;
using test_support::Bmp;
using test_support::Bytes;
using test_support::Encode;
using test_support::Flac;
using test_support::Midi;
using test_support::MidiEvent;
using test_support::PutBe;
using test_support::PutText;
using test_support::TempFolder;
using test_support::Vorbis;
using test_support::Wav;
using test_support::WavChunk;

// ---- Images ----

// 8192 x 8192 pixels at `bitCount` bits, with a black palette of the entries given.
Bytes Bmp8192(int bitCount, uint32_t compression, uint32_t paletteEntries, const Bytes& pixelData)
{
    Bmp bmp;
    bmp.width = bmp.height = kMaxImageSide;
    bmp.bitCount = bitCount;
    bmp.compression = compression;
    bmp.palette.assign(paletteEntries, 0);
    bmp.colorsUsed = paletteEntries;
    bmp.pixelData = pixelData;
    return Encode(bmp);
}

// A PNG of one pixel whose header is followed by a `type` chunk that claims almost 2 GB,
// of which the file holds a few bytes.
Bytes PngClaiming(const char* type)
{
    Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutBe(file, 13, 4);
    const size_t header = file.size();
    PutText(file, "IHDR");
    PutBe(file, 1, 4);
    PutBe(file, 1, 4);
    file.insert(file.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    PutBe(file, crc32(0, file.data() + header, uInt(file.size() - header)), 4);
    PutBe(file, 0x7FFFFFF0, 4);
    PutText(file, type);
    PutText(file, "Comment");
    return file;
}

// One pixel of 0x2080E0 whose data goes on past its one row with a gibibyte of zeros, a
// megabyte deflated.
Bytes PngRunningOn()
{
    Bytes png = test_support::WritePng({.width = 1, .height = 1},
                                       [](int, int) { return std::vector<uint32_t>{0x20, 0x80, 0xE0}; });
    return test_support::RewritePngData(png, 0, uint64_t(1) << 30);
}

// The DC scan, then coefficient k of 1 to 63 in three passes of successive approximation.
std::vector<jpeg_scan_info> ScansByCoefficient()
{
    std::vector<jpeg_scan_info> script = {{1, {0}, 0, 0, 0, 0}};
    for (int k = 1; k < 64; ++k)
        for (auto [high, low] : {std::pair{0, 2}, std::pair{2, 1}, std::pair{1, 0}})
            script.push_back({1, {0}, k, k, high, low});
    return script;
}

// 16 x 16 of grey, in those 190 scans or in one.
Bytes GreyJpeg(bool arithmetic, bool progressive = true)
{
    auto grey = [](int, int) { return 0x808080u; };
    std::vector<jpeg_scan_info> scans = progressive ? ScansByCoefficient() : std::vector<jpeg_scan_info>{};
    return test_support::WriteJpeg(16, 16, grey, {.gray = true, .arithmetic = arithmetic, .scans = scans});
}

// The file's frame header made to claim 8192 x 8192, and everything after the first scan's
// header cut, but the end marker.
Bytes ClaimingWithoutScanData(Bytes jpeg)
{
    for (size_t at = 2; at + 4 <= jpeg.size();) {
        const uint8_t marker = jpeg[at + 1];
        const size_t length = size_t(jpeg[at + 2]) << 8 | jpeg[at + 3];
        if (marker == 0xC0 || marker == 0xC2 || marker == 0xC9 || marker == 0xCA) {  // frame headers
            jpeg[at + 5] = jpeg[at + 7] = 0x20;  // height and width 0x2000
            jpeg[at + 6] = jpeg[at + 8] = 0x00;
        }
        if (marker == 0xDA) {  // the first scan
            jpeg.resize(at + 2 + length);
            jpeg.insert(jpeg.end(), {0xFF, 0xD9});
            break;
        }
        at += 2 + length;
    }
    return jpeg;
}

// A title frame in UTF-16 that claims 16 MB, the decoder's buffer holding 1 KB.
Bytes LongTitle()
{
    return test_support::Id3Tag("TIT2", 16u << 20, {1, 0xFF, 0xFE, 'a', 0, 'b', 0});
}

Bytes Mp3WithLongTitle()
{
    Bytes file = LongTitle();
    Bytes frames = test_support::Mp3(3);
    file.insert(file.end(), frames.begin(), frames.end());
    return file;
}

Bytes Padded(Bytes file, size_t zeros)
{
    file.resize(file.size() + zeros, 0);
    return file;
}

void Append(Bytes& to, const Bytes& bytes)
{
    to.insert(to.end(), bytes.begin(), bytes.end());
}

Bytes Joined(Bytes first, const Bytes& second)
{
    Append(first, second);
    return first;
}

// 8000 frames of 8-bit mono at 8 kHz, then one more: sound data of odd length.
constexpr uint32_t kOddFrames = 8001;

// Odd sound data whose pad byte, 'f', begins a format chunk of no channels: a walk that
// forgets the pad byte finds it there.
Bytes FormatOfNoChannelsAByteEarly()
{
    Bytes format = {'m', 't', ' '};
    test_support::PutLe(format, 16, 4);
    for (uint32_t field : {1u, 0u}) test_support::PutLe(format, field, 2);  // PCM, no channels
    for (uint32_t field : {8000u, 8000u}) test_support::PutLe(format, field, 4);
    for (uint32_t field : {1u, 8u}) test_support::PutLe(format, field, 2);
    Bytes file = Encode(Wav{.frames = kOddFrames, .after = format});
    file[file.size() - format.size() - 1] = 'f';
    return file;
}

// A sampler chunk of one forward loop over the whole sound, played without end.
Bytes EndlessLoop()
{
    return WavChunk("smpl", 36 + 24, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 799, 0, 0});
}

// `count` notes at one tick, each on its own key and channel, let go a quarter note later.
Bytes Chord(int count)
{
    Bytes on;
    Bytes off;
    for (int i = 0; i < count; ++i) {
        const uint8_t channel = uint8_t(i % 16);
        const uint8_t key = uint8_t(i / 16 % 128);
        Append(on, MidiEvent(0, {uint8_t(0x90 | channel), key, 0x40}));
        Append(off, MidiEvent(i == 0 ? 96 : 0, {uint8_t(0x80 | channel), key, 0x40}));
    }
    return Joined(on, off);
}

// 10,000 notes of one key, a tick apart at one microsecond a quarter note: all within 0.1 ms.
Bytes NotesAtAFastTempo()
{
    Bytes track = MidiEvent(0, {0xFF, 0x51, 0x03, 0x00, 0x00, 0x01});
    for (int i = 0; i < 10000; ++i) Append(track, MidiEvent(1, {0x90, 0x3C, 0x40}));
    return Joined(track, MidiEvent(96, {0x80, 0x3C, 0x40}));
}

// A song that lasts no time: all its events at the first tick.
Bytes SongOfNoLength()
{
    Bytes track;
    for (int key = 40; key < 50; ++key) Append(track, MidiEvent(0, {0x90, uint8_t(key), 0x40}));
    return track;
}

// What a sequencer writes at the start of a song: a reset, then each of 16 channels set up
// (bank, volume, pan, expression, effects, sustain, pitch-bend range, program, bend) and
// given a chord of 8 notes, 385 events at one tick, let go a bar later.
Bytes SetUpAndChords()
{
    Bytes track = MidiEvent(0, {0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7});
    const uint8_t controls[][2] = {{0, 0},  {32, 0},  {7, 100}, {10, 64}, {11, 127}, {91, 40},  {93, 0},
                                   {64, 0}, {101, 0}, {100, 0}, {6, 12},  {38, 0},   {101, 127}, {100, 127}};
    for (uint8_t channel = 0; channel < 16; ++channel) {
        for (const auto& [control, value] : controls)
            Append(track, MidiEvent(0, {uint8_t(0xB0 | channel), control, value}));
        Append(track, MidiEvent(0, {uint8_t(0xC0 | channel), uint8_t(channel * 5)}));
        Append(track, MidiEvent(0, {uint8_t(0xE0 | channel), 0x00, 0x40}));
    }
    for (int note = 0; note < 16 * 8; ++note)
        Append(track, MidiEvent(0, {uint8_t(0x90 | note / 8), uint8_t(48 + note % 8 * 3), 0x5A}));
    for (int note = 0; note < 16 * 8; ++note)
        Append(track, MidiEvent(note == 0 ? 384 : 0, {uint8_t(0x80 | note / 8), uint8_t(48 + note % 8 * 3), 0}));
    return track;
}

// A tempo track, then a track of a scale of quavers, all but the first message in running
// status (a note on of velocity 0 lets a note go).
std::vector<Bytes> TempoAndScale()
{
    Bytes tempo = MidiEvent(0, {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});  // 120 crotchets a minute
    Append(tempo, MidiEvent(0, {0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08}));
    Bytes scale = MidiEvent(0, {0x90, 60, 0x40});
    Append(scale, MidiEvent(48, {60, 0x00}));
    for (uint8_t key = 61; key < 72; ++key) {
        Append(scale, MidiEvent(0, {key, 0x40}));
        Append(scale, MidiEvent(48, {key, 0x00}));
    }
    return {tempo, scale};
}

Bytes CutShort(Bytes file, size_t bytes)
{
    file.resize(file.size() - bytes);
    return file;
}

// The length of one of Mp3's frames: 1152 samples at 44100 Hz.
constexpr double kMp3FrameSeconds = 1152.0 / 44100.0;
// What the MP3 decoder reports of the frames a Xing header counts: their samples but its
// own delay of 529, which it trims.
constexpr double Mp3XingSeconds(int frames)
{
    return (frames * 1152 - 529) / 44100.0;
}

// ---- The table ----

enum class Loader { Texture, Music };
enum class Answer { Refused, Plays, Loads };

using Maker = std::function<std::string(const TempFolder&)>;

Maker File(const char* name, const Bytes& bytes)
{
    return [=](const TempFolder& folder) {
        std::string path = folder.PathOf(name);
        EXPECT_TRUE(test_support::WriteFile(path, bytes));
        return path;
    };
}

Maker Fifo(const char* name)
{
    return [=](const TempFolder& folder) {
        std::string path = folder.PathOf(name);
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
        return path;
    };
}

Maker Existing(const char* path)
{
    return [=](const TempFolder&) { return std::string(path); };
}

// A file of `size` bytes that starts as `start` does, the rest a hole that takes no disk.
Maker Sparse(const char* name, const Bytes& start, uint64_t size)
{
    return [=](const TempFolder& folder) {
        std::string path = File(name, start)(folder);
        EXPECT_EQ(truncate(path.c_str(), off_t(size)), 0);
        return path;
    };
}

struct HostileFile {
    const char* name;
    Loader loader;
    Maker make;
    Answer answer = Answer::Refused;
    std::optional<D3DCOLOR> texel = {};  // every texel of a picture that loads, where known
    double seconds = 0.0;                // the length of a track that plays
};

// A music file that plays, for `seconds`.
HostileFile Plays(const char* name, Maker make, double seconds)
{
    return {name, Loader::Music, std::move(make), Answer::Plays, {}, seconds};
}

std::vector<HostileFile> HostileFiles()
{
    return {
        {"named pipe as an image", Loader::Texture, Fifo("fifo.bmp")},
        {"/dev/zero as an image", Loader::Texture, Existing("/dev/zero")},
        {"image file a byte larger than the largest picture's", Loader::Texture,
         Sparse("huge.bmp", Bmp8192(32, 0, 0, {}), kMaxImageFileSize + 1)},
        {"PNG whose tEXt chunk claims 2 GB", Loader::Texture, File("text.png", PngClaiming("tEXt"))},
        {"PNG whose zTXt chunk claims 2 GB", Loader::Texture, File("ztext.png", PngClaiming("zTXt"))},
        {"PNG whose iTXt chunk claims 2 GB", Loader::Texture, File("itext.png", PngClaiming("iTXt"))},
        {"PNG whose sPLT chunk claims 2 GB", Loader::Texture, File("splt.png", PngClaiming("sPLT"))},
        {"PNG whose pCAL chunk claims 2 GB", Loader::Texture, File("pcal.png", PngClaiming("pCAL"))},
        {"PNG whose sCAL chunk claims 2 GB", Loader::Texture, File("scal.png", PngClaiming("sCAL"))},
        {"BMP of 8192 x 8192 at 32 bits holding one pixel", Loader::Texture,
         File("bare.bmp", Bmp8192(32, 0, 0, {0, 0, 0, 0}))},
        {"run-length BMP of 8192 x 8192 whose runs stop after one", Loader::Texture,
         File("runs.bmp", Bmp8192(8, 1, 2, {255, 1, 0, 0}))},
        {"progressive JPEG of 8192 x 8192 without scan data", Loader::Texture,
         File("progressive.jpg", ClaimingWithoutScanData(GreyJpeg(false)))},
        {"arithmetic-coded JPEG of 8192 x 8192 without scan data, decoded from zeros", Loader::Texture,
         File("arithmetic.jpg", ClaimingWithoutScanData(GreyJpeg(true, false))), Answer::Loads},
        {"progressive JPEG of 190 scans", Loader::Texture, File("scans.jpg", GreyJpeg(false))},
        {"arithmetic-coded progressive JPEG of 190 scans", Loader::Texture,
         File("arithmetic-scans.jpg", GreyJpeg(true))},
        {"1 x 1 PNG whose data runs on for a gibibyte of zeros", Loader::Texture, File("runs-on.png", PngRunningOn()),
         Answer::Loads, 0xFF2080E0},

        {"named pipe as music", Loader::Music, Fifo("fifo.wav")},
        {"/dev/zero as music", Loader::Music, Existing("/dev/zero")},
        {"WAV of no channels", Loader::Music, File("none.wav", Encode(Wav{.channels = 0}))},
        {"WAV of 256 channels, a count kept in a byte", Loader::Music, File("many.wav", Encode(Wav{.channels = 256}))},
        {"WAV of 1 Hz", Loader::Music, File("slow.wav", Encode(Wav{.rate = 1}))},
        {"WAV of 14.7 MHz", Loader::Music, File("fast.wav", Encode(Wav{.channels = 2, .rate = 14724164, .bits = 16}))},
        Plays("WAV whose sampler chunk claims 2^28 loops",
              File("loops.wav", Encode(Wav{.chunks = WavChunk("smpl", 36, {0, 0, 0, 0, 0, 0, 0, 1u << 28, 0})})),
              0.1),
        {"WAV whose list chunk claims 4 GB", Loader::Music,
         File("list.wav", Encode(Wav{.chunks = WavChunk("LIST", 0xFFFFFF00u, {0x4F464E49})}))},
        Plays("WAV whose list chunk holds a title without its zero byte",
              File("title.wav", Encode(Wav{.chunks = test_support::InfoChunk("INAM", {'t', 'i', 't', 'l', 'e'})})),
              0.1),
        Plays("WAV whose ID3 chunk holds a title that claims 16 MB",
              File("id3.wav", Encode(Wav{.chunks = test_support::Chunk("id3 ", LongTitle())})), 0.1),
        Plays("MP3 whose ID3 tag holds a title that claims 16 MB", File("id3.mp3", Mp3WithLongTitle()),
              3 * kMp3FrameSeconds),
        Plays("WAV whose sound data claims more than the file holds",
              File("cut.wav", Encode(Wav{.claimedBeyond = 100000})), 0.1),
        {"AIFF of no channels", Loader::Music, File("none.aiff", Encode(Aiff{.channels = 0}))},
        {"AIFF of 0 Hz", Loader::Music, File("still.aiff", Encode(Aiff{.rate = 0}))},
        {"FLAC of 0 Hz", Loader::Music, File("still.flac", Flac(0, 1, 1))},
        {"FLAC of mono frames whose header claims two channels", Loader::Music, File("mono.flac", Flac(8000, 2, 4))},
        Plays("AIFF followed by 6 bytes of padding", File("padded.aiff", Padded(Encode(Aiff{}), 6)), 0.1),
        Plays("AIFF at the lowest rate played",
              File("low.aiff", Encode(Aiff{.channels = 2, .rate = kLowestRate, .bits = 16})), 0.2),
        {"music file a byte larger than the largest one read", Loader::Music,
         Sparse("huge.wav", Encode(Wav{}), kMaxMusicFileSize + 1)},
        Plays("WAV whose sampler chunk loops without end", File("endless.wav", Encode(Wav{.chunks = EndlessLoop()})),
              0.1),
        Plays("WAV whose sound data claims 4 GB", File("4gb.wav", Encode(Wav{.claimedBeyond = 0xFFFFFFFF - 800})),
              0.1),
        Plays("AIFF whose frame count claims 4 G frames",
              File("4g.aiff", Encode(Aiff{.claimedBeyond = 0xFFFFFFFF - 800})), 0.1),
        Plays("WAV followed by the header of a sound chunk cut short",
              File("data.wav", Encode(Wav{.after = {'d', 'a', 't', 'a', 0xFF, 0xFF, 0xFF}})), 0.1),
        Plays("WAV that ends in an ID3 chunk header cut short",
              File("id3cut.wav", Encode(Wav{.after = {'i', 'd', '3', ' ', 0xFF, 0xFF, 0xFF}})), 0.1),
        Plays("AIFF that ends in an ID3 chunk header cut short",
              File("id3cut.aiff", Encode(Aiff{.after = {'I', 'D', '3', ' ', 0xFF, 0xFF, 0xFF}})), 0.1),
        Plays("WAV whose odd sound data is followed, a byte early, by a format chunk of no channels",
              File("early.wav", FormatOfNoChannelsAByteEarly()), kOddFrames / 8000.0),
        Plays("MP3 whose Xing header claims 4 G frames",
              File("xing4g.mp3", test_support::Mp3WithXing(30, 0xFFFFFFFF)), Mp3XingSeconds(30)),
        Plays("MP3 whose Xing header claims one frame", File("xing1.mp3", test_support::Mp3WithXing(30, 1)),
              Mp3XingSeconds(30)),
        {"chained Ogg Vorbis whose second link claims 1 Hz", Loader::Music,
         File("1hz.ogg", Joined(Vorbis(8000, 1, 8000, 1), Vorbis(8000, 1, 8000, 2, 1)))},
        {"MIDI of 10,000 notes at one tick", Loader::Music, File("chord.mid", Midi({Chord(10000)}))},
        {"MIDI of 10,000 notes a tick apart at a tempo of 1 us a quarter note", Loader::Music,
         File("fast.mid", Midi({NotesAtAFastTempo()}))},
        {"MIDI whose events all fall on its first tick", Loader::Music, File("instant.mid", Midi({SongOfNoLength()}))},
        {"MIDI of no tracks", Loader::Music, File("none.mid", Midi({}))},
        {"MIDI cut short in its last event", Loader::Music, File("cut.mid", CutShort(Midi(), 3))},
    };
}

// Files that real writers make, and that a check could refuse by mistake.
struct LegitimateFile {
    const char* name;
    Bytes bytes;
    double seconds;  // endless for MIDI, whose length the synthesiser does not tell
};

std::vector<LegitimateFile> LegitimateFiles()
{
    const Bytes list = test_support::InfoChunk("INAM", {'t', 'i', 't', 'l', 'e', 0});
    const Bytes id3 = test_support::Chunk("id3 ", test_support::Id3Tag("TIT2", 6, {0, 't', 'i', 't', 'l', 'e'}));
    const Bytes oddList = test_support::Chunk("LIST", {'I', 'N', 'F', 'O', 'I', 'N', 'A', 'M', 1, 0, 0, 0, 'x'});
    const Bytes aiffId3 = test_support::Chunk("ID3 ", test_support::Id3Tag("TIT2", 2, {0, 'x'}), true);
    return {
        {"WAV of odd sound data, its pad byte and a list chunk, as libsndfile writes it",
         Encode(Wav{.frames = kOddFrames, .after = list}), kOddFrames / 8000.0},
        {"WAV of odd sound data, its pad byte and an ID3 chunk, as mutagen writes it",
         Encode(Wav{.frames = kOddFrames, .after = id3}), kOddFrames / 8000.0},
        {"WAV whose list chunk of odd length and its pad byte come before the sound data",
         Encode(Wav{.chunks = oddList}), 0.1},
        {"AIFF of odd sound data, its pad byte and an ID3 chunk", Encode(Aiff{.frames = 801, .after = aiffId3}),
         801 / 8000.0},
        {"chained Ogg Vorbis of 8 kHz mono, then 44.1 kHz stereo",
         Joined(Vorbis(8000, 1, 4000, 1), Vorbis(44100, 2, 22050, 2)), 1.0},
        {"MP3 whose Xing header counts its frames", test_support::Mp3WithXing(30, 30), Mp3XingSeconds(30)},
        {"MIDI of 16 channels set up and a chord of 8 notes on each, at one tick", Midi({SetUpAndChords()}),
         HUGE_VAL},
        {"MIDI of a tempo track and a scale in running status", Midi(TempoAndScale()), HUGE_VAL},
    };
}

// Plays the track once and waits, for a while at most, until it stops by itself.
bool PlaysOnceToItsEnd(MusicTrack& track)
{
    if (!track.Play(0.0, 1)) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (track.Playing() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return !track.Playing();
}

size_t TexelCount(IDirect3DTexture9* texture)
{
    D3DSURFACE_DESC desc;
    EXPECT_EQ(texture->GetLevelDesc(0, &desc), S_OK);
    return size_t(desc.Width) * desc.Height;
}

void ExpectEveryTexel(IDirect3DTexture9* texture, D3DCOLOR texel)
{
    D3DSURFACE_DESC desc;
    ASSERT_EQ(texture->GetLevelDesc(0, &desc), S_OK);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), S_OK);
    size_t others = 0;
    for (UINT y = 0; y < desc.Height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch);
        others += size_t(std::count_if(row, row + desc.Width, [=](uint32_t t) { return t != texel; }));
    }
    texture->UnlockRect(0);
    EXPECT_EQ(others, 0u);
}

// "A few megabytes": what a refusal may take of the heap; a picture that loads may take its
// texels too.
constexpr size_t kFewMegabytes = size_t(4) << 20;

class HostileFilesTest : public DeviceFixture {
protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        // The audio output stays open throughout, so that opening it is not counted.
        const std::string keep = m_folder.PathOf("keep.wav");
        ASSERT_TRUE(test_support::WriteSilentWav(keep, 0.1));
        m_keep = MusicTrack::Load(keep);
        ASSERT_NE(m_keep, nullptr);
    }

    void TearDown() override
    {
        m_keep.reset();
        DeviceFixture::TearDown();
    }

    HRESULT LoadTexture(const std::string& path, IDirect3DTexture9** texture)
    {
        return D3DXCreateTextureFromFileExA(Device(), path.c_str(), D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT,
                                            D3DUSAGE_RENDERTARGET, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT,
                                            D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0xFF000000, nullptr, nullptr, texture);
    }

    TempFolder m_folder;
    std::unique_ptr<MusicTrack> m_keep;
};

TEST_F(HostileFilesTest, AnswerAtOnceInAFewMegabytes)
{
    int marker = 0;
    IDirect3DTexture9* const stale = reinterpret_cast<IDirect3DTexture9*>(&marker);
    for (const HostileFile& file : HostileFiles()) {
        SCOPED_TRACE(file.name);
        const std::string path = file.make(m_folder);
        test_support::HeapWatch heap;
        size_t texels = 0;
        if (file.loader == Loader::Texture) {
            IDirect3DTexture9* texture = stale;
            const bool loads = file.answer == Answer::Loads;
            EXPECT_EQ(LoadTexture(path, &texture), loads ? S_OK : D3DXERR_INVALIDDATA);
            if (loads && texture) {
                texels = TexelCount(texture);
                if (file.texel) ExpectEveryTexel(texture, *file.texel);
                texture->Release();
            } else {
                EXPECT_EQ(texture, nullptr);
            }
        } else {
            std::unique_ptr<MusicTrack> track = MusicTrack::Load(path);
            EXPECT_EQ(track != nullptr, file.answer == Answer::Plays);
            if (track) {
                EXPECT_NEAR(track->Duration(), file.seconds, 1e-3);
            }
        }
        if (test_support::HeapWatch::Counted()) {
            EXPECT_LT(heap.Peak(), kFewMegabytes + texels * sizeof(uint32_t));
        }
    }
}

// The near misses play once, for as long as they say they last (a sampler chunk's loops
// would go on for ever).
TEST_F(HostileFilesTest, TracksThatLoadPlayOnceToTheirEnd)
{
    for (const HostileFile& file : HostileFiles()) {
        if (file.loader != Loader::Music || file.answer != Answer::Plays) continue;
        SCOPED_TRACE(file.name);
        std::unique_ptr<MusicTrack> track = MusicTrack::Load(file.make(m_folder));
        ASSERT_NE(track, nullptr);
        EXPECT_TRUE(PlaysOnceToItsEnd(*track));
    }
}

TEST_F(HostileFilesTest, LegitimateFilesLoadAndPlay)
{
    for (const LegitimateFile& file : LegitimateFiles()) {
        SCOPED_TRACE(file.name);
        const std::string path = m_folder.PathOf("legitimate");
        ASSERT_TRUE(test_support::WriteFile(path, file.bytes));
        std::unique_ptr<MusicTrack> track = MusicTrack::Load(path);
        ASSERT_NE(track, nullptr);
        if (std::isinf(file.seconds)) {
            EXPECT_EQ(track->Duration(), HUGE_VAL);
            EXPECT_TRUE(track->Play(0.0, 1));
            EXPECT_TRUE(track->Playing());
        } else {
            EXPECT_NEAR(track->Duration(), file.seconds, 1e-3);
            EXPECT_TRUE(PlaysOnceToItsEnd(*track));
        }
    }
}

// The file is rewritten after it was read and checked, before the mixer decodes it: the
// track is what was checked.
TEST_F(HostileFilesTest, FileChangedWhileLoadingPlaysAsChecked)
{
    const std::string path = m_folder.PathOf("changing.wav");
    const struct {
        const char* name;
        Bytes bytes;
    } changes[] = {
        {"no channels", Encode(Wav{.channels = 0})},
        {"1 Hz", Encode(Wav{.rate = 1})},
        {"a sampler chunk that loops without end", Encode(Wav{.chunks = EndlessLoop()})},
        {"ten seconds of sound", Encode(Wav{.frames = 80000})},
        {"nothing", {}},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        ASSERT_TRUE(test_support::WriteFile(path, Encode(Wav{})));
        int calls = 0;
        platform_testing::OnMusicChecked([&](const std::string& checked) {
            EXPECT_EQ(checked, path);
            EXPECT_TRUE(test_support::WriteFile(path, change.bytes));
            ++calls;
        });
        std::unique_ptr<MusicTrack> track = MusicTrack::Load(path);
        platform_testing::OnMusicChecked(nullptr);
        EXPECT_EQ(calls, 1);
        ASSERT_NE(track, nullptr);
        EXPECT_NEAR(track->Duration(), 0.1, 1e-3);
        EXPECT_TRUE(PlaysOnceToItsEnd(*track));
    }
}

}  // namespace
}  // namespace platform_test
