# Puts a real run into the page docs/lesson.html, or checks that the page holds it. The drawing
# program (list_nodes --steps) runs the lesson's statements and writes the page's step data; this
# script fills two blocks of the page: the step data, and the lesson's source as it is in src/.
# Run as: cmake -D<NAME>=<value>... -P lesson_page.cmake
#
#   MODE      write: rewrite the page's two blocks; check: fail, with a diff, where they differ
#   DRAW      the drawing program
#   LAUNCHER  what starts it, "|"-separated (empty: run it directly; else an emulator such as wine)
#   SOURCE    the lesson's source, src/main.cpp
#   LISTING   the program's listing as it writes it, GBK headings and all (tests/expected_listing.txt)
#   PAGE      the page, docs/lesson.html
#   WORK      a scratch folder of this script's own

cmake_minimum_required(VERSION 3.25)

foreach(var MODE DRAW SOURCE LISTING PAGE WORK)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "lesson_page.cmake: ${var} is not set")
    endif()
endforeach()

string(REPLACE "|" ";" launcher "${LAUNCHER}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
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
    file(WRITE "${WORK}/written.txt" "${written}")
    file(WRITE "${WORK}/listing.txt" "${listing}")
    execute_process(COMMAND diff -u --label "the program's listing" --label "the steps wrote"
                            "${WORK}/listing.txt" "${WORK}/written.txt")
    message(FATAL_ERROR "the drawing program's statements did not write the program's listing "
                        "(above): a heading or a print differs from the lesson's")
endif()

file(READ "${SOURCE}" source)
string(REPLACE "\r\n" "\n" source "${source}")
string(FIND "${source}" "</script" at)
if(NOT at EQUAL -1)
    message(FATAL_ERROR "${SOURCE} holds '</script', which would end the page's source block")
endif()

# Replaces what stands between the line OPEN and the line "</script>" with TEXT.
function(fill_block page open text out)
    string(FIND "${page}" "${open}\n" start)
    if(start EQUAL -1)
        message(FATAL_ERROR "${PAGE} has no line '${open}'")
    endif()
    string(LENGTH "${open}\n" length)
    math(EXPR start "${start} + ${length}")
    string(SUBSTRING "${page}" 0 ${start} before)
    string(SUBSTRING "${page}" ${start} -1 after)
    string(FIND "${after}" "</script>" end)
    string(SUBSTRING "${after}" ${end} -1 after)
    set(${out} "${before}${text}${after}" PARENT_SCOPE)
endfunction()

file(READ "${PAGE}" page)
fill_block("${page}" "<script id=\"lesson-source\" type=\"text/plain\">" "${source}" filled)
fill_block("${filled}" "<script id=\"lesson-steps\" type=\"application/json\">" "${steps}" filled)

if(MODE STREQUAL "write")
    if(NOT filled STREQUAL page)
        file(WRITE "${PAGE}" "${filled}")
        message(STATUS "${PAGE}: written from a real run")
    else()
        message(STATUS "${PAGE}: unchanged")
    endif()
elseif(MODE STREQUAL "check")
    if(NOT filled STREQUAL page)
        file(WRITE "${WORK}/lesson.html" "${filled}")
        execute_process(COMMAND diff -u --label "committed: ${PAGE}" --label "drawn by this build"
                                "${PAGE}" "${WORK}/lesson.html")
        message(FATAL_ERROR "the page's source or step data (above, -) is not what this build "
                            "draws (+): the steps did something else to the nodes, or the page is "
                            "out of date (cmake --build build --target docs)")
    endif()
    message(STATUS "the page holds the lesson's source and what this build's run of it does")
else()
    message(FATAL_ERROR "lesson_page.cmake: MODE must be write or check, not ${MODE}")
endif()
