# CI's check that every build says what the READMEs promise: each preset's configured build compiles
# the program as the standard of its row in the table "Compilers and standards" (and as GNU C++
# exactly where the row says so), tests/every_standard.sh built every standard of its row with each
# compiler, that row's standards are the project's list (cmake/Standards.cmake), and the Chinese
# README's table says the same. It reads the builds as configured, so run it after them.
# Not a CTest test: a learner who builds another standard, as the README invites, must still pass.
#
#   cmake -P tests/builds_match_readmes.cmake

cmake_minimum_required(VERSION 3.25)
get_filename_component(top "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
include("${top}/cmake/Standards.cmake")

# Which row of README.md's table (by the start of its first cell) each build stands for.
# "every_standard" is the builds of tests/every_standard.sh, which must cover the whole row.
set(rows
    "default=GCC 12 and Clang 14" "ci=GCC 12 and Clang 14" "clang=GCC 12 and Clang 14"
    "sanitize=GCC 12 and Clang 14" "release=GCC 12 and Clang 14"
    "every_standard=GCC 12 and Clang 14"
    "libcxx=Clang 19 with libc++ 19"
    "linux-arm64=GCC 12 for ARM64 Linux" "release-linux-arm64=GCC 12 for ARM64 Linux"
    "windows=MinGW-w64 GCC 12 for Windows" "release-windows=MinGW-w64 GCC 12 for Windows")
set(every_standard_compilers g++ clang++)
# Presets that build the page's engine, not the program: they have no row.
set(not_the_program engine)

set(failures "")
# Every argument is a piece of one message, as message() takes them; each is kept whole, its
# semicolons too.
function(fail)
    set(text "")
    math(EXPR last "${ARGC} - 1")
    foreach(i RANGE ${last})
        string(APPEND text "${ARGV${i}}")
    endforeach()
    set(failures "${failures}\n  - ${text}" PARENT_SCOPE)
endfunction()

# The table's rows as "first cell|dialect|standards", the standards space-separated and the dialect
# GNU or ISO: read from the start of the second cell, "C++98, 11 and 14" or "GNU C++98 (...)".
function(read_table readme out)
    file(STRINGS "${top}/${readme}" lines ENCODING UTF-8 REGEX "^\\| ")
    set(table "")
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "^\\| ([^|]+) \\| (GNU )?C\\+\\+([0-9]+((, |、| and )[0-9]+)*)")
            continue()  # the header row, or another table
        endif()
        set(first_cell "${CMAKE_MATCH_1}")
        set(dialect ISO)
        if(CMAKE_MATCH_2)
            set(dialect GNU)
        endif()
        string(REGEX MATCHALL "[0-9]+" standards "${CMAKE_MATCH_3}")
        list(JOIN standards " " standards)
        list(APPEND table "${first_cell}|${dialect}|${standards}")
    endforeach()
    set(${out} "${table}" PARENT_SCOPE)
endfunction()
read_table(README.md table)
read_table(README.zh-CN.md zh_table)

# What a configured build compiles a target of the program as: "GNU 98", "ISO 17", or a reason.
function(built_as build target out)
    set(flags_file "${build}/CMakeFiles/${target}.dir/flags.make")
    if(NOT EXISTS "${build}/CMakeCache.txt")
        set(${out} "nothing: ${build} is not configured" PARENT_SCOPE)
        return()
    elseif(NOT EXISTS "${flags_file}")
        set(${out} "nothing known: ${flags_file} is missing (not a Makefile build)"
            PARENT_SCOPE)
        return()
    endif()
    file(STRINGS "${flags_file}" flags REGEX "^CXX_FLAGS = ")
    if(NOT flags MATCHES " -std=(gnu|c)\\+\\+([0-9a-z]+)")
        set(${out} "the compiler's default standard (no -std= option)" PARENT_SCOPE)
        return()
    endif()
    set(dialect ISO)
    if(CMAKE_MATCH_1 STREQUAL "gnu")
        set(dialect GNU)
    endif()
    # Older compilers name a standard before it is published.
    set(standard "${CMAKE_MATCH_2}")
    foreach(alias "0x=11" "1y=14" "1z=17" "2a=20" "2b=23")
        string(REPLACE "=" ";" alias "${alias}")
        list(GET alias 0 draft)
        list(GET alias 1 published)
        if(standard STREQUAL draft)
            set(standard ${published})
        endif()
    endforeach()
    set(${out} "${dialect} ${standard}" PARENT_SCOPE)
endfunction()

# The builds of one row: each must compile both of the program's targets as the expected standard.
function(check_build name build expected)
    foreach(target list_demo list_printing)
        built_as("${build}" ${target} built)
        if(NOT built STREQUAL expected)
            foreach(text built expected)
                string(REGEX REPLACE "^ISO " "C++" ${text}_text "${${text}}")
                string(REGEX REPLACE "^GNU " "GNU C++" ${text}_text "${${text}_text}")
            endforeach()
            fail("${name} builds ${target} as ${built_text}; its README row says ${expected_text}")
        endif()
    endforeach()
    set(failures "${failures}" PARENT_SCOPE)
endfunction()

file(READ "${top}/CMakePresets.json" presets_json)
string(JSON preset_count LENGTH "${presets_json}" configurePresets)
math(EXPR last "${preset_count} - 1")
set(checked "")
foreach(i RANGE ${last})
    string(JSON preset GET "${presets_json}" configurePresets ${i} name)
    string(JSON build GET "${presets_json}" configurePresets ${i} binaryDir)
    string(REPLACE "\${sourceDir}" "${top}" build "${build}")
    if(preset IN_LIST not_the_program)
        continue()
    endif()
    list(APPEND checked ${preset})
    set(row_of_preset ${rows})
    list(FILTER row_of_preset INCLUDE REGEX "^${preset}=")
    if(NOT row_of_preset)
        fail("preset ${preset} has no README row in tests/builds_match_readmes.cmake")
        continue()
    endif()
    string(FIND "${row_of_preset}" "=" at)
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${row_of_preset}" ${at} -1 row_start)
    set(row "")
    foreach(each IN LISTS table)
        string(FIND "${each}" "${row_start}" at)
        if(at EQUAL 0)
            set(row "${each}")
        endif()
    endforeach()
    if(NOT row)
        fail("README.md's table has no row starting '${row_start}' (preset ${preset})")
        continue()
    endif()
    string(REPLACE "|" ";" row "${row}")
    list(GET row 1 dialect)
    list(GET row 2 standards)
    string(REPLACE " " ";" standards "${standards}")
    list(GET standards 0 first)
    check_build("preset ${preset} (${build})" "${build}" "${dialect} ${first}")

    if(preset STREQUAL "default")
        # That row is also the one tests/every_standard.sh builds in full.
        if(NOT standards STREQUAL LIST_DEMO_CXX_STANDARDS)
            fail("README.md's row '${row_start}' lists the standards '${standards}', "
                 "cmake/Standards.cmake '${LIST_DEMO_CXX_STANDARDS}'")
        endif()
        foreach(compiler IN LISTS every_standard_compilers)
            foreach(standard IN LISTS standards)
                check_build("tests/every_standard.sh's ${compiler} build of C++${standard}"
                            "${top}/build-standards/${compiler}-c++${standard}"
                            "${dialect} ${standard}")
            endforeach()
        endforeach()
    endif()
endforeach()

# The Chinese README's table: the same rows in the same order, saying the same standards.
list(LENGTH table count)
list(LENGTH zh_table zh_count)
if(NOT count EQUAL zh_count)
    fail("README.md's table of standards has ${count} rows, README.zh-CN.md's ${zh_count}")
else()
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
        list(GET table ${i} row)
        list(GET zh_table ${i} zh_row)
        string(FIND "${row}" "|" at)
        string(SUBSTRING "${row}" ${at} -1 says)
        string(FIND "${zh_row}" "|" at)
        string(SUBSTRING "${zh_row}" ${at} -1 zh_says)
        if(NOT says STREQUAL zh_says)
            fail("README.zh-CN.md's row '${zh_row}' does not say what README.md's '${row}' says")
        endif()
    endforeach()
endif()

if(failures)
    message(FATAL_ERROR "the builds are not what the READMEs say:${failures}")
endif()
list(JOIN checked ", " checked)
list(JOIN LIST_DEMO_CXX_STANDARDS ", " standards)
list(JOIN every_standard_compilers " and " compilers)
message(STATUS "every build is what the READMEs say: the presets ${checked}, and "
               "tests/every_standard.sh's builds of C++${standards} with ${compilers}")
