# WebAssembly, for the page's engine (wasm/): Clang 19 for wasm32-wasi with the libc++ and
# C library that Debian builds for it (packages clang-19, lld-19, libc++-19-dev-wasm32,
# libc++abi-19-dev-wasm32, libclang-rt-19-dev-wasm32 and wasi-libc). The module runs in a
# browser, not here, so there is no emulator and no test runs it.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

set(CMAKE_C_COMPILER clang-19)
set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_SYSROOT /usr)
set(CMAKE_EXECUTABLE_SUFFIX .wasm)
# The host's libc++ headers in /usr/include/c++/v1 would come first and do not fit this target.
# This libc++ is built without exceptions, and the engine needs no type information.
set(CMAKE_CXX_FLAGS_INIT
    "-nostdinc++ -isystem /usr/include/wasm32-wasi/c++/v1 -fno-exceptions -fno-rtti")
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
