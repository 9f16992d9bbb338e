# Runs the drawing program and checks that what it writes is the committed Graphviz source of the
# picture: the picture then shows what this build's standard library really does with the nodes.
# Run as: cmake -D<NAME>=<value>... -P check_picture.cmake
#
#   DRAW      the drawing program
#   LAUNCHER  what starts it, "|"-separated (empty: run it directly; else an emulator such as wine)
#   EXPECTED  the committed Graphviz source, docs/list_nodes.dot
#   WORK      a scratch folder of this test's own

cmake_minimum_required(VERSION 3.25)

foreach(var DRAW EXPECTED WORK)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "check_picture.cmake: ${var} is not set")
    endif()
endforeach()

string(REPLACE "|" ";" launcher "${LAUNCHER}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND ${launcher} "${DRAW}"
                WORKING_DIRECTORY "${WORK}"
                OUTPUT_VARIABLE drawn
                ERROR_VARIABLE errors
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the drawing program failed (${status}):\n${errors}")
endif()
# A Windows program's standard output ends its lines with CR LF.
string(REPLACE "\r\n" "\n" drawn "${drawn}")
file(WRITE "${WORK}/drawn.dot" "${drawn}")

file(READ "${EXPECTED}" expected)
if(NOT drawn STREQUAL expected)
    # diff writes to this script's own output, so that its lines reach the test log as they are.
    execute_process(COMMAND diff -u --label "committed: ${EXPECTED}" --label "drawn by this build"
                            "${EXPECTED}" "${WORK}/drawn.dot")
    message(FATAL_ERROR "the picture's source (above, -) is not what this build draws (+): the "
                        "steps did something else to the nodes, or the source is out of date "
                        "(cmake --build build --target docs)")
endif()
message(STATUS "the picture's source is what this build draws")
