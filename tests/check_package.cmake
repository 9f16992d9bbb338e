# Packs the build as a release is packed, unpacks the package into a scratch folder and checks it
# as a learner gets it: the files it holds, the shared libraries its program needs, and a run of
# the unpacked program through run_demo.cmake. Run as: cmake -D<NAME>=<value>... -P check_package.cmake
#
#   CPACK     the cpack program
#   CONFIG    the build's CPackConfig.cmake
#   PACKAGE   the file name the package must have
#   TOP       the folder at the top of the package
#   PROGRAM   where the program lies inside that folder
#   OBJDUMP   objdump for the target's binaries
#   IMPORTS   the only shared libraries the program may need, "|"-separated (empty: none)
#   README_OPEN, README_CLOSE  the lines around the listing in the package's README.txt
#   README_ZH_OPEN, README_ZH_CLOSE  the same in its README.zh-CN.txt
#   WORK      a scratch folder of this test's own
#   and, for the run, run_demo.cmake's LAUNCHER, LINE_END, GOLDEN, FIXTURES, PAUSE, ARGS, STDOUT,
#   EXIT and ENVIRONMENT.

cmake_minimum_required(VERSION 3.25)

foreach(var CPACK CONFIG PACKAGE TOP PROGRAM OBJDUMP README_OPEN README_CLOSE README_ZH_OPEN
            README_ZH_CLOSE WORK)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "check_package.cmake: ${var} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
execute_process(
    COMMAND "${CPACK}" --config "${CONFIG}" -B "${WORK}/packages"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE log
    ERROR_VARIABLE log)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cpack failed (${status}):\n${log}")
endif()
if(NOT EXISTS "${WORK}/packages/${PACKAGE}")
    file(GLOB made RELATIVE "${WORK}/packages" "${WORK}/packages/*.*")
    message(FATAL_ERROR "no package named ${PACKAGE}; cpack made: ${made}")
endif()

file(ARCHIVE_EXTRACT INPUT "${WORK}/packages/${PACKAGE}" DESTINATION "${WORK}/unpacked")
file(GLOB_RECURSE unpacked RELATIVE "${WORK}/unpacked" "${WORK}/unpacked/*")
list(SORT unpacked)
set(expected "${TOP}/${PROGRAM}" "${TOP}/README.txt" "${TOP}/README.zh-CN.txt"
             "${TOP}/docs/list_nodes.svg" "${TOP}/docs/lesson.html"
             "${TOP}/docs/lesson-numbers.en.png" "${TOP}/docs/lesson-numbers.zh-CN.png"
             "${TOP}/docs/list_demo-scorm12.zip"
             "${TOP}/src/main.cpp" "${TOP}/src/print_list.cpp" "${TOP}/src/print_list.h")
list(SORT expected)
if(NOT unpacked STREQUAL expected)
    message(FATAL_ERROR "the package holds '${unpacked}', not '${expected}'")
endif()
set(program "${WORK}/unpacked/${TOP}/${PROGRAM}")

# The READMEs as they are handed out: their listings are the program's, and on Windows they are
# for Notepad, with CR LF line ends and a UTF-8 byte-order mark.
set(README_FILE README.txt)
set(README_ZH_FILE README.zh-CN.txt)
foreach(name README README_ZH)
    set(readme_name "${${name}_FILE}")
    set(readme "${WORK}/unpacked/${TOP}/${readme_name}")
    execute_process(
        COMMAND "${CMAKE_COMMAND}" "-DDOC=${readme}" "-DOPEN=${${name}_OPEN}"
                "-DCLOSE=${${name}_CLOSE}" "-DGOLDEN=${GOLDEN}"
                -P "${CMAKE_CURRENT_LIST_DIR}/check_readme_listing.cmake"
        RESULT_VARIABLE status
        OUTPUT_VARIABLE log
        ERROR_VARIABLE log)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the package's ${readme_name}:\n${log}")
    endif()
    # As hex, a space after each byte, since file(READ) as text drops CR.
    file(READ "${readme}" readme_hex HEX)
    string(SUBSTRING "${readme_hex}" 0 6 readme_start)
    string(REGEX REPLACE "(..)" " \\1" readme_hex "${readme_hex}")
    string(REGEX MATCHALL " 0a" line_feeds "${readme_hex}")
    string(REGEX MATCHALL " 0d 0a" crlf_ends "${readme_hex}")
    list(LENGTH line_feeds line_count)
    list(LENGTH crlf_ends crlf_count)
    if(LINE_END STREQUAL "CRLF")
        if(NOT crlf_count EQUAL line_count OR NOT readme_start STREQUAL "efbbbf")
            message(FATAL_ERROR "the package's ${readme_name} should have CR LF line ends and a "
                                "byte-order mark; ${crlf_count} of its ${line_count} lines end in "
                                "CR LF, and it starts with ${readme_start}")
        endif()
    elseif(NOT crlf_count EQUAL 0 OR readme_start STREQUAL "efbbbf")
        message(FATAL_ERROR "the package's ${readme_name} should have LF line ends and no "
                            "byte-order mark; ${crlf_count} lines end in CR LF, and it starts with "
                            "${readme_start}")
    endif()
endforeach()

# The shared libraries the program needs: NEEDED entries of an ELF file, imported DLLs of a PE one.
execute_process(
    COMMAND "${OBJDUMP}" -p "${program}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE headers
    ERROR_VARIABLE headers)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} -p ${program} failed (${status}):\n${headers}")
endif()
string(REGEX MATCHALL "(NEEDED|DLL Name:)[ \t]+[^ \t\r\n]+" entries "${headers}")
set(needed "")
foreach(entry IN LISTS entries)
    string(REGEX REPLACE "^[^ \t]+( Name:)?[ \t]+" "" library "${entry}")
    string(TOLOWER "${library}" library)
    list(APPEND needed "${library}")
endforeach()
string(TOLOWER "${IMPORTS}" allowed)
string(REPLACE "|" ";" allowed "${allowed}")
foreach(library IN LISTS needed)
    if(NOT library IN_LIST allowed)
        message(FATAL_ERROR "the packed program needs ${library}; it may need only '${IMPORTS}' "
                            "(all it needs: ${needed})")
    endif()
endforeach()
message(STATUS "${PACKAGE}: ${unpacked}; the program needs '${needed}'")

# The unpacked program, run from a folder of its own.
set(DEMO "${program}")
set(WORK "${WORK}/run")
include("${CMAKE_CURRENT_LIST_DIR}/run_demo.cmake")
