#include "platform/sound/music_source.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

struct Source {
    HeapArray<uint8_t> bytes;
    uint64_t begin = 0;
    uint64_t end = 0;
    uint64_t at = 0;  // from the beginning
};

Source* SourceOf(SDL_RWops* stream)
{
    return static_cast<Source*>(stream->hidden.unknown.data1);
}

uint64_t Length(const Source& source)
{
    return source.end - source.begin;
}

Sint64 SDLCALL Size(SDL_RWops* stream)
{
    return Sint64(Length(*SourceOf(stream)));
}

// As for a file, a position past the end may be sought; reads there give nothing.
Sint64 SDLCALL Seek(SDL_RWops* stream, Sint64 offset, int whence)
{
    Source& source = *SourceOf(stream);
    Sint64 from = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(source.at) : Sint64(Length(source));
    if (offset < -from) return SDL_SetError("seek before the start of the music");
    source.at = uint64_t(from + offset);
    return Sint64(source.at);
}

// As stdio does, what is there of an object cut short by the end is read all the same: the
// decoders find the end by the position reaching it.
size_t SDLCALL Read(SDL_RWops* stream, void* out, size_t size, size_t count)
{
    Source& source = *SourceOf(stream);
    if (size == 0 || source.at >= Length(source)) return 0;
    const uint64_t left = Length(source) - source.at;
    const size_t bytes = size_t(std::min<uint64_t>(std::min<uint64_t>(count, left / size + 1) * size, left));
    std::memcpy(out, source.bytes.Data() + source.begin + source.at, bytes);
    source.at += bytes;
    return bytes / size;
}

size_t SDLCALL Write(SDL_RWops*, const void*, size_t, size_t)
{
    SDL_SetError("music is read only");
    return 0;
}

int SDLCALL Close(SDL_RWops* stream)
{
    delete SourceOf(stream);
    SDL_FreeRW(stream);
    return 0;
}

}  // namespace

SDL_RWops* OpenMusicSource(HeapArray<uint8_t> bytes, const MusicView& view)
{
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    for (const MusicPatch& patch : view.patches) std::memcpy(bytes.Data() + patch.at, patch.bytes, 4);
    stream->size = Size;
    stream->seek = Seek;
    stream->read = Read;
    stream->write = Write;
    stream->close = Close;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = new Source{std::move(bytes), view.begin, view.end};
    return stream;
}
