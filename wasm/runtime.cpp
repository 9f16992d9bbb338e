// What the engine's C++ runtime would otherwise bring in: messages written through printf to a
// standard error that a page does not have, about 20 KB of the module. Here a failure of the
// runtime, running out of memory included, is a WebAssembly trap, which the page catches and
// reports. (This libc++ is built without exceptions, so there is nothing to throw.)

#include <cstdlib>
#include <new>

void* operator new(std::size_t size)
{
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr) {
        __builtin_trap();
    }
    return memory;
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t /*size*/) noexcept
{
    std::free(memory);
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
