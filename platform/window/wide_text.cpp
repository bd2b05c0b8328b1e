/*
 * Narrows text character by character; after a failure the characters already converted remain.
 */
#include "platform/window/wide_text.h"

bool NarrowText(const WCHAR* wide, std::string* narrow)
{
    narrow->clear();
    for (; *wide; ++wide) {
        if (*wide < 0 || *wide > 0xFF) return false;
        narrow->push_back(char(static_cast<unsigned char>(*wide)));
    }
    return true;
}
