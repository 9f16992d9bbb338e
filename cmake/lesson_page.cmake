# Assembles the page docs/lesson.html from its sources and a real run, or checks that the committed
# page is exactly what that gives. The pieces, in the order they stand in the template
# page/lesson.html, where each {{name}} is replaced:
#
#   style     page/style.css, minified by esbuild
#   data      plain text, read at once as the page is parsed, four pieces, each after the first
#             following a record separator (ASCII 30):
#               source    the lesson's source, src/main.cpp as it is
#               printing  print_list.h and print_list.cpp, for the program to take away
#               steps     the step data of the lesson's run: list_nodes --steps, which runs the
#                         lesson's statements and finds each in src/main.cpp
#               facts     what the C++ says of a learner's statements: list_nodes --facts
#   engine    the engine's module, gzip-compressed and in base64, with a digest of the sources it
#             is built from in engine-sources
#   first     page/first.js and the modules it imports, bundled and minified by esbuild as a classic
#             script: it draws the first step while the rest of the page is still being parsed
#   script    page/main.js and the modules it imports, bundled and minified by esbuild
#
# Run as: cmake -D<NAME>=<value>... -P lesson_page.cmake
#
#   MODE      write: write the page; check: fail, naming the source to edit, where it differs
#   PAGE      the page, docs/lesson.html
#   PAGE_SOURCES  the folder of the template, the style and the script's modules (page/)
#   WORK      a scratch folder of this script's own
#   DRAW      the drawing program; LAUNCHER what starts it, "|"-separated (empty: run it directly;
#             else an emulator such as wine)
#   SOURCE    src/main.cpp; PRINTING print_list's header and source, "|"-separated
#   LISTING   the program's listing as it writes it, GBK headings and all (tests/expected_listing.txt)
#   ENGINE_SOURCES  the files the engine is built from, "|"-separated
#   ENGINE    the engine's module as the WebAssembly build makes it; without it the committed
#             page's engine is kept, as long as it was built from the sources as they are now
#   ESBUILD   esbuild, from the lock file's packages; without it the committed page's style and
#             script are kept, and only the rest is checked or written

cmake_minimum_required(VERSION 3.25)

foreach(var MODE PAGE PAGE_SOURCES WORK DRAW SOURCE PRINTING LISTING ENGINE_SOURCES)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "lesson_page.cmake: ${var} is not set")
    endif()
endforeach()
if(NOT MODE MATCHES "^(write|check)$")
    message(FATAL_ERROR "lesson_page.cmake: MODE must be write or check, not ${MODE}")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

set(rebuild "cmake --build build --target page (or docs, which builds the engine and the picture too)")
if(EXISTS "${PAGE}")
    file(READ "${PAGE}" committed)
else()
    set(committed "")
endif()

# What stands in the committed page between OPEN and CLOSE, or fails naming WHAT.
function(committed_between open close what out)
    string(FIND "${committed}" "${open}" start)
    if(start EQUAL -1)
        message(FATAL_ERROR "${PAGE} has no ${what} to keep: ${rebuild} with the tools it needs")
    endif()
    string(LENGTH "${open}" length)
    math(EXPR start "${start} + ${length}")
    string(SUBSTRING "${committed}" ${start} -1 tail)
    string(FIND "${tail}" "${close}" end)
    string(SUBSTRING "${tail}" 0 ${end} inside)
    set(${out} "${inside}" PARENT_SCOPE)
endfunction()

# Shows how the text NEW differs from OLD, as a unified diff under the two labels.
function(show_diff old_label old new_label new)
    file(WRITE "${WORK}/old.txt" "${old}")
    file(WRITE "${WORK}/new.txt" "${new}")
    execute_process(COMMAND diff -u --label "${old_label}" --label "${new_label}"
                            "${WORK}/old.txt" "${WORK}/new.txt")
endfunction()

# Runs a program; its standard output goes to OUT, and a failure stops the script with WHY.
function(run_for out why)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${WORK}" OUTPUT_VARIABLE output
                    ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${why} (${status}):\n${errors}")
    endif()
    # A Windows program's standard output ends its lines with CR LF.
    string(REPLACE "\r\n" "\n" output "${output}")
    set(${out} "${output}" PARENT_SCOPE)
endfunction()

string(REPLACE "|" ";" launcher "${LAUNCHER}")

# The run: the drawing program finds each statement in the source, in order, and fails when one
# is missing, changed or moved.
execute_process(COMMAND ${launcher} "${DRAW}" --steps WORKING_DIRECTORY "${WORK}"
                INPUT_FILE "${SOURCE}" OUTPUT_VARIABLE steps ERROR_VARIABLE errors
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the drawing program's steps are not the lesson's (${status}):\n${errors}")
endif()
string(REPLACE "\r\n" "\n" steps "${steps}")
run_for(facts "the drawing program could not write the facts" ${launcher} "${DRAW}" --facts)

# What the last statement has written is the program's whole listing, its headings decoded.
find_program(ICONV_PROGRAM iconv REQUIRED)
run_for(listing "iconv could not decode ${LISTING} from GBK" "${ICONV_PROGRAM}" -f GBK -t UTF-8
        "${LISTING}")
string(JSON count LENGTH "${steps}" steps)
math(EXPR last "${count} - 1")
set(written "")
foreach(step RANGE ${last})
    string(JSON wrote GET "${steps}" steps ${step} 3)
    string(APPEND written "${wrote}")
endforeach()
if(NOT written STREQUAL listing)
    show_diff("the program's listing" "${listing}" "the steps wrote" "${written}")
    message(FATAL_ERROR "the drawing program's statements did not write the program's listing "
                        "(above): a heading or a print differs from the lesson's")
endif()

# The page's data block, in which the lesson's source, print_list's, the step data and the facts
# stand in that order, each after a record separator (ASCII 30), as plain text.
string(ASCII 30 separator)
set(data_pieces source printing steps facts)
# The committed page's data: each piece into committed_<piece>, empty if there is none.
function(committed_data)
    foreach(piece IN LISTS data_pieces)
        set(committed_${piece} "" PARENT_SCOPE)
    endforeach()
    set(open "<script id=\"lesson-data\" type=\"text/plain\">\n")
    string(FIND "${committed}" "${open}" start)
    if(start EQUAL -1)
        return()
    endif()
    string(LENGTH "${open}" length)
    math(EXPR start "${start} + ${length}")
    string(SUBSTRING "${committed}" ${start} -1 text)
    string(FIND "${text}" "</script>" end)
    string(SUBSTRING "${text}" 0 ${end} text)
    foreach(piece IN LISTS data_pieces)
        string(FIND "${text}" "${separator}" at)
        string(SUBSTRING "${text}" 0 ${at} value)
        set(committed_${piece} "${value}" PARENT_SCOPE)
        if(at EQUAL -1)
            return()
        endif()
        math(EXPR at "${at} + 1")
        string(SUBSTRING "${text}" ${at} -1 text)
    endforeach()
endfunction()
find_program(GZIP_PROGRAM gzip REQUIRED)
find_program(BASE64_PROGRAM base64 REQUIRED)
committed_data()

# FILE gzip-compressed and in base64, as the page holds its packed blocks, into OUT. -n: no name or
# time in the header, so that the same bytes always give the same text.
function(pack out file)
    execute_process(COMMAND "${GZIP_PROGRAM}" -9 -n -c "${file}" OUTPUT_FILE "${file}.gz"
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "gzip could not compress ${file}")
    endif()
    run_for(packed "base64 failed" "${BASE64_PROGRAM}" -w 100 "${file}.gz")
    set(${out} "${packed}" PARENT_SCOPE)
endfunction()

# Which library recorded the run is the steps' first line; a build with another library must
# record the same steps, and is compared from the second line on.
if(MODE STREQUAL "check" AND committed_steps MATCHES "^(\\{\"library\":\"[^\n]*\",)\n\"numbers\"")
    set(committed_first "${CMAKE_MATCH_1}")
    string(REGEX MATCH "^[^\n]*" first "${steps}")
    if(NOT first STREQUAL committed_first)
        message(STATUS "this build's run (${first}) is compared with the page's "
                       "(${committed_first}) from the second line on")
        string(LENGTH "${first}" length)
        string(SUBSTRING "${steps}" ${length} -1 rest)
        set(steps "${committed_first}${rest}")
    endif()
endif()

file(READ "${SOURCE}" source)
string(REPLACE "\r\n" "\n" source "${source}")

# print_list's header without its include guard, and its source without its include of the header.
string(REPLACE "|" ";" printing "${PRINTING}")
list(GET printing 0 header_file)
list(GET printing 1 printing_file)
file(READ "${header_file}" header)
file(READ "${printing_file}" printing_source)
string(REPLACE "\r\n" "\n" header "${header}")
string(REPLACE "\r\n" "\n" printing_source "${printing_source}")
string(REGEX REPLACE "#ifndef [A-Z_]+\n#define [A-Z_]+\n\n" "" header "${header}")
string(REGEX REPLACE "\n*#endif\n$" "\n" header "${header}")
string(REGEX REPLACE "#include \"[a-z_]+\\.h\"\n\n" "" printing_source "${printing_source}")
set(printing "${header}\n${printing_source}")

# The engine's sources, as a digest: a page whose engine was built from other sources is out of
# date, and only the WebAssembly build can make it again.
string(REPLACE "|" ";" engine_sources "${ENGINE_SOURCES}")
set(all "")
foreach(file IN LISTS engine_sources)
    file(READ "${file}" text)
    string(REPLACE "\r\n" "\n" text "${text}")
    cmake_path(GET file FILENAME name)
    string(APPEND all "${name}\n${text}\n")
endforeach()
string(SHA256 engine_digest "${all}")
if(DEFINED ENGINE)
    file(COPY_FILE "${ENGINE}" "${WORK}/engine.wasm")
    pack(engine "${WORK}/engine.wasm")
else()
    committed_between("<script id=\"engine\" type=\"text/plain\" data-sources=\"" "\">"
                      "engine" built_from)
    if(NOT built_from STREQUAL engine_digest)
        message(FATAL_ERROR "the page's engine was built from other sources than record/ and "
                            "wasm/ as they are now: build it again with the WebAssembly "
                            "toolchain: cmake --build build --target docs")
    endif()
    committed_between("data-sources=\"${engine_digest}\">\n" "</script>" "engine" engine)
endif()

# The style and the script, from their sources, or as the committed page has them.
if(DEFINED ESBUILD AND NOT ESBUILD STREQUAL "")
    run_for(style "esbuild could not minify the style" "${ESBUILD}" "${PAGE_SOURCES}/style.css"
            --minify --charset=utf8 --log-level=warning)
    string(REGEX REPLACE "\n$" "" style "${style}")
    run_for(script "esbuild could not bundle the script" "${ESBUILD}" "${PAGE_SOURCES}/main.js"
            --bundle --minify --format=esm --target=es2022 --charset=utf8 --legal-comments=none
            --loader:.xml=text --log-level=warning)
    string(REGEX REPLACE "\n$" "" script "${script}")
    run_for(first "esbuild could not bundle the first step's drawing" "${ESBUILD}"
            "${PAGE_SOURCES}/first.js" --bundle --minify --format=iife --target=es2022
            --charset=utf8 --legal-comments=none --log-level=warning)
    string(REGEX REPLACE "\n$" "" first "${first}")
else()
    message(STATUS "no esbuild (npm ci --prefix tests): the page's style and script are kept as "
                   "they are")
    committed_between("<style>" "</style>" "style" style)
    committed_between("<script type=\"module\">" "</script>" "script" script)
    committed_between("<script>" "</script>" "first step's drawing" first)
endif()

foreach(piece script first style)
    string(FIND "${${piece}}" "</script" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "the page's ${piece} holds '</script', which would end its block")
    endif()
endforeach()

# The data block as plain text, which a script block holds as it is, but for what would end it
# ("</script", in any case) or make the parser look for the end elsewhere ("<!--").
set(data "")
foreach(piece IN LISTS data_pieces)
    string(FIND "${${piece}}" "${separator}" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "the page's ${piece} holds the record separator (ASCII 30)")
    endif()
    if("${${piece}}" MATCHES "<!--|</[sS][cC][rR][iI][pP][tT]")
        message(FATAL_ERROR "the page's ${piece} holds '${CMAKE_MATCH_0}', which a script block "
                            "cannot hold as plain text")
    endif()
    if(NOT data STREQUAL "")
        string(APPEND data "${separator}")
    endif()
    string(APPEND data "${${piece}}")
endforeach()

# The template, cut at its {{names}}: the page is the pieces in turn, each with the source that
# makes it, so that a difference can be traced to the file to edit.
file(READ "${PAGE_SOURCES}/lesson.html" template)
# The markup as the browser needs it: the template's comments for whoever edits it, after the
# page's own at its top, and its indentation are left out; a comment that opens "<!--!" is the
# page's (the libraries' notices) and stays.
string(FIND "${template}" "<html" html_at)
string(SUBSTRING "${template}" 0 ${html_at} head)
string(SUBSTRING "${template}" ${html_at} -1 markup)
string(REGEX REPLACE "<!--[^!]([^-]|-[^-])*-->\n?" "" markup "${markup}")
string(REGEX REPLACE "\n +" "\n" markup "${markup}")
# Line breaks between tags are whitespace that no layout here shows: each such run stands between
# blocks, or in a flex row.
string(REGEX REPLACE ">\n+<" "><" markup "${markup}")
set(template "${head}${markup}")
set(labels
    "style=page/style.css"
    "source=src/main.cpp"
    "printing=src/print_list.h and src/print_list.cpp"
    "steps=the lesson's statements (record/lesson.cpp) or src/main.cpp"
    "facts=record/operations.h and record/operations.cpp"
    "data=the page's data block"
    "first=page/first.js and the modules it imports"
    "engine-sources=record/ and wasm/ (the engine's sources)"
    "engine=record/ and wasm/ (the engine's sources)"
    "script=the script's modules, page/*.js")
set(page "")
set(order "")
while(TRUE)
    string(FIND "${template}" "{{" open)
    if(open EQUAL -1)
        break()
    endif()
    string(SUBSTRING "${template}" 0 ${open} before)
    string(SUBSTRING "${template}" ${open} -1 template)
    string(FIND "${template}" "}}" close)
    math(EXPR name_length "${close} - 2")
    string(SUBSTRING "${template}" 2 ${name_length} name)
    math(EXPR close "${close} + 2")
    string(SUBSTRING "${template}" ${close} -1 template)
    if(name STREQUAL "engine-sources")
        set(text "${engine_digest}")
    else()
        string(REPLACE "-" "_" variable "${name}")
        if(NOT DEFINED ${variable})
            message(FATAL_ERROR "page/lesson.html asks for {{${name}}}, which is no piece of the page")
        endif()
        set(text "${${variable}}")
    endif()
    set(piece_${name}_before "${before}")
    set(piece_${name} "${text}")
    string(APPEND page "${before}${text}")
    list(APPEND order "${name}")
endwhile()
string(APPEND page "${template}")

if(MODE STREQUAL "write")
    if(page STREQUAL committed)
        message(STATUS "${PAGE}: unchanged")
    else()
        file(WRITE "${PAGE}" "${page}")
        message(STATUS "${PAGE}: written from its sources and a real run")
    endif()
    return()
endif()

if(page STREQUAL committed)
    message(STATUS "the page is what its sources and this build's run of the lesson make")
    return()
endif()
# The first piece that differs names the source to edit.
set(at 0)
set(culprit "page/lesson.html")
set(found FALSE)
foreach(name IN LISTS order)
    foreach(part "piece_${name}_before" "piece_${name}")
        string(LENGTH "${${part}}" length)
        string(SUBSTRING "${committed}" ${at} ${length} there)
        if(NOT there STREQUAL "${${part}}")
            if(part STREQUAL "piece_data")
                # The first of its pieces that differs from the committed page's.
                foreach(piece IN LISTS data_pieces)
                    if(NOT "${${piece}}" STREQUAL "${committed_${piece}}")
                        set(name "${piece}")
                        break()
                    endif()
                endforeach()
            endif()
            if(part STREQUAL "piece_${name}" OR part STREQUAL "piece_data")
                foreach(label IN LISTS labels)
                    if(label MATCHES "^${name}=(.*)$")
                        set(culprit "${CMAKE_MATCH_1}")
                    endif()
                endforeach()
            endif()
            set(found TRUE)
            break()
        endif()
        math(EXPR at "${at} + ${length}")
    endforeach()
    if(found)
        break()
    endif()
endforeach()
show_diff("committed: ${PAGE}" "${committed}" "built from the sources" "${page}")
message(FATAL_ERROR "${PAGE} (above, -) is not what its sources make (+): the first difference "
                    "comes from ${culprit}. The page is built, not edited: change that source, "
                    "then ${rebuild}.")
