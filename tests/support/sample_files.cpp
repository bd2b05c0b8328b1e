/*
 * Builds small image and music files in memory for the tests, as byte vectors that WriteFile can
 * put on disk. Simple formats are assembled by hand from PutLe, PutBe and PutText, the body first,
 * because the sizes in front of it are taken from the finished body. JPEG, PNG and Vorbis go
 * through their own libraries, and RewritePngData then takes a finished PNG apart and packs its
 * pixel data anew. Several builders accept a claimed size, count or rate that goes into a header
 * field without changing the data behind it, so a test can make a file that says something untrue
 * about itself.
 */
#include "tests/support/sample_files.h"

#include <png.h>
#include <stdlib.h>  // free
#include <vorbis/vorbisenc.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace test_support {

// Lowest byte first: 2835 (0x0B13) in 4 bytes gives 13 0B 00 00. Bits above the asked width are
// dropped. The width may be 8 at most, as a larger shift is undefined for a 64-bit value.
void PutLe(Bytes& out, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

// Highest byte first: 18 in 4 bytes gives 00 00 00 12. The same limit of 8 bytes holds.
void PutBe(Bytes& out, uint64_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i) out.push_back(uint8_t(value >> (8 * i)));
}

// The terminating zero is not written, which suits the four-letter marks of the formats below.
void PutText(Bytes& out, const char* text)
{
    out.insert(out.end(), text, text + std::strlen(text));
}

bool WriteFile(const std::string& path, const Bytes& bytes)
{
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    // An empty vector may have a null data pointer, so nothing is passed to fwrite then.
    bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // fclose stands first so that it runs even after a failed write. It also reports errors of
    // buffered bytes that only reach the disk now.
    return std::fclose(out) == 0 && written;
}

// ---- Images ----

Bytes Encode(const Bmp& bmp)
{
    // The header, its masks and the palette are collected first, because the 14 bytes in front of
    // them must tell where the pixels start.
    Bytes header;
    PutLe(header, bmp.headerSize, 4);
    // The 12-byte header stores its sizes in 16 bits and ends after the bit count; the longer ones
    // use 32 bits and carry more fields.
    if (bmp.headerSize == 12) {
        PutLe(header, uint32_t(bmp.width), 2);
        PutLe(header, uint32_t(bmp.height), 2);
        PutLe(header, 1, 2);
        PutLe(header, uint32_t(bmp.bitCount), 2);
    } else {
        PutLe(header, uint32_t(bmp.width), 4);
        PutLe(header, uint32_t(bmp.height), 4);
        PutLe(header, 1, 2);
        PutLe(header, uint32_t(bmp.bitCount), 2);
        PutLe(header, bmp.compression, 4);
        PutLe(header, bmp.pixelData.size(), 4);
        PutLe(header, 2835, 4);
        PutLe(header, 2835, 4);
        PutLe(header, bmp.colorsUsed, 4);
        PutLe(header, 0, 4);
        for (uint32_t mask : bmp.masks) PutLe(header, mask, 4);
        // The fields above make 40 bytes. Three masks make it 52, which the maximum keeps even
        // when headerSize says 40; a headerSize of 108 pads with zeros up to 108.
        header.resize(std::max<size_t>(header.size(), bmp.headerSize), 0);
    }
    // Low byte first turns 0x112233 into 33 22 11, the blue, green, red order of a BMP. The longer
    // headers have a fourth byte in each entry.
    for (uint32_t colour : bmp.palette) PutLe(header, colour, bmp.headerSize == 12 ? 3 : 4);
    Bytes file;
    PutText(file, "BM");
    // The file header takes 2 + 4 + 4 + 4 = 14 bytes. With a 40-byte header, no palette and 16
    // bytes of pixels the file size is 70 and the pixels start at 54.
    PutLe(file, 14 + header.size() + bmp.pixelData.size(), 4);
    PutLe(file, 0, 4);
    PutLe(file, 14 + header.size(), 4);
    file.insert(file.end(), header.begin(), header.end());
    // Copied as they are, so padding the rows to 4 bytes is up to the caller.
    file.insert(file.end(), bmp.pixelData.begin(), bmp.pixelData.end());
    return file;
}

Bytes WriteJpeg(int width, int height, const std::function<uint32_t(int, int)>& colour, const JpegLayout& layout)
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // Must be in place before jpeg_create_compress, which already reports through it. The standard
    // handler prints and ends the process on a fatal error, so the calls below have no failure
    // path.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates one and enlarges it as needed. It belongs to the
    // caller, and destroying the compressor does not free it.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = layout.gray ? 1 : 3;
    info.in_color_space = layout.gray ? JCS_GRAYSCALE : JCS_RGB;
    // Needs the input colour space set above, and overwrites the other settings, so quality,
    // sampling, scans and coding must follow it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    // The defaults store colour at half the resolution in both directions. Equal factors give each
    // pixel its own colour samples.
    for (int c = 0; c < info.num_components; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    if (layout.progressive) jpeg_simple_progression(&info);
    // Comes after the progressive script, so the test's own scans win when both are asked for.
    // libjpeg keeps only the pointer, and the layout must live until the compression is finished.
    if (!layout.scans.empty()) {
        info.scan_info = layout.scans.data();
        info.num_scans = int(layout.scans.size());
    }
    info.arith_code = layout.arithmetic;
    jpeg_start_compress(&info, TRUE);
    // Sized for three bytes a pixel; a grey picture uses only the first third.
    Bytes row(size_t(width) * 3);
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < width; ++x) {
            uint32_t c = colour(x, int(info.next_scanline));
            if (layout.gray) {
                row[x] = uint8_t(c >> 8);
            } else {
                row[3 * x] = uint8_t(c >> 16);
                row[3 * x + 1] = uint8_t(c >> 8);
                row[3 * x + 2] = uint8_t(c);
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // The pointer and the size are final only after jpeg_finish_compress, and the bytes are copied
    // before the buffer is freed.
    Bytes file(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    free(buffer);
    return file;
}

namespace {

// libpng hands over its output in pieces; the pointer it carries is the byte vector given to
// png_set_write_fn.
void AppendPng(png_structp png, png_bytep data, size_t length)
{
    Bytes* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Has nothing to do, but must be passed: in place of a null pointer libpng uses its own flush,
// which takes the output pointer for a FILE.
void NoFlush(png_structp) {}

// Adds chunks that a reader may skip: one text of each kind (tEXt, zTXt and iTXt), a suggested
// palette, the gamma and a time. libpng copies what it is given, so the local arrays may go away
// before the chunks are written.
void SetAncillaryChunks(png_structp png, png_infop info)
{
    char key[] = "Comment", text[] = "made by the test";
    png_text texts[3] = {};
    const int compressions[3] = {PNG_TEXT_COMPRESSION_NONE, PNG_TEXT_COMPRESSION_zTXt, PNG_ITXT_COMPRESSION_NONE};
    for (int i = 0; i < 3; ++i) {
        texts[i].compression = compressions[i];
        texts[i].key = key;
        texts[i].text = text;
    }
    png_set_text(png, info, texts, 3);
    png_sPLT_entry entry = {1, 2, 3, 4, 5};
    char paletteName[] = "suggested";
    png_sPLT_t suggested = {paletteName, 8, &entry, 1};
    png_set_sPLT(png, info, &suggested, 1);
    png_set_gAMA(png, info, 1.0 / 2.2);
    png_time time = {2024, 5, 6, 7, 8, 9};
    png_set_tIME(png, info, &time);
}

}  // namespace

// `samples` gives the values of one pixel, one for each channel and no more, since the copy below
// goes by the number returned.
Bytes WritePng(const PngLayout& layout, const std::function<std::vector<uint32_t>(int, int)>& samples)
{
    Bytes file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &file, AppendPng, NoFlush);
    png_set_IHDR(png, info, png_uint_32(layout.width), png_uint_32(layout.height), layout.bitDepth, layout.colorType,
                 layout.interlace, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Set before png_write_info, which writes the palette ahead of the pixel data.
    if (!layout.palette.empty()) {
        std::vector<png_color> entries;
        for (uint32_t c : layout.palette) entries.push_back({uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
        png_set_PLTE(png, info, entries.data(), int(entries.size()));
    }
    if (layout.ancillary) SetAncillaryChunks(png, info);
    png_write_info(png, info);
    // Lets the rows below hold one sample in each byte even for 1, 2 or 4 bits; libpng packs them
    // while writing.
    if (layout.bitDepth < 8) png_set_packing(png);

    const int channels = png_get_channels(png, info);
    const int bytes = layout.bitDepth == 16 ? 2 : 1;
    std::vector<Bytes> rows(size_t(layout.height), Bytes(size_t(layout.width) * channels * bytes));
    for (int y = 0; y < layout.height; ++y) {
        for (int x = 0; x < layout.width; ++x) {
            std::vector<uint32_t> pixel = samples(x, y);
            // With 16 bits both bytes get the same low 8 bits, so 0xAB becomes 0xABAB, the same
            // brightness on the wider scale.
            for (size_t s = 0; s < pixel.size(); ++s)
                for (int b = 0; b < bytes; ++b) rows[y][(x * channels + s) * bytes + b] = uint8_t(pixel[s]);
        }
    }
    std::vector<png_bytep> pointers;
    for (Bytes& row : rows) pointers.push_back(row.data());
    // Takes pointers to all the rows at once, because an interlaced picture goes over them in
    // several passes.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

namespace {

// The length and the checksum are left out, as PutPngChunk works them out again.
struct PngChunk {
    std::string type;
    Bytes data;
};

std::vector<PngChunk> ReadPngChunks(const Bytes& png)
{
    std::vector<PngChunk> chunks;
    // Starts after the 8-byte signature. A chunk takes 12 bytes besides its data: an IHDR of 13
    // bytes at 8 has its type at 12 and its data at 16, and the next chunk starts at 33. The
    // lengths are taken as they stand, so the input must be a well-formed file.
    for (size_t at = 8; at + 12 <= png.size();) {
        size_t length = 0;
        for (int i = 0; i < 4; ++i) length = length << 8 | png[at + i];
        chunks.push_back({std::string(png.begin() + at + 4, png.begin() + at + 8),
                          Bytes(png.begin() + at + 8, png.begin() + at + 8 + length)});
        at += 12 + length;
    }
    return chunks;
}

void PutPngChunk(Bytes& out, const std::string& type, const Bytes& data)
{
    PutBe(out, data.size(), 4);
    // The checksum covers the type and the data but not the length, so it starts counting here.
    const size_t start = out.size();
    PutText(out, type.c_str());
    out.insert(out.end(), data.begin(), data.end());
    PutBe(out, crc32(0, out.data() + start, uInt(out.size() - start)), 4);
}

Bytes Inflate(const Bytes& stream)
{
    z_stream z{};
    inflateInit(&z);
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = uInt(stream.size());
    Bytes out;
    int status = Z_OK;
    // Runs on while inflate gets further. The end of the stream stops it, and so does input that
    // ends too early, which leaves what was unpacked so far.
    while (status == Z_OK) {
        uint8_t buffer[4096];
        z.next_out = buffer;
        z.avail_out = sizeof buffer;
        status = inflate(&z, Z_NO_FLUSH);
        out.insert(out.end(), buffer, buffer + (sizeof buffer - z.avail_out));
    }
    inflateEnd(&z);
    return out;
}

// What deflate makes of `size` bytes from `data` in one call that ends with `flush`.
Bytes DeflatePiece(z_stream& z, const uint8_t* data, size_t size, int flush)
{
    // Roomy enough for the whole piece and the mark of a flush, since deflate is called only once.
    Bytes out(deflateBound(&z, uLong(size)) + 16);
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = uInt(size);
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    deflate(&z, flush);
    out.resize(out.size() - z.avail_out);
    return out;
}

// `data`, then `zeros` bytes of zeros, as one zlib stream. After a full flush deflate starts
// afresh, so every mebibyte of zeros deflates to the same bytes; the stream's Adler-32 sum
// is worked out for the zeros it never saw (a zero leaves the first sum as it is and adds it
// to the second).
Bytes DeflateRunningOn(const Bytes& data, uint64_t zeros)
{
    constexpr uint64_t kPiece = 1 << 20;
    const Bytes piece(kPiece, 0);
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    Bytes stream = DeflatePiece(z, data.data(), data.size(), Z_FULL_FLUSH);
    // Follows a full flush and ends with one, so it starts on a byte boundary and refers to
    // nothing before it. That is why copies of it can be put one after another.
    const Bytes repeated = DeflatePiece(z, piece.data(), kPiece, Z_FULL_FLUSH);
    for (uint64_t i = 0; i < zeros / kPiece; ++i) stream.insert(stream.end(), repeated.begin(), repeated.end());
    // The zeros that do not fill a piece: for 2.5 MiB two copies were added above and 524288 bytes
    // are left for this call, which also ends the stream.
    Bytes last = DeflatePiece(z, piece.data(), size_t(zeros % kPiece), Z_FINISH);
    deflateEnd(&z);
    // Drops the Adler-32 sum that deflate wrote, as it counts the repeated piece just once. The
    // right one is added below.
    last.resize(last.size() - 4);
    stream.insert(stream.end(), last.begin(), last.end());
    const uint32_t sum = uint32_t(adler32(adler32(0, nullptr, 0), data.data(), uInt(data.size())));
    const uint64_t first = sum & 0xFFFF;
    // Each zero adds the first sum to the second. For the single byte 1 both sums are 2, and three
    // zeros make the second 2 + 3 * 2 = 8. Reducing the count first keeps the product small enough
    // for 64 bits.
    const uint64_t second = ((sum >> 16) + zeros % 65521 * first) % 65521;
    PutBe(stream, second << 16 | first, 4);
    return stream;
}

}  // namespace

// Takes `cut` bytes off the end of the unpacked rows and adds `runOn` zeros, while the other
// chunks keep their contents and their order. The cut must not be larger than the unpacked data.
Bytes RewritePngData(const Bytes& png, size_t cut, uint64_t runOn)
{
    const std::vector<PngChunk> chunks = ReadPngChunks(png);
    // One zlib stream may be spread over several IDAT chunks, so they are joined before unpacking.
    Bytes stream;
    for (const PngChunk& chunk : chunks)
        if (chunk.type == "IDAT") stream.insert(stream.end(), chunk.data.begin(), chunk.data.end());
    Bytes rows = Inflate(stream);
    rows.resize(rows.size() - cut);
    Bytes file(png.begin(), png.begin() + 8);
    bool dataWritten = false;
    for (const PngChunk& chunk : chunks) {
        if (chunk.type != "IDAT") {
            PutPngChunk(file, chunk.type, chunk.data);
        } else if (!dataWritten) {
            // The whole new stream goes where the first IDAT was; the later ones are left out.
            PutPngChunk(file, "IDAT", DeflateRunningOn(rows, runOn));
            dataWritten = true;
        }
    }
    return file;
}

// ---- Music ----

Bytes Encode(const Wav& wav)
{
    // Stereo at 16 bits gives 2 * 16 / 8 = 4 bytes. The minimums keep some sound in the file when
    // a test asks for 0 channels or bits, while the header still shows the 0.
    const uint32_t frameBytes = std::max(1u, wav.channels) * std::max(8u, wav.bits) / 8;
    const uint32_t sound = wav.frames * frameBytes;
    Bytes body;
    PutText(body, "WAVEfmt ");
    PutLe(body, 16, 4);
    PutLe(body, 1, 2);  // PCM
    PutLe(body, wav.channels, 2);
    PutLe(body, wav.rate, 4);
    PutLe(body, wav.rate * frameBytes, 4);
    PutLe(body, frameBytes, 2);
    PutLe(body, wav.bits, 2);
    body.insert(body.end(), wav.chunks.begin(), wav.chunks.end());
    PutText(body, "data");
    // Only this field grows by claimedBeyond: 100 bytes of sound with 50 beyond are announced as
    // 150. The RIFF size below still counts the real bytes.
    PutLe(body, sound + wav.claimedBeyond, 4);
    body.insert(body.end(), sound, wav.bits == 8 ? 0x80 : 0);  // 8-bit samples are unsigned
    // Chunks start at even positions; the extra byte is not counted in the chunk's size.
    if (sound % 2) body.push_back(0);
    body.insert(body.end(), wav.after.begin(), wav.after.end());
    Bytes file;
    PutText(file, "RIFF");
    PutLe(file, body.size(), 4);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// The claimed size is written as given, whatever the number of fields, and no padding is added.
Bytes WavChunk(const char* type, uint32_t claimed, const std::vector<uint32_t>& fields)
{
    Bytes chunk;
    PutText(chunk, type);
    PutLe(chunk, claimed, 4);
    for (uint32_t field : fields) PutLe(chunk, field, 4);
    return chunk;
}

// The size counts the data without the padding byte: 3 bytes of data are announced as 3 and make a
// chunk of 4 + 4 + 3 + 1 = 12. RIFF files store it low byte first, AIFF files high byte first.
Bytes Chunk(const char* name, const Bytes& data, bool bigEndian)
{
    Bytes chunk;
    PutText(chunk, name);
    if (bigEndian)
        PutBe(chunk, data.size(), 4);
    else
        PutLe(chunk, data.size(), 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    if (data.size() % 2) chunk.push_back(0);
    return chunk;
}

Bytes InfoChunk(const char* name, const Bytes& text)
{
    Bytes info;
    PutText(info, "INFO");
    // A chunk inside a chunk: a text of 3 bytes makes a field of 12, and with "INFO" the list's
    // size is 16.
    const Bytes field = Chunk(name, text);
    info.insert(info.end(), field.begin(), field.end());
    return Chunk("LIST", info);
}

Bytes Encode(const Aiff& aiff)
{
    const uint32_t sound = aiff.frames * std::max(1u, aiff.channels) * std::max(8u, aiff.bits) / 8;
    Bytes body;
    PutText(body, "AIFFCOMM");
    // 2 bytes for the channels, 4 for the frames, 2 for the bits and 10 for the rate.
    PutBe(body, 18, 4);
    PutBe(body, aiff.channels, 2);
    // The claim goes into the frame count here, while the size of the SSND chunk below stays true.
    PutBe(body, aiff.frames + aiff.claimedBeyond, 4);
    PutBe(body, aiff.bits, 2);
    // Sign and 15-bit exponent, then a 64-bit mantissa with its integer bit; 0 is all zeros.
    const int exponent = aiff.rate > 0 ? std::ilogb(aiff.rate) : -16383;
    // For 44100 the exponent is 15, stored as 16398 (0x400E), and the mantissa is 44100 shifted up
    // by 48 bits, AC 44 and six zero bytes.
    PutBe(body, uint32_t(exponent + 16383), 2);
    PutBe(body, aiff.rate > 0 ? uint64_t(std::ldexp(aiff.rate, 63 - exponent)) : 0, 8);
    PutText(body, "SSND");
    PutBe(body, 8 + sound, 4);
    PutBe(body, 0, 8);  // offset and block size
    body.insert(body.end(), sound, 0);
    if (sound % 2) body.push_back(0);
    body.insert(body.end(), aiff.after.begin(), aiff.after.end());
    Bytes file;
    PutText(file, "FORM");
    PutBe(file, body.size(), 4);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

namespace {

// FLAC's checksums: CRC-8 (polynomial 0x07) of a frame's header, CRC-16 (0x8005) of the frame.
uint32_t Crc(const Bytes& bytes, size_t from, int bits, uint32_t polynomial)
{
    const uint32_t top = 1u << (bits - 1);
    const uint32_t mask = (1u << bits) - 1;
    uint32_t crc = 0;
    for (size_t i = from; i < bytes.size(); ++i) {
        // The byte enters at the top of the register and the mask drops what is shifted out. With
        // 8 bits and 0x07, the byte 0x01 moves up to 0x80 and the last step leaves 0x07.
        crc ^= uint32_t(bytes[i]) << (bits - 8);
        for (int b = 0; b < 8; ++b) crc = ((crc & top) ? (crc << 1) ^ polynomial : crc << 1) & mask;
    }
    return crc;
}

}  // namespace

Bytes Flac(uint32_t rate, uint32_t channels, int blocks)
{
    constexpr uint32_t kBlock = 4096;
    Bytes file;
    PutText(file, "fLaC");
    PutBe(file, 0x80000000u | 34, 4);  // the last metadata block: stream information, 34 bytes
    PutBe(file, kBlock, 2);            // smallest and largest block
    PutBe(file, kBlock, 2);
    PutBe(file, 0, 3);  // smallest and largest frame: not known
    PutBe(file, 0, 3);
    // The rate, the channels, 16 bits and the frames in the stream; no checksum.
    const uint64_t frames = uint64_t(kBlock) * uint64_t(blocks);
    // From the top: 20 bits of rate, 3 of channels less one, 5 of bits less one and 36 of frames.
    // 44100 Hz, one channel and two blocks give 0A C4 40 F0 00 00 20 00.
    PutBe(file, uint64_t(rate) << 44 | uint64_t(channels - 1) << 41 | uint64_t(15) << 36 | frames, 8);
    file.resize(file.size() + 16, 0);
    // The frame's number is written as one byte, which in FLAC's coding reaches up to 127, so at
    // most 128 blocks fit.
    for (int n = 0; n < blocks; ++n) {
        const size_t frame = file.size();
        // Sync, 4096 frames, the stream's rate, mono, 16 bits, the frame's number.
        file.insert(file.end(), {0xFF, 0xF8, 0xC0, 0x08, uint8_t(n)});
        // Covers the five header bytes only, so it is added before the subframe; the CRC-16 then
        // covers the whole frame, this byte included.
        file.push_back(uint8_t(Crc(file, frame, 8, 0x07)));
        file.insert(file.end(), {0x00, 0x00, 0x00});  // a constant subframe of sample 0
        PutBe(file, Crc(file, frame, 16, 0x8005), 2);
    }
    return file;
}

Bytes MidiEvent(uint32_t delta, const Bytes& message)
{
    Bytes event;
    // Seven bits a byte, highest first, with the top bit set on all but the last: 200 becomes 81
    // 48. Leading empty groups are skipped but inner ones are kept, so 0x4000 becomes 81 80 00.
    // The delta must fit in 28 bits.
    for (int shift = 21; shift > 0; shift -= 7)
        if (delta >> shift) event.push_back(uint8_t(0x80 | (delta >> shift & 0x7F)));
    event.push_back(uint8_t(delta & 0x7F));
    event.insert(event.end(), message.begin(), message.end());
    return event;
}

Bytes Midi(const std::vector<Bytes>& tracks, uint32_t division)
{
    Bytes file;
    PutText(file, "MThd");
    PutBe(file, 6, 4);
    // Format 0 holds a single track, format 1 several that play together.
    PutBe(file, tracks.size() == 1 ? 0 : 1, 2);
    PutBe(file, tracks.size(), 2);
    PutBe(file, division, 2);
    for (const Bytes& events : tracks) {
        // The end-of-track event is added here, so the events passed in must not contain one.
        const Bytes end = MidiEvent(0, {0xFF, 0x2F, 0x00});
        PutText(file, "MTrk");
        PutBe(file, events.size() + end.size(), 4);
        file.insert(file.end(), events.begin(), events.end());
        file.insert(file.end(), end.begin(), end.end());
    }
    return file;
}

// One track with middle C, struck at once and released after 96 ticks.
Bytes Midi()
{
    Bytes note = MidiEvent(0, {0x90, 0x3C, 0x40});
    const Bytes off = MidiEvent(0x60, {0x80, 0x3C, 0x40});
    note.insert(note.end(), off.begin(), off.end());
    return Midi({note});
}

Bytes Mp3(int frames)
{
    Bytes file;
    for (int i = 0; i < frames; ++i) {
        // 144 * 128000 / 44100 is 417.96, and without padding a frame has the whole part, 417
        // bytes. The zeros after the header describe a frame with no sound data, which is silence.
        Bytes frame(417, 0);
        frame[0] = 0xFF;  // sync, MPEG-1, layer III, no checksum
        frame[1] = 0xFB;
        frame[2] = 0x90;  // 128 kbit/s, 44100 Hz, no padding
        frame[3] = 0xC0;  // mono
        file.insert(file.end(), frame.begin(), frame.end());
    }
    return file;
}

// The claimed count is independent of `frames`; the frame that carries it comes on top of them.
Bytes Mp3WithXing(int frames, uint32_t claimed)
{
    Bytes file = Mp3(1);
    // After the header and the 17 bytes of a mono frame's side information: the flags
    // (a frame count only) and the count.
    const size_t xing = 4 + 17;
    // Copied by length, as the flags contain zeros that would end a text early. The count follows
    // at 21 + 8 = 29, high byte first.
    std::memcpy(file.data() + xing, "Xing\0\0\0\1", 8);
    for (int i = 0; i < 4; ++i) file[xing + 8 + i] = uint8_t(claimed >> (24 - 8 * i));
    const Bytes rest = Mp3(frames);
    file.insert(file.end(), rest.begin(), rest.end());
    return file;
}

// The claimed size goes into the frame's own header, while the size of the tag is worked out from
// the real body.
Bytes Id3Tag(const char* frame, uint32_t claimed, const Bytes& content)
{
    Bytes body;
    PutText(body, frame);
    PutBe(body, claimed, 4);
    PutBe(body, 0, 2);  // flags
    body.insert(body.end(), content.begin(), content.end());
    Bytes tag;
    PutText(tag, "ID3");
    tag.insert(tag.end(), {3, 0, 0});  // version 2.3, no flags
    // The tag's size has seven bits in each byte, so that it never looks like an MP3 sync: 200
    // becomes 00 00 01 48.
    for (int shift = 21; shift >= 0; shift -= 7) tag.push_back(uint8_t(body.size() >> shift & 0x7F));
    tag.insert(tag.end(), body.begin(), body.end());
    return tag;
}

namespace {

void AppendPage(const ogg_page& page, Bytes* file)
{
    file->insert(file->end(), page.header, page.header + page.header_len);
    file->insert(file->end(), page.body, page.body + page.body_len);
}

}  // namespace

// Encodes silence. The result is empty when the encoder does not accept the rate and the number of
// channels.
Bytes Vorbis(uint32_t rate, uint32_t channels, uint32_t frames, uint32_t serial, uint32_t claimedRate)
{
    vorbis_info info;
    vorbis_info_init(&info);
    Bytes file;
    if (vorbis_encode_init_vbr(&info, long(channels), long(rate), 0.1f) != 0) {
        vorbis_info_clear(&info);
        return file;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, int(serial));

    ogg_packet headers[3];
    vorbis_analysis_headerout(&dsp, &comment, &headers[0], &headers[1], &headers[2]);
    // The identification packet: type, "vorbis", version, channels, then the rate.
    if (claimedRate != 0)
        for (int i = 0; i < 4; ++i) headers[0].packet[12 + i] = uint8_t(claimedRate >> (8 * i));
    // Taking a packet in copies it, so the claimed rate had to be patched before this. The encoder
    // itself goes on with the real rate.
    for (ogg_packet& header : headers) ogg_stream_packetin(&stream, &header);
    // Flushing closes the page after the headers, as Vorbis wants the sound to begin on a new one.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) AppendPage(page, &file);

    for (uint32_t done = 0;;) {
        // 2500 frames go in as 1024, 1024, 452 and at last 0, which tells the encoder that the
        // sound is over.
        const uint32_t count = std::min<uint32_t>(1024, frames - done);
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, int(count));
            for (uint32_t c = 0; c < channels; ++c) std::fill(buffer[c], buffer[c] + count, 0.0f);
        }
        vorbis_analysis_wrote(&dsp, int(count));  // 0: the end
        done += count;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) AppendPage(page, &file);
            }
        }
        // Leaves only after the blocks were drained once more, because the encoder gives out its
        // last ones only when told of the end.
        if (count == 0) break;
    }
    while (ogg_stream_flush(&stream, &page)) AppendPage(page, &file);

    // Cleared in the reverse order of setting up: the block refers to the encoder's state, and
    // that refers to the info, which goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return file;
}

}  // namespace test_support
