# Checks that catch what the tests miss, run as CTest tests so that one ctest run gives one verdict.
#   LIST_DEMO_VALGRIND      list_demo under Valgrind's memcheck: any error or leak fails (label memcheck)
#   LIST_DEMO_STATIC_CHECKS clang-format, clang-tidy and cppcheck over src/, tests/ and the code
#                           that records, draws and runs the lesson (record/, native/, wasm/), and
#                           ESLint over the page's script and the Node tests (label lint)
option(LIST_DEMO_VALGRIND "Run list_demo under Valgrind memcheck as a test" OFF)
option(LIST_DEMO_STATIC_CHECKS "Run clang-format, clang-tidy and cppcheck as tests" OFF)

if(LIST_DEMO_VALGRIND)
    find_program(VALGRIND_PROGRAM valgrind REQUIRED)
    add_test(NAME list_demo.memcheck
             COMMAND ${VALGRIND_PROGRAM} --tool=memcheck --error-exitcode=99 --leak-check=full
                     --show-leak-kinds=all --errors-for-leak-kinds=all --track-origins=yes
                     $<TARGET_FILE:list_demo>)
    set_tests_properties(list_demo.memcheck PROPERTIES LABELS memcheck TIMEOUT 300)
endif()

# The C and C++ files that clang-format checks, and that the target `format` formats in place.
file(GLOB sources CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/tests/*.cpp
     ${PROJECT_SOURCE_DIR}/tests/*.h
     ${PROJECT_SOURCE_DIR}/record/*.cpp ${PROJECT_SOURCE_DIR}/record/*.h
     ${PROJECT_SOURCE_DIR}/native/*.cpp ${PROJECT_SOURCE_DIR}/native/*.h
     ${PROJECT_SOURCE_DIR}/wasm/*.cpp)
# The fixtures are formatted like the rest; clang-tidy and cppcheck leave them alone.
file(GLOB fixtures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/fixtures/*.c
     ${PROJECT_SOURCE_DIR}/tests/fixtures/*.cpp)
find_program(CLANG_FORMAT_PROGRAM clang-format)
if(CLANG_FORMAT_PROGRAM)
    add_custom_target(format COMMAND ${CLANG_FORMAT_PROGRAM} -i ${sources} ${fixtures}
                      COMMENT "Formatting the sources that the clang_format test checks" VERBATIM)
endif()

if(LIST_DEMO_STATIC_CHECKS)
    if(NOT CLANG_FORMAT_PROGRAM)
        message(FATAL_ERROR "LIST_DEMO_STATIC_CHECKS needs clang-format")
    endif()
    find_program(CLANG_TIDY_PROGRAM clang-tidy REQUIRED)
    find_program(CPPCHECK_PROGRAM cppcheck REQUIRED)
    if(NOT CMAKE_EXPORT_COMPILE_COMMANDS)
        message(FATAL_ERROR "LIST_DEMO_STATIC_CHECKS needs CMAKE_EXPORT_COMPILE_COMMANDS=ON for clang-tidy")
    endif()

    # cppcheck reads the headers through the files that include them: read alone, a header's
    # struct seems to have members that nothing uses.
    set(cppcheck_sources ${sources})
    list(FILTER cppcheck_sources INCLUDE REGEX "\\.cpp$")
    # The engine is built for WebAssembly only, so this build has no compile command for it.
    set(translation_units ${cppcheck_sources})
    list(FILTER translation_units EXCLUDE REGEX "/wasm/")

    add_test(NAME clang_format
             COMMAND ${CLANG_FORMAT_PROGRAM} --dry-run --Werror ${sources} ${fixtures})
    # One test a folder, so that CTest runs them beside the others: all in one take a core for
    # over a minute.
    set(tidy_tests)
    foreach(folder src record native tests)
        set(folder_units ${translation_units})
        list(FILTER folder_units INCLUDE REGEX "/${folder}/[^/]*$")
        if(folder_units)
            add_test(NAME clang_tidy.${folder}
                     COMMAND ${CLANG_TIDY_PROGRAM} -p ${PROJECT_BINARY_DIR} --quiet
                             --warnings-as-errors=* ${folder_units})
            list(APPEND tidy_tests clang_tidy.${folder})
        endif()
    endforeach()
    # Every translation unit is in one of the folders.
    list(FILTER translation_units EXCLUDE REGEX "/(src|record|native|tests)/[^/]*$")
    if(translation_units)
        message(FATAL_ERROR "clang-tidy checks no folder of ${translation_units}")
    endif()
    # cppcheck takes every iterator into a cleared container for invalid; a list's end() is not,
    # and main's cursor p is one.end() on purpose (print_list overwrites it before reading it), in
    # the lesson and in the drawing program that runs its statements.
    add_test(NAME cppcheck
             COMMAND ${CPPCHECK_PROGRAM} --enable=warning,style,performance,portability
                     --std=c++17 --language=c++ --library=googletest --inline-suppr
                     --suppress=missingIncludeSystem
                     --suppress=invalidContainer:${PROJECT_SOURCE_DIR}/src/main.cpp
                     --suppress=invalidContainer:${PROJECT_SOURCE_DIR}/record/lesson.cpp
                     --error-exitcode=1 --quiet
                     -I ${PROJECT_SOURCE_DIR}/src -I ${PROJECT_SOURCE_DIR}/record
                     ${cppcheck_sources})
    # The page's script and the Node tests, as eslint.config.mjs sets the rules: no warning passes.
    set(eslint ${PROJECT_SOURCE_DIR}/tests/node_modules/eslint/bin/eslint.js)
    if(NOT EXISTS ${eslint})
        message(FATAL_ERROR "LIST_DEMO_STATIC_CHECKS needs ESLint: npm ci --prefix tests")
    endif()
    find_program(NODE_PROGRAM node REQUIRED)
    add_test(NAME eslint
             COMMAND ${NODE_PROGRAM} ${eslint} --max-warnings 0 page tests bench eslint.config.mjs
             WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(clang_format ${tidy_tests} cppcheck eslint PROPERTIES LABELS lint TIMEOUT 300)
    # Started among the first, as the longest of the browser tests are: the lint ends before them.
    set_tests_properties(${tidy_tests} PROPERTIES COST 30)
endif()
