#include "platform/music_source.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

struct Source {
    std::unique_ptr<RegularFile> file;
    MusicView view;
    uint64_t at = 0;  // from the view's beginning
};

Source* SourceOf(SDL_RWops* stream)
{
    return static_cast<Source*>(stream->hidden.unknown.data1);
}

uint64_t Length(const Source& source)
{
    return source.view.end - source.view.begin;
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
    const uint64_t first = source.view.begin + source.at;
    if (!source.file->ReadAt(first, out, bytes)) return 0;
    // Hidden chunks keep their lengths, under a name that no decoder reads.
    auto* to = static_cast<uint8_t*>(out);
    for (uint64_t name : source.view.hidden)
        for (uint64_t i = 0; i < 4; ++i)
            if (name + i >= first && name + i < first + bytes) to[name + i - first] = uint8_t("JUNK"[i]);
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

SDL_RWops* OpenMusicSource(std::unique_ptr<RegularFile> file, const MusicView& view)
{
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->size = Size;
    stream->seek = Seek;
    stream->read = Read;
    stream->write = Write;
    stream->close = Close;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = new Source{std::move(file), view};
    return stream;
}
