# Puts a real run into the page docs/lesson.html, or checks that the page holds it. The drawing
# program (list_nodes --steps) runs the lesson's statements and writes the page's step data; this
# script fills the page's blocks with it, with the lesson's source as it is in src/, with the whole
# program as one file for a learner to take away, and with the engine that runs the lesson on a
# learner's own numbers (WebAssembly, gzip-compressed, in base64).
# Run as: cmake -D<NAME>=<value>... -P lesson_page.cmake
#
#   MODE      write: rewrite the page's blocks; check: fail, with a diff, where they differ
#   PAGE      the page, docs/lesson.html
#   WORK      a scratch folder of this script's own
# and for the run, its source and the program (all or none):
#   DRAW      the drawing program
#   LAUNCHER  what starts it, "|"-separated (empty: run it directly; else an emulator such as wine)
#   SOURCE    the lesson's source, src/main.cpp
#   PRINTING  the header and source of print_list, "|"-separated
#   LISTING   the program's listing as it writes it, GBK headings and all (tests/expected_listing.txt)
# and for the engine:
#   ENGINE    the engine's module as the WebAssembly build makes it

cmake_minimum_required(VERSION 3.25)

foreach(var MODE PAGE WORK)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "lesson_page.cmake: ${var} is not set")
    endif()
endforeach()
if(NOT MODE MATCHES "^(write|check)$")
    message(FATAL_ERROR "lesson_page.cmake: MODE must be write or check, not ${MODE}")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# What stands between the line OPEN and the next line "</script>": the page before it, the block
# itself and the page after it.
function(split_at_block page open before block after)
    string(FIND "${page}" "${open}\n" start)
    if(start EQUAL -1)
        message(FATAL_ERROR "${PAGE} has no line '${open}'")
    endif()
    string(LENGTH "${open}\n" length)
    math(EXPR start "${start} + ${length}")
    string(SUBSTRING "${page}" 0 ${start} head)
    string(SUBSTRING "${page}" ${start} -1 tail)
    string(FIND "${tail}" "</script>" end)
    string(SUBSTRING "${tail}" 0 ${end} inside)
    string(SUBSTRING "${tail}" ${end} -1 tail)
    set(${before} "${head}" PARENT_SCOPE)
    set(${block} "${inside}" PARENT_SCOPE)
    set(${after} "${tail}" PARENT_SCOPE)
endfunction()

# Replaces the block after the line OPEN with TEXT.
function(fill_block page open text out)
    split_at_block("${page}" "${open}" before block after)
    set(${out} "${before}${text}${after}" PARENT_SCOPE)
endfunction()

# Shows how the text NEW differs from OLD, as a unified diff under the two labels.
function(show_diff old_label old new_label new)
    file(WRITE "${WORK}/old.txt" "${old}")
    file(WRITE "${WORK}/new.txt" "${new}")
    execute_process(COMMAND diff -u --label "${old_label}" --label "${new_label}"
                            "${WORK}/old.txt" "${WORK}/new.txt")
endfunction()

# Fails where TEXT, which must stand in the page as the block after OPEN, is not what it holds.
function(check_block page open text what)
    split_at_block("${page}" "${open}" before block after)
    if(NOT block STREQUAL text)
        show_diff("committed: ${PAGE}" "${block}" "drawn by this build" "${text}")
        message(FATAL_ERROR "the page's ${what} (above, -) is not what this build makes (+): "
                            "the steps did something else to the nodes, or the page is out of "
                            "date (cmake --build build --target docs)")
    endif()
endfunction()

set(source_open "<script id=\"lesson-source\" type=\"text/plain\">")
set(program_open "<script id=\"lesson-program\" type=\"text/plain\">")
set(steps_open "<script id=\"lesson-steps\" type=\"application/json\">")
set(engine_open "<script id=\"engine\" type=\"text/plain\">")

file(READ "${PAGE}" page)
set(filled "${page}")

if(DEFINED DRAW)
    foreach(var SOURCE PRINTING LISTING)
        if(NOT DEFINED ${var})
            message(FATAL_ERROR "lesson_page.cmake: ${var} is not set")
        endif()
    endforeach()
    string(REPLACE "|" ";" launcher "${LAUNCHER}")
    # The program finds each statement in the source, in order, and fails when one is missing,
    # changed or moved.
    execute_process(COMMAND ${launcher} "${DRAW}" --steps
                    WORKING_DIRECTORY "${WORK}"
                    INPUT_FILE "${SOURCE}"
                    OUTPUT_VARIABLE steps
                    ERROR_VARIABLE errors
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the drawing program's steps are not the lesson's (${status}):\n${errors}")
    endif()
    # A Windows program's standard output ends its lines with CR LF.
    string(REPLACE "\r\n" "\n" steps "${steps}")

    # What the last statement has written is the program's whole listing, its headings decoded.
    find_program(ICONV_PROGRAM iconv REQUIRED)
    execute_process(COMMAND "${ICONV_PROGRAM}" -f GBK -t UTF-8 "${LISTING}"
                    OUTPUT_VARIABLE listing RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "iconv could not decode ${LISTING} from GBK")
    endif()
    string(JSON count LENGTH "${steps}" steps)
    math(EXPR last "${count} - 1")
    string(JSON written GET "${steps}" steps ${last} console)
    if(NOT written STREQUAL listing)
        show_diff("the program's listing" "${listing}" "the steps wrote" "${written}")
        message(FATAL_ERROR "the drawing program's statements did not write the program's listing "
                            "(above): a heading or a print differs from the lesson's")
    endif()

    file(READ "${SOURCE}" source)
    string(REPLACE "\r\n" "\n" source "${source}")

    # The program to take away: the lesson's source with print_list's header and source written in
    # where it includes the header, so that one file is the whole program.
    string(REPLACE "|" ";" printing "${PRINTING}")
    list(GET printing 0 header_file)
    list(GET printing 1 printing_file)
    file(READ "${header_file}" header)
    file(READ "${printing_file}" printing_source)
    string(REPLACE "\r\n" "\n" header "${header}")
    string(REPLACE "\r\n" "\n" printing_source "${printing_source}")
    # The header without its include guard, print_list's source without its include of the header.
    string(REGEX REPLACE "#ifndef [A-Z_]+\n#define [A-Z_]+\n\n" "" header "${header}")
    string(REGEX REPLACE "\n*#endif\n$" "\n" header "${header}")
    string(REPLACE "#include \"print_list.h\"\n\n" "" printing_source "${printing_source}")
    set(include_line "#include \"print_list.h\"\n")
    string(FIND "${source}" "${include_line}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${SOURCE} has no line '#include \"print_list.h\"'")
    endif()
    string(REPLACE "${include_line}"
           "// print_list.h and print_list.cpp, written in so that this one file is the program:\n${header}\n${printing_source}"
           program "${source}")

    foreach(text source program)
        string(FIND "${${text}}" "</script" at)
        if(NOT at EQUAL -1)
            message(FATAL_ERROR "the ${text} holds '</script', which would end its block")
        endif()
    endforeach()

    if(MODE STREQUAL "write")
        fill_block("${filled}" "${source_open}" "${source}" filled)
        fill_block("${filled}" "${program_open}" "${program}" filled)
        fill_block("${filled}" "${steps_open}" "${steps}" filled)
    else()
        # Which library recorded the run is the first line; every build must record the same steps.
        split_at_block("${page}" "${steps_open}" before committed after)
        string(JSON committed_library GET "${committed}" library)
        string(JSON library GET "${steps}" library)
        if(NOT library STREQUAL committed_library)
            message(STATUS "this build's run, with ${library}, is compared with the page's, with "
                           "${committed_library}, from the second line on")
            string(FIND "${committed}" "\n" end_of_line)
            string(SUBSTRING "${committed}" 0 ${end_of_line} first_line)
            string(FIND "${steps}" "\n" end_of_line)
            string(SUBSTRING "${steps}" ${end_of_line} -1 rest)
            set(steps "${first_line}${rest}")
        endif()
        check_block("${page}" "${source_open}" "${source}" "source")
        check_block("${page}" "${program_open}" "${program}" "program to take away")
        check_block("${page}" "${steps_open}" "${steps}" "step data")
        message(STATUS "the page holds the lesson's source, the program and what this build's run "
                       "of it does")
    endif()
endif()

if(DEFINED ENGINE)
    find_program(GZIP_PROGRAM gzip REQUIRED)
    find_program(BASE64_PROGRAM base64 REQUIRED)
    if(MODE STREQUAL "write")
        # -n: no name or time in the header, so that the same module always gives the same text.
        execute_process(COMMAND "${GZIP_PROGRAM}" -9 -n -c "${ENGINE}"
                        OUTPUT_FILE "${WORK}/engine.wasm.gz" RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "gzip could not compress ${ENGINE}")
        endif()
        execute_process(COMMAND "${BASE64_PROGRAM}" -w 100 "${WORK}/engine.wasm.gz"
                        OUTPUT_VARIABLE encoded RESULT_VARIABLE status)
        fill_block("${filled}" "${engine_open}" "${encoded}" filled)
    else()
        # The module the page holds, decoded as the page decodes it, must be this build's.
        split_at_block("${page}" "${engine_open}" before encoded after)
        file(WRITE "${WORK}/engine.b64" "${encoded}")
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
            message(FATAL_ERROR "the engine in ${PAGE} (${committed_size} bytes) is not the module "
                                "this build makes, ${ENGINE} (${built_size} bytes): the page is out "
                                "of date (cmake --build build --target docs)")
        endif()
        message(STATUS "the page holds the engine this build makes")
    endif()
endif()

if(MODE STREQUAL "write")
    if(NOT filled STREQUAL page)
        file(WRITE "${PAGE}" "${filled}")
        message(STATUS "${PAGE}: written from a real run")
    else()
        message(STATUS "${PAGE}: unchanged")
    endif()
endif()
