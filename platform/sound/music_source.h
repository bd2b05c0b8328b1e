// A music file as the mixer reads it: only what CheckMusicFile's view shows of it.
#pragma once

#include <cstdint>

#include "platform/common/heap_array.h"
#include "platform/sound/music_format.h"

struct SDL_RWops;

// An SDL stream over the bytes of a file, read whole, that `view` shows, patched as it
// says; it owns the bytes, and whoever it is handed to closes it. Null when SDL cannot
// make one.
SDL_RWops* OpenMusicSource(HeapArray<uint8_t> bytes, const MusicView& view);
