// SDL's audio output and the SDL2_mixer mixer on it: opened by the first user, closed
// after the last one lets go.
#pragma once

#include <cstdint>

namespace audio_output {

// Opens the output on first use. False when it cannot be opened; nothing is held then.
bool Acquire();
void Release();

// Output frames mixed while music was playing, since the output opened.
uint64_t MusicFrames();
// Output frames a second.
int Frequency();

}  // namespace audio_output
