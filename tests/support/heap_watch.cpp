/*
 * Keeps a running balance of heap bytes and its highest value, fed by the address sanitizer's
 * hooks. The counters belong to the process, so watches must not overlap: a new one resets them,
 * and destroying one stops the counting.
 */
#include "tests/support/heap_watch.h"

#include <atomic>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define ZELK_HEAP_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELK_HEAP_HOOKS 1
#endif
#endif

#ifdef ZELK_HEAP_HOOKS
// The sanitizer runtime's own interface (gcc ships no header for it).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*onAllocate)(const volatile void*, size_t),
                                              void (*onFree)(const volatile void*));
int __sanitizer_get_ownership(const volatile void* block);
size_t __sanitizer_get_allocated_size(const volatile void* block);
}
#endif

namespace test_support {
namespace {

std::atomic<bool> g_watching{false};
std::atomic<int64_t> g_held{0};
std::atomic<int64_t> g_peak{0};

#ifdef ZELK_HEAP_HOOKS
// Called inside malloc and free: no allocation here.
void OnAllocate(const volatile void*, size_t size)
{
    if (!g_watching) return;
    int64_t held = g_held += int64_t(size);
    int64_t peak = g_peak;
    // A failed exchange reloads peak, so the loop ends once the stored peak is at least held, and
    // no thread can lower it.
    while (held > peak && !g_peak.compare_exchange_weak(peak, held)) {
    }
}

void OnFree(const volatile void* block)
{
    if (!g_watching || !block || !__sanitizer_get_ownership(block)) return;
    // Blocks taken before the watch are subtracted too, so the signed balance may fall below zero.
    g_held -= int64_t(__sanitizer_get_allocated_size(block));
}

bool InstallHooks()
{
    return __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnFree) != 0;
}
#else
bool InstallHooks()
{
    return false;
}
#endif

}  // namespace

HeapWatch::HeapWatch()
{
    g_held = 0;
    g_peak = 0;
    // Counting starts only after both counters are zero.
    g_watching = Counted();
}

HeapWatch::~HeapWatch()
{
    g_watching = false;
}

bool HeapWatch::Counted()
{
    // The static installs the hooks once per process; afterwards g_watching alone switches the
    // counting.
    static const bool installed = InstallHooks();
    return installed;
}

size_t HeapWatch::Peak() const
{
    return size_t(g_peak.load());
}

}  // namespace test_support
