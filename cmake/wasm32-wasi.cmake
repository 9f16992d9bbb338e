# WebAssembly, for the page's engine (wasm/): Clang 19 for wasm32-wasi with the libc++ and
# C library that Debian builds for it (packages clang-19, lld-19, libc++-19-dev-wasm32,
# libc++abi-19-dev-wasm32, libclang-rt-19-dev-wasm32 and wasi-libc). The module runs in a
# browser; a test runs it in Node.js, where there is one.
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

# Given an -O option when it links, clang runs wasm-opt after the linker whenever it finds one, so
# the module would depend on what else is installed (clang 19's --no-wasm-opt skips the link
# itself). The link line gets no compile flags, so no -O, and names its linker: cmake/Engine.cmake
# runs wasm-opt itself, and a test links again with no wasm-opt to be found.
find_program(WASM_LD_PROGRAM wasm-ld-19 REQUIRED)
set(CMAKE_CXX_LINK_EXECUTABLE
    "<CMAKE_CXX_COMPILER> --target=${CMAKE_CXX_COMPILER_TARGET} --sysroot=${CMAKE_SYSROOT} -fuse-ld=${WASM_LD_PROGRAM} <CMAKE_CXX_LINK_FLAGS> <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES>")

