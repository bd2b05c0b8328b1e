// An array on the heap whose allocation reports failure. Buffers sized from what a file
// claims use it: std::vector would throw when memory is short, which in code built
// without exceptions ends the process.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

template <class T>
class HeapArray {
public:
    HeapArray() = default;
    HeapArray(HeapArray&& other) noexcept
        : m_items(std::move(other.m_items)), m_size(std::exchange(other.m_size, 0))
    {
    }
    HeapArray& operator=(HeapArray&& other) noexcept
    {
        m_items = std::move(other.m_items);
        m_size = std::exchange(other.m_size, 0);
        return *this;
    }

    // `count` items, left uninitialised. False, and the array empty, when memory is short.
    bool Allocate(size_t count)
    {
        m_items.reset(new (std::nothrow) T[count]);
        m_size = m_items ? count : 0;
        return m_items != nullptr;
    }

    size_t Size() const { return m_size; }
    T* Data() { return m_items.get(); }
    const T* Data() const { return m_items.get(); }
    T& operator[](size_t i) { return m_items[i]; }
    const T& operator[](size_t i) const { return m_items[i]; }
    T* begin() { return Data(); }
    T* end() { return Data() + m_size; }

private:
    std::unique_ptr<T[]> m_items;
    size_t m_size = 0;
};
