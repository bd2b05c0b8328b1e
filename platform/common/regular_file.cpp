/*
 * Opens a path, confirms that it led to a regular file, and reads by absolute offset, so no read
 * depends on a file position left by an earlier one.
 */
#include "platform/common/regular_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RegularFile::~RegularFile()
{
    Close();
}

bool RegularFile::Open(const char* path)
{
    Close();
    if (!path) return false;
    int descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) return false;
    struct stat status {};
    // The open descriptor is examined, not the path, so the file tested is the file read.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return false;
    }
    // Reads of a regular file never wait, O_NONBLOCK or not.
    m_descriptor = descriptor;
    m_size = uint64_t(status.st_size);
    return true;
}

bool RegularFile::ReadAt(uint64_t offset, void* out, size_t length) const
{
    if (m_descriptor < 0) return false;
    char* to = static_cast<char*>(out);
    // pread may return less than asked: with 100 wanted and 60 got, the next round asks for 40 at
    // offset + 60.
    while (length > 0) {
        ssize_t got = ::pread(m_descriptor, to, length, off_t(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;  // an error, or the file ends early
        to += got;
        offset += uint64_t(got);
        length -= size_t(got);
    }
    return true;
}

void RegularFile::Close()
{
    if (m_descriptor >= 0) ::close(m_descriptor);
    m_descriptor = -1;
    m_size = 0;
}

bool ReadRegularFile(const char* path, uint64_t largest, HeapArray<uint8_t>* bytes)
{
    RegularFile file;
    if (!file.Open(path) || file.Size() > largest) return false;
    // An empty file succeeds with an empty array, as ReadAt then has nothing to loop over.
    return bytes->Allocate(size_t(file.Size())) && file.ReadAt(0, bytes->Data(), bytes->Size());
}
