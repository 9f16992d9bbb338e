# Runs the built list_demo once as its own process and checks what it did. One case a call;
# tests/CMakeLists.txt holds the table of cases. Run as: cmake -D<NAME>=<value>... -P run_demo.cmake
#
#   DEMO      the program to run
#   LAUNCHER  what starts it, "|"-separated (empty: run it directly; else an emulator such as wine)
#   LINE_END  LF, or CRLF where the platform's text-mode stdout writes CR LF for each line feed
#   GOLDEN    the expected listing, with LF line ends
#   FIXTURES  the folder of "pause" stand-ins
#   WORK      a scratch folder of this case's own
#   PAUSE     recording | failing | none: a stand-in on a PATH of the test's own (POSIX);
#             interpreter: the host's real command interpreter runs "pause"
#   ARGS      command-line arguments, "|"-separated
#   STDOUT    capture | full (/dev/full) | closed
#   EXIT      the expected exit status
#   REASON    with EXIT 1: the reason the write error message must give
#   ENVIRONMENT  inherit (the default) | empty: the program starts with no environment at all
#
# The program runs in WORK, so never in the folder it lies in.

foreach(var DEMO LINE_END GOLDEN WORK PAUSE STDOUT EXIT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "run_demo.cmake: ${var} is not set")
    endif()
endforeach()

include("${CMAKE_CURRENT_LIST_DIR}/show_bytes.cmake")

set(failures "")
# Records a failure and goes on, so one run reports every difference.
function(fail text)
    set(failures "${failures}\n  - ${text}" PARENT_SCOPE)
endfunction()
# Records a failure unless the condition holds. Being a macro, it drops the quotes of its
# condition's words: compare with a variable, never with a literal "". Its text is pasted into the
# macro's body and its escapes read again, so text that holds backslashes (shown bytes, whose "\n"
# would become a line end) goes to fail() directly.
macro(check condition_text)
    if(NOT (${ARGN}))
        fail("${condition_text}")
    endif()
endmacro()

# Bytes as hex, two digits a byte, so that comparisons are exact whatever the bytes are.
function(hex_of_file path out)
    file(READ "${path}" hex HEX)
    set(${out} "${hex}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/empty_path")
file(WRITE "${WORK}/stdin" "")

# The listing as this platform writes it.
file(READ "${GOLDEN}" listing)
if(LINE_END STREQUAL "CRLF")
    string(REPLACE "\n" "\r\n" listing "${listing}")
elseif(NOT LINE_END STREQUAL "LF")
    message(FATAL_ERROR "run_demo.cmake: LINE_END must be LF or CRLF, not ${LINE_END}")
endif()
file(WRITE "${WORK}/expected_listing" "${listing}")
hex_of_file("${WORK}/expected_listing" listing_hex)

# Where "pause" comes from.
set(ENV{PAUSE_LOG} "${WORK}/pause.log")
if(PAUSE STREQUAL "recording" OR PAUSE STREQUAL "failing")
    set(ENV{PATH} "${FIXTURES}/${PAUSE}")
elseif(PAUSE STREQUAL "none")
    set(ENV{PATH} "${WORK}/empty_path")
elseif(NOT PAUSE STREQUAL "interpreter")
    message(FATAL_ERROR "run_demo.cmake: unknown PAUSE ${PAUSE}")
endif()

string(REPLACE "|" ";" launcher "${LAUNCHER}")
string(REPLACE "|" ";" args "${ARGS}")
set(command ${launcher} "${DEMO}" ${args})
if(ENVIRONMENT STREQUAL "empty")
    set(command /usr/bin/env -i ${command})
elseif(DEFINED ENVIRONMENT AND NOT ENVIRONMENT STREQUAL "inherit")
    message(FATAL_ERROR "run_demo.cmake: unknown ENVIRONMENT ${ENVIRONMENT}")
endif()
set(output_file "${WORK}/stdout")
if(STDOUT STREQUAL "full")
    set(output_file /dev/full)
elseif(STDOUT STREQUAL "closed")
    # execute_process always connects stdout, so a shell closes it just before the program starts.
    set(command /bin/sh -c "exec \"$@\" >&-" list_demo ${command})
    set(output_file "${WORK}/stdout_of_shell")
elseif(NOT STDOUT STREQUAL "capture")
    message(FATAL_ERROR "run_demo.cmake: unknown STDOUT ${STDOUT}")
endif()

# Standard input is empty: a real "pause" reads end of input at once and returns.
execute_process(
    COMMAND ${command}
    WORKING_DIRECTORY "${WORK}"
    INPUT_FILE "${WORK}/stdin"
    OUTPUT_FILE "${output_file}"
    ERROR_FILE "${WORK}/stderr"
    RESULT_VARIABLE status
    TIMEOUT 60)

check("exit status is ${EXIT}, got '${status}'" "${status}" STREQUAL "${EXIT}")

if(STDOUT STREQUAL "capture")
    hex_of_file("${WORK}/stdout" stdout_hex)
    string(FIND "${stdout_hex}" "${listing_hex}" listing_at)
    if(NOT listing_at EQUAL 0)
        first_difference("${WORK}/expected_listing" "${WORK}/stdout" difference)
        fail("standard output does not start with the expected listing: ${difference}")
    else()
        string(LENGTH "${listing_hex}" listing_digits)
        math(EXPR listing_bytes "${listing_digits} / 2")
        string(SUBSTRING "${stdout_hex}" ${listing_digits} -1 after_hex)
        show_bytes("${WORK}/stdout" ${listing_bytes} 64 after_shown)
        if(PAUSE STREQUAL "recording")
            # "[pause]" and a line feed
            set(marker_hex "5b70617573655d0a")
            if(NOT after_hex STREQUAL marker_hex)
                fail("not the stand-in's marker, and only it, after the listing, but: ${after_shown}")
            endif()
        elseif(PAUSE STREQUAL "interpreter")
            # The prompt is in the language of the interpreter's locale: Wine's begins "Press any
            # key" in English and 请按任意键 (GBK) in Chinese.
            if(NOT after_hex MATCHES "^(507265737320616e79206b6579|c7ebb0b4c8ced2e2bcfc)")
                fail("not the interpreter's pause prompt after the listing, but: ${after_shown}")
            endif()
        else()
            if(NOT after_hex STREQUAL "")
                fail("not nothing after the listing, but: ${after_shown}")
            endif()
        endif()
    endif()
endif()

if(PAUSE STREQUAL "recording" OR PAUSE STREQUAL "failing")
    set(calls "")
    if(EXISTS "${WORK}/pause.log")
        file(STRINGS "${WORK}/pause.log" calls)
    endif()
    list(LENGTH calls call_count)
    check("\"pause\" is handed over exactly once, got ${call_count} calls" call_count EQUAL 1)
endif()

file(READ "${WORK}/stderr" stderr_text)
if(EXIT EQUAL 0)
    check("no write error is reported; standard error: '${stderr_text}'"
          NOT stderr_text MATCHES "write error")
else()
    set(message "list_demo: write error: ${REASON}\n")
    string(FIND "${stderr_text}" "${message}" message_at)
    check("standard error starts with '${message}'; got '${stderr_text}'" message_at EQUAL 0)
endif()

if(failures)
    message(FATAL_ERROR "list_demo ${PAUSE}/${STDOUT} [${ARGS}] failed:${failures}")
endif()
