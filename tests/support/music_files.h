// Files for the tests of the music objects: short silent WAV files (8-bit mono PCM at
// 8 kHz), and files that are no music at all.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "tests/support/sample_files.h"

namespace test_support {

inline bool WriteSilentWav(const std::string& path, double seconds)
{
    return WriteFile(path, Encode(Wav{.frames = uint32_t(seconds * 8000)}));
}

inline bool WriteText(const std::string& path, const char* text)
{
    FILE* out = fopen(path.c_str(), "wb");
    if (!out) return false;
    bool written = fputs(text, out) >= 0;
    return fclose(out) == 0 && written;
}

}  // namespace test_support
