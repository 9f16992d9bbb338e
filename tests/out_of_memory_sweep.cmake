# Makes each heap allocation of a normal run of list_demo fail in turn, with the failing_malloc
# fixture preloaded, and checks that every run ends well: either as a normal run, or with exit
# status 1, the out-of-memory line, a prefix of the listing and "pause" handed over once. Never a
# signal. Run as: cmake -D<NAME>=<value>... -P out_of_memory_sweep.cmake
#
#   DEMO      the program to run
#   FAULT     the failing_malloc library to preload
#   GOLDEN    the expected listing
#   FIXTURES  the folder of "pause" stand-ins
#   WORK      a scratch folder of this test's own

cmake_minimum_required(VERSION 3.25)

foreach(var DEMO FAULT GOLDEN FIXTURES WORK)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "out_of_memory_sweep.cmake: ${var} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/stdin" "")

file(READ "${GOLDEN}" listing_hex HEX)
file(WRITE "${WORK}/marker" "[pause]\n")
file(READ "${WORK}/marker" marker_hex HEX)
set(out_of_memory_line "list_demo: out of memory")
set(write_error_line "list_demo: write error: No space left on device")

set(ENV{PATH} "${FIXTURES}/recording")
set(ENV{PAUSE_LOG} "${WORK}/pause.log")
set(ENV{LIST_DEMO_ALLOC_COUNT} "${WORK}/count")

# Runs the program once with the fixture preloaded. FAIL_AT 0 makes nothing fail. OUTPUT is
# capture or full (/dev/full). Sets, in the caller: status, stdout_hex, pause_calls and
# reported (the lines that list_demo wrote on standard error, "|"-separated).
function(run_demo fail_at onward output)
    file(REMOVE "${WORK}/pause.log" "${WORK}/count")
    set(ENV{LIST_DEMO_FAIL_AT} "${fail_at}")
    set(ENV{LIST_DEMO_FAIL_ONWARD} "${onward}")
    set(ENV{LD_PRELOAD} "${FAULT}")
    set(output_file "${WORK}/stdout")
    if(output STREQUAL "full")
        set(output_file /dev/full)
    endif()
    execute_process(
        COMMAND "${DEMO}"
        INPUT_FILE "${WORK}/stdin"
        OUTPUT_FILE "${output_file}"
        ERROR_FILE "${WORK}/stderr"
        RESULT_VARIABLE result
        TIMEOUT 60)
    unset(ENV{LD_PRELOAD})

    set(hex "")
    if(output STREQUAL "capture")
        file(READ "${WORK}/stdout" hex HEX)
    endif()
    set(calls "")
    if(EXISTS "${WORK}/pause.log")
        file(STRINGS "${WORK}/pause.log" calls)
    endif()
    list(LENGTH calls call_count)
    # The stand-in's own complaint about /dev/full lands there too: keep list_demo's lines only.
    file(STRINGS "${WORK}/stderr" lines REGEX "^list_demo: ")
    string(REPLACE ";" "|" lines "${lines}")

    set(status "${result}" PARENT_SCOPE)
    set(stdout_hex "${hex}" PARENT_SCOPE)
    set(pause_calls ${call_count} PARENT_SCOPE)
    set(reported "${lines}" PARENT_SCOPE)
endfunction()

# The first run fails nothing and learns how many allocations a normal run makes.
run_demo(0 0 capture)
set(normal "${listing_hex}${marker_hex}")
if(NOT status STREQUAL "0" OR NOT stdout_hex STREQUAL normal OR NOT pause_calls EQUAL 1
   OR NOT reported STREQUAL "")
    message(FATAL_ERROR "with nothing failing, list_demo did not run normally: exit status "
                        "'${status}', ${pause_calls} pause calls, standard error '${reported}'")
endif()
file(STRINGS "${WORK}/count" allocations LIMIT_COUNT 1)
if(NOT allocations GREATER 0)
    message(FATAL_ERROR "the fixture counted '${allocations}' allocations in a normal run: "
                        "it is not counting")
endif()
math(EXPR last "${allocations} + 1")
message(STATUS "A normal run makes ${allocations} allocations; failing each of 1 to ${last}")

set(ran_out 0)
set(both_reported 0)
foreach(onward 0 1)
    if(onward)
        set(which "every allocation from")
    else()
        set(which "only allocation")
    endif()
    foreach(n RANGE 1 ${last})
        set(run "${which} ${n} failing")

        # Standard output captured: a normal run, or out of memory with a prefix of the listing.
        run_demo(${n} ${onward} capture)
        set(problem "")
        if(status STREQUAL "0")
            if(NOT stdout_hex STREQUAL normal OR NOT reported STREQUAL "")
                set(problem "exit status 0, but not the normal listing and a silent standard error")
            endif()
        elseif(status STREQUAL "1")
            math(EXPR ran_out "${ran_out} + 1")
            string(LENGTH "${stdout_hex}" digits)
            string(LENGTH "${marker_hex}" marker_digits)
            math(EXPR printed_digits "${digits} - ${marker_digits}")
            set(printed "")
            set(tail "")
            if(printed_digits GREATER_EQUAL 0)
                string(SUBSTRING "${stdout_hex}" 0 ${printed_digits} printed)
                string(SUBSTRING "${stdout_hex}" ${printed_digits} -1 tail)
            endif()
            string(FIND "${listing_hex}" "${printed}" printed_at)
            if(NOT reported STREQUAL out_of_memory_line)
                set(problem "standard error is not the one line '${out_of_memory_line}'")
            elseif(NOT tail STREQUAL marker_hex OR NOT printed_at EQUAL 0)
                set(problem "standard output is not a prefix of the listing, then the pause")
            endif()
        else()
            set(problem "neither exit status 0 nor 1")
        endif()
        if(problem STREQUAL "" AND NOT pause_calls EQUAL 1)
            set(problem "\"pause\" was handed over ${pause_calls} times, not once")
        endif()
        if(NOT problem STREQUAL "")
            message(FATAL_ERROR "${run}: ${problem}. Exit status '${status}', standard error "
                                "'${reported}', ${pause_calls} pause calls; standard output in "
                                "${WORK}/stdout")
        endif()

        # Standard output on a full device: the write error is reported as well, never instead.
        run_demo(${n} ${onward} full)
        # A write that failed before memory ran out has no reason left to give: errno has changed.
        set(allowed "${write_error_line}" "${out_of_memory_line}"
                    "${write_error_line}|${out_of_memory_line}"
                    "list_demo: write error|${out_of_memory_line}")
        if(NOT status STREQUAL "1" OR NOT reported IN_LIST allowed OR NOT pause_calls EQUAL 1)
            message(FATAL_ERROR "${run}, standard output on /dev/full: want exit status 1, "
                                "list_demo's lines among '${allowed}' and one pause; got "
                                "'${status}', '${reported}' and ${pause_calls} pause calls")
        endif()
        if(reported MATCHES "^list_demo: write error.*[|]${out_of_memory_line}$")
            math(EXPR both_reported "${both_reported} + 1")
        endif()
    endforeach()
endforeach()

# Guards against a sweep that passes because no failure ever reached the program.
if(ran_out EQUAL 0)
    message(FATAL_ERROR "no run ran out of memory: the fixture made no allocation fail")
endif()
if(both_reported EQUAL 0)
    message(FATAL_ERROR "no run on /dev/full reported both the write error and running out")
endif()
message(STATUS "${ran_out} runs ran out of memory and ended well")
