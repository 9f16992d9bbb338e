# The page's engine, for the WebAssembly build (cmake/wasm32-wasi.cmake, the engine preset): the
# recorder and the lesson's statements, as the native drawing program runs them, with the engine's
# own front end. docs/lesson.html holds the module, gzip-compressed and in base64 so that the page
# still opens from disk; the test below checks that it is this build's, byte for byte.
add_library(engine_objects OBJECT ${LIST_DEMO_ENGINE_SOURCES})
target_include_directories(engine_objects PRIVATE record)
list_demo_warnings(engine_objects)
# Small, and the same bytes from any folder. Copies and fills are the bulk memory instructions,
# and a module that never exits registers no destructors of statics, which would take libc's
# allocator in with them.
target_compile_options(engine_objects PRIVATE -Oz -flto "-ffile-prefix-map=${PROJECT_SOURCE_DIR}/="
                                              -mbulk-memory -fno-c++-static-destructors)

# The module as the linker writes it, with no entry point: the page calls into it. The toolchain
# keeps -O off the link line, so clang runs no wasm-opt here. engine_relinked is the same link,
# made only by the test below.
foreach(linked engine_linked engine_relinked)
    add_executable(${linked})
    target_link_libraries(${linked} PRIVATE engine_objects)
    target_link_options(${linked} PRIVATE -mexec-model=reactor -Wl,--strip-debug)
endforeach()
set_target_properties(engine_linked engine_relinked PROPERTIES SUFFIX .wasm)
# The module's name section holds its file's name: the second link writes one of the same name.
set_target_properties(engine_relinked PROPERTIES EXCLUDE_FROM_ALL TRUE OUTPUT_NAME engine_linked
                      RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/relinked")

# Then binaryen's optimizer, always, with these options: it reads the features the compiler used
# from the module and drops that section, the names and the producers from what it writes.
# Another release of it writes other bytes: the page's engine was made by this one.
set(engine_wasm_opt_version 108)
set(engine_wasm_opt_options -Oz --strip-debug --strip-producers --strip-target-features)
find_program(WASM_OPT_PROGRAM wasm-opt DOC "binaryen's optimizer, which makes the engine small")
if(NOT WASM_OPT_PROGRAM)
    message(FATAL_ERROR "The engine is optimised by wasm-opt, and there is none: install "
                        "binaryen (Debian package binaryen).")
endif()
execute_process(COMMAND "${WASM_OPT_PROGRAM}" --version OUTPUT_VARIABLE wasm_opt_version)
if(NOT wasm_opt_version MATCHES "version ${engine_wasm_opt_version}[^0-9]")
    message(WARNING "${WASM_OPT_PROGRAM} says '${wasm_opt_version}': the page's engine was "
                    "optimised by wasm-opt version ${engine_wasm_opt_version} (Debian 12's "
                    "binaryen), and another one makes other bytes, which "
                    "engine.is_the_one_in_the_page reports")
endif()
set(engine "${PROJECT_BINARY_DIR}/engine.wasm")
add_custom_command(OUTPUT "${engine}"
                   COMMAND "${WASM_OPT_PROGRAM}" $<TARGET_FILE:engine_linked>
                           ${engine_wasm_opt_options} -o "${engine}"
                   DEPENDS engine_linked
                   COMMENT "Optimising the engine with wasm-opt ${engine_wasm_opt_options}"
                   VERBATIM)
add_custom_target(engine ALL DEPENDS "${engine}")

add_test(NAME engine.is_the_one_in_the_page
         COMMAND ${CMAKE_COMMAND} "-DENGINE=${engine}"
                 "-DPAGE=${PROJECT_SOURCE_DIR}/docs/lesson.html"
                 "-DWORK=${PROJECT_BINARY_DIR}/engine_check"
                 -P ${PROJECT_SOURCE_DIR}/tests/engine_in_page.cmake)
# The build linked with wasm-opt on PATH. Linked again where clang can find none, the module must
# be the same bytes: nothing ran after the linker but the step above.
add_test(NAME engine.links_the_same_without_wasm_opt
         COMMAND ${CMAKE_COMMAND} "-DBUILD=${PROJECT_BINARY_DIR}"
                 "-DCOMPILER=${CMAKE_CXX_COMPILER}" "-DTARGET=${CMAKE_CXX_COMPILER_TARGET}"
                 "-DLINKED=$<TARGET_FILE:engine_linked>" "-DRELINKED=$<TARGET_FILE:engine_relinked>"
                 "-DWORK=${PROJECT_BINARY_DIR}/engine_relink"
                 -P ${PROJECT_SOURCE_DIR}/tests/engine_links_without_wasm_opt.cmake)
set_tests_properties(engine.links_the_same_without_wasm_opt PROPERTIES
                     SKIP_REGULAR_EXPRESSION "skipped: clang finds no wasm-opt")

# The module run in Node.js, where there is one, on the largest runs it lets through.
find_program(NODE_PROGRAM node DOC "Node.js, which runs the engine in a test")
if(NODE_PROGRAM)
    add_test(NAME engine.runs_the_largest_runs_again_and_again
             COMMAND ${NODE_PROGRAM} ${PROJECT_SOURCE_DIR}/tests/engine_largest_runs.mjs "${engine}")
    # And refuses what is past its limits by itself, whatever the page lets through.
    add_test(NAME engine.refuses_past_its_limits_by_itself
             COMMAND ${NODE_PROGRAM} ${PROJECT_SOURCE_DIR}/tests/engine_limits.mjs "${engine}"
                     ${PROJECT_SOURCE_DIR}/docs/lesson.html)
else()
    message(STATUS "No Node.js (Debian package nodejs): the engine's tests in Node.js are left out")
endif()
