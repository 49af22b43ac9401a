/*
 * Keeps a tally per thread of the allocation calls made while a counter object is alive on that
 * thread. Each request, whether it comes through operator new or straight from C code, ends in
 * noteAllocation, which adds to the tally only while the thread's flag is set. A counter object
 * sets the flag, remembers where the tally stood and reports the difference. Because flag and
 * tally are thread-local, a counter has to be read and destroyed on the thread that built it.
 */
#include "support/AllocationCounter.h"

#include <cerrno>
#include <cstdlib>
#include <new>

// Every heap allocation of the test process is counted where it reaches malloc: operator new is
// replaced to allocate through malloc, and the malloc family is interposed on glibc's entry
// points. Under AddressSanitizer the sanitizer owns malloc, so its allocation hook counts instead.

namespace
{
thread_local bool counting = false;
// Only ever grows and is never reset, so counters that overlap can each measure from their own
// starting point.
thread_local std::size_t allocations = 0;

inline void noteAllocation() noexcept
{
    if (counting)
        ++allocations;
}
} // namespace

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's hook interface; GCC ships the runtime without its header.
extern "C" int __sanitizer_install_malloc_and_free_hooks (void (*onMalloc) (const volatile void*, std::size_t),
                                                          void (*onFree) (const volatile void*));

namespace
{
void onSanitizerMalloc (const volatile void*, std::size_t) { noteAllocation(); }
void onSanitizerFree (const volatile void*) {}

// Initialised for its side effect: the hooks go in during static initialisation, and nothing reads
// the result.
[[maybe_unused]] const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks (onSanitizerMalloc, onSanitizerFree);
} // namespace
#else
extern "C"
{
// The replacements below forward to these entry points, since calling malloc from within malloc
// would recurse without end.
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);
void* __libc_memalign (std::size_t, std::size_t);

void* malloc (std::size_t size)
{
    noteAllocation();
    return __libc_malloc (size);
}

void* calloc (std::size_t n, std::size_t size)
{
    noteAllocation();
    return __libc_calloc (n, size);
}

void* realloc (void* p, std::size_t size)
{
    // Counts as one allocation whether the block grows, shrinks or stays in place.
    noteAllocation();
    return __libc_realloc (p, size);
}

void* memalign (std::size_t alignment, std::size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

void* aligned_alloc (std::size_t alignment, std::size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** out, std::size_t alignment, std::size_t size)
{
    noteAllocation();
    auto* p = __libc_memalign (alignment, size);
    // The error comes back as the return value, and out is left untouched on failure.
    if (p == nullptr)
        return ENOMEM;
    *out = p;
    return 0;
}
}
#endif

namespace
{
void* allocate (std::size_t size)
{
    // Nothing is noted here, as malloc already does it and a second note would count each new
    // twice. A size of 0 asks for 1 byte, so that a null result can only mean failure.
    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t align)
{
    const auto alignment = static_cast<std::size_t> (align);
    // Rounds up to a whole multiple of the alignment, as aligned_alloc traditionally requires: 20
    // bytes at alignment 16 give (20 + 15) / 16 * 16 = 32.
    const auto rounded = ((size == 0 ? 1 : size) + alignment - 1) / alignment * alignment;
    if (auto* p = std::aligned_alloc (alignment, rounded))
        return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }

namespace qotest
{
// Saving the earlier flag lets counters nest: when an inner one ends, the outer goes on counting,
// and its figure includes the inner one's allocations.
AllocationCounter::AllocationCounter() : startCount (allocations), wasCounting (counting)
{
    counting = true;
}

AllocationCounter::~AllocationCounter()
{
    counting = wasCounting;
}

std::size_t AllocationCounter::getCount() const noexcept
{
    return allocations - startCount;
}
} // namespace qotest
