// How much heap memory the process took while a watch lived: the most it held at once
// above what it held when the watch started, in every thread. Counted through the address
// sanitizer's allocation hooks, so only in the sanitized build; elsewhere Counted() is
// false and nothing is counted.
#pragma once

#include <cstddef>

namespace test_support {

class HeapWatch {
public:
    HeapWatch();
    ~HeapWatch();
    HeapWatch(const HeapWatch&) = delete;
    HeapWatch& operator=(const HeapWatch&) = delete;

    static bool Counted();
    size_t Peak() const;
};

}  // namespace test_support
