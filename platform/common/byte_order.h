// Unsigned numbers of 1 to 4 bytes as files store them, least or most significant first.
#pragma once

#include <cstdint>

inline uint32_t ReadLe(const uint8_t* p, int bytes)
{
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

inline uint32_t ReadBe(const uint8_t* p, int bytes)
{
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
    return value;
}
