// Files the platform reads on the game's behalf (images, music), opened only when they are
// regular files. The open never blocks: a named pipe would otherwise wait for a writer for
// ever, and a device such as /dev/zero has no end to read to.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/common/heap_array.h"

class RegularFile {
public:
    RegularFile() = default;
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // False when the file is missing, cannot be read, or is not a regular file (a folder, a
    // pipe, a device, a socket); the object then holds nothing.
    bool Open(const char* path);

    bool IsOpen() const { return m_descriptor >= 0; }
    // Bytes in the file when it was opened.
    uint64_t Size() const { return m_size; }

    // Reads exactly `length` bytes from `offset`; false when the file holds fewer there or
    // the read fails.
    bool ReadAt(uint64_t offset, void* out, size_t length) const;

private:
    void Close();

    int m_descriptor = -1;
    uint64_t m_size = 0;
};

// The whole of a regular file of at most `largest` bytes, read once. False when it cannot
// be opened or read, is larger, or memory is short; a larger file is not read at all.
bool ReadRegularFile(const char* path, uint64_t largest, HeapArray<uint8_t>* bytes);
