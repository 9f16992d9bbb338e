# The page's engine, for the WebAssembly build (cmake/wasm32-wasi.cmake, the engine preset): the
# recorder and the lesson's statements, as the native drawing program runs them, with the engine's
# own front end. docs/lesson.html holds the module, gzip-compressed and in base64 so that the page
# still opens from disk; the test below checks that it is this build's, byte for byte.
add_executable(engine ${LIST_DEMO_ENGINE_SOURCES})
target_include_directories(engine PRIVATE record)
list_demo_warnings(engine)
# A module with no entry point that the page calls into; small, and the same bytes from any folder.
set_target_properties(engine PROPERTIES SUFFIX .wasm)
target_compile_options(engine PRIVATE -Oz -flto "-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=")
target_link_options(engine PRIVATE -Oz -flto -mexec-model=reactor -Wl,--strip-all)

add_test(NAME engine.is_the_one_in_the_page
         COMMAND ${CMAKE_COMMAND} "-DENGINE=$<TARGET_FILE:engine>"
                 "-DPAGE=${PROJECT_SOURCE_DIR}/docs/lesson.html"
                 "-DWORK=${PROJECT_BINARY_DIR}/engine_check"
                 -P ${PROJECT_SOURCE_DIR}/tests/engine_in_page.cmake)
