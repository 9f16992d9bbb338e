# Links the engine again with a PATH on which clang finds no wasm-opt, and fails unless that gives
# the very module the build linked: then nothing but the linker made it, whatever is installed.
# Run as: cmake -D<NAME>=<value>... -P links_without_wasm_opt.cmake
#
#   BUILD      the engine's build folder
#   COMPILER   the compiler that links it
#   TARGET     its target, wasm32-wasi
#   LINKED     the module the build linked
#   RELINKED   where the target engine_relinked, the same link, writes its module
#   WORK       a scratch folder of this script's own

cmake_minimum_required(VERSION 3.25)

foreach(var BUILD COMPILER TARGET LINKED RELINKED WORK)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "links_without_wasm_opt.cmake: ${var} is not set")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
# The PATH of the second link: an empty folder. The toolchain names the linker, and the build
# tool and every command it runs are named by their full paths.
file(MAKE_DIRECTORY "${WORK}/empty")

# clang looks for wasm-opt as for any program of its own; it prints the bare name when it finds none.
function(wasm_opt_found_by_clang path out)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env "PATH=${path}"
                            "${COMPILER}" --target=${TARGET} -print-prog-name=wasm-opt
                    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

wasm_opt_found_by_clang("$ENV{PATH}" with_path)
if(NOT IS_ABSOLUTE "${with_path}")
    message("skipped: clang finds no wasm-opt on this PATH either, so there is nothing to compare")
    return()
endif()
wasm_opt_found_by_clang("${WORK}/empty" without)
if(IS_ABSOLUTE "${without}")
    message(FATAL_ERROR "clang finds ${without} even with PATH=${WORK}/empty")
endif()

file(REMOVE "${RELINKED}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env "PATH=${WORK}/empty"
                        ${CMAKE_COMMAND} --build "${BUILD}" --target engine_relinked
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "linking the engine again with PATH=${WORK}/empty failed (${status})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${LINKED}" "${RELINKED}"
                RESULT_VARIABLE differs)
file(SIZE "${LINKED}" linked_size)
file(SIZE "${RELINKED}" relinked_size)
if(differs)
    message(FATAL_ERROR "the build linked ${LINKED} (${linked_size} bytes) with ${with_path} on "
                        "PATH; with none, the same link makes ${RELINKED} (${relinked_size} "
                        "bytes): clang ran wasm-opt after the linker (is there an -O option on "
                        "the link line?)")
endif()
message(STATUS "with ${with_path} on PATH and without, the link makes the same ${linked_size} "
               "bytes")
