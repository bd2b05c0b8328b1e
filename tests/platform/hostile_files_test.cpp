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
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/d3dx9.h"
#include "platform/image.h"
#include "platform/music_format.h"
#include "platform/music_track.h"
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
using test_support::PutBe;
using test_support::PutText;
using test_support::TempFolder;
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
};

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
        {"WAV whose sampler chunk claims 2^28 loops", Loader::Music,
         File("loops.wav", Encode(Wav{.chunks = WavChunk("smpl", 36, {0, 0, 0, 0, 0, 0, 0, 1u << 28, 0})}))},
        {"WAV whose list chunk claims 4 GB", Loader::Music,
         File("list.wav", Encode(Wav{.chunks = WavChunk("LIST", 0xFFFFFF00u, {0x4F464E49})}))},
        {"WAV whose list chunk holds a title without its zero byte", Loader::Music,
         File("title.wav", Encode(Wav{.chunks = test_support::InfoChunk("INAM", {'t', 'i', 't', 'l', 'e'})})),
         Answer::Plays},
        {"WAV whose ID3 chunk holds a title that claims 16 MB", Loader::Music,
         File("id3.wav", Encode(Wav{.chunks = test_support::Chunk("id3 ", LongTitle())})), Answer::Plays},
        {"MP3 whose ID3 tag holds a title that claims 16 MB", Loader::Music, File("id3.mp3", Mp3WithLongTitle()),
         Answer::Plays},
        {"WAV whose sound data claims more than the file holds", Loader::Music,
         File("cut.wav", Encode(Wav{.claimedBeyond = 100000})), Answer::Plays},
        {"AIFF of no channels", Loader::Music, File("none.aiff", Encode(Aiff{.channels = 0}))},
        {"AIFF of 0 Hz", Loader::Music, File("still.aiff", Encode(Aiff{.rate = 0}))},
        {"FLAC of 0 Hz", Loader::Music, File("still.flac", Flac(0, 1, 1))},
        {"FLAC of mono frames whose header claims two channels", Loader::Music, File("mono.flac", Flac(8000, 2, 4))},
        {"AIFF followed by 6 bytes of padding", Loader::Music, File("padded.aiff", Padded(Encode(Aiff{}), 6)),
         Answer::Plays},
        {"AIFF at the lowest rate played", Loader::Music,
         File("low.aiff", Encode(Aiff{.channels = 2, .rate = kLowestRate, .bits = 16})), Answer::Plays},
    };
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
                EXPECT_TRUE(std::isfinite(track->Duration()));
            }
        }
        if (test_support::HeapWatch::Counted()) {
            EXPECT_LT(heap.Peak(), kFewMegabytes + texels * sizeof(uint32_t));
        }
    }
}

}  // namespace
}  // namespace platform_test
