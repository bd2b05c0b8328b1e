// A music file as the mixer reads it: only what CheckMusicFile's view shows of it.
#pragma once

#include <memory>

#include "platform/music_format.h"
#include "platform/regular_file.h"

struct SDL_RWops;

// An SDL stream over the bytes of `file` that `view` shows; it owns the file, and whoever
// it is handed to closes it. Null, and the file closed, when SDL cannot make one.
SDL_RWops* OpenMusicSource(std::unique_ptr<RegularFile> file, const MusicView& view);
