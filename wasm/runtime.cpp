// What the engine's C++ runtime would otherwise bring in: libc's general allocator, its byte loops
// for copying and filling memory, and messages written through printf to a standard error that a
// page does not have. Here a run's memory comes from a static arena that the next run takes back
// whole, and a failure of the runtime, running out of memory included, is a WebAssembly trap,
// which the page catches and reports. (This libc++ is built without exceptions, so there is
// nothing to throw.)

#include "runtime.h"

#include <cstddef>
#include <new>

#if !defined(__wasm_bulk_memory__)
#error "memcpy below must compile to memory.copy (-mbulk-memory), not to a call to itself"
#endif

namespace {

// The largest run within the engine's limits (12 numbers; 40 statements and 64 nodes in a
// learner's program) allocates about half of it in all; wasm/largest_runs.mjs runs such runs.
constexpr std::size_t arena_size = std::size_t{12} << 20U;
constexpr std::size_t alignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

alignas(alignment) unsigned char arena[arena_size];
std::size_t used = 0;

}  // namespace

void arena_reset()
{
    used = 0;
}

void* operator new(std::size_t size)
{
    // What is left is a multiple of the alignment: a smaller size still fits once rounded up, and
    // a huge one cannot wrap round.
    if (size >= arena_size - used) {
        __builtin_trap();
    }
    void* memory = arena + used;
    const std::size_t taken = size == 0 ? 1 : size;  // each block an address of its own
    used += (taken + alignment - 1) & ~(alignment - 1);
    return memory;
}

// Nothing is given back but by arena_reset(). Empty, they leave no code in the destructors that
// call them.
void operator delete(void* /*memory*/) noexcept
{
}
void operator delete(void* /*memory*/, std::size_t /*size*/) noexcept
{
}

extern "C" {
void* memcpy(void* to, const void* from, std::size_t size)
{
    __builtin_memcpy(to, from, size);
    return to;
}

void* memmove(void* to, const void* from, std::size_t size)
{
    __builtin_memmove(to, from, size);
    return to;
}

void* memset(void* to, int byte, std::size_t size)
{
    __builtin_memset(to, byte, size);
    return to;
}
}

namespace std {
inline namespace __2 {
// libc++'s own checks end here.
[[noreturn]] void __libcpp_verbose_abort(const char* /*format*/, ...)
{
    __builtin_trap();
}
}  // namespace __2
}  // namespace std
