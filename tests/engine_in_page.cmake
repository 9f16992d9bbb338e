# Checks that the page's engine, unpacked as the page unpacks it, is the module this build makes.
# Run as: cmake -DPAGE=docs/lesson.html -DENGINE=<engine.wasm> -DWORK=<scratch folder> -P ...
cmake_minimum_required(VERSION 3.25)
foreach(var PAGE ENGINE WORK)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "engine_in_page.cmake: ${var} is not set")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(READ "${PAGE}" page)
if(NOT page MATCHES "<script id=\"engine\" type=\"text/plain\"[^>]*>\n([^<]*)</script>")
    message(FATAL_ERROR "${PAGE} has no engine block")
endif()
file(WRITE "${WORK}/engine.b64" "${CMAKE_MATCH_1}")
find_program(GZIP_PROGRAM gzip REQUIRED)
find_program(BASE64_PROGRAM base64 REQUIRED)
execute_process(COMMAND "${BASE64_PROGRAM}" -d "${WORK}/engine.b64"
                COMMAND "${GZIP_PROGRAM}" -d -c
                OUTPUT_FILE "${WORK}/engine.wasm" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the page's engine block is not gzip in base64")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/engine.wasm" "${ENGINE}"
                RESULT_VARIABLE differs)
if(differs)
    file(SIZE "${WORK}/engine.wasm" committed_size)
    file(SIZE "${ENGINE}" built_size)
    message(FATAL_ERROR "the engine in ${PAGE} (${committed_size} bytes) is not the module this "
                        "build makes, ${ENGINE} (${built_size} bytes): the page is out of date "
                        "(cmake --build build --target docs)")
endif()
message(STATUS "the page holds the engine this build makes")
