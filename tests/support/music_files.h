// Files for the tests of the music objects: short silent WAV files (8-bit mono PCM at
// 8 kHz), and files that are no music at all.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace test_support {

inline bool WriteSilentWav(const std::string& path, double seconds)
{
    constexpr uint32_t kRate = 8000;
    const uint32_t samples = uint32_t(seconds * kRate);
    std::vector<uint8_t> file;
    auto text = [&](const char* four) { file.insert(file.end(), four, four + 4); };
    auto put16 = [&](uint32_t value) {
        file.push_back(uint8_t(value));
        file.push_back(uint8_t(value >> 8));
    };
    auto put32 = [&](uint32_t value) {
        put16(value & 0xFFFF);
        put16(value >> 16);
    };
    text("RIFF");
    put32(36 + samples);
    text("WAVE");
    text("fmt ");
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(kRate);
    put32(kRate);  // bytes a second
    put16(1);      // bytes a frame
    put16(8);      // bits a sample
    text("data");
    put32(samples);
    file.insert(file.end(), samples, 0x80);  // silence

    FILE* out = fopen(path.c_str(), "wb");
    if (!out) return false;
    bool written = fwrite(file.data(), 1, file.size(), out) == file.size();
    return fclose(out) == 0 && written;
}

inline bool WriteText(const std::string& path, const char* text)
{
    FILE* out = fopen(path.c_str(), "wb");
    if (!out) return false;
    bool written = fputs(text, out) >= 0;
    return fclose(out) == 0 && written;
}

}  // namespace test_support
