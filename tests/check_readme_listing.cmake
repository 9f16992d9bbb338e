# Checks that the listing shown in a README is the program's, byte for byte once its GBK headings
# are decoded: trailing spaces, empty lines and all, so that a reader who compares gets a match.
# Run as: cmake -D<NAME>=<value>... -P check_readme_listing.cmake
#
#   DOC     the README (UTF-8; a byte-order mark and CR LF line ends are allowed)
#   OPEN    the whole line just before the listing
#   CLOSE   the whole line just after it
#   GOLDEN  the expected listing, as the program writes it

cmake_minimum_required(VERSION 3.25)

foreach(var DOC OPEN CLOSE GOLDEN)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "check_readme_listing.cmake: ${var} is not set")
    endif()
endforeach()

find_program(ICONV_PROGRAM iconv REQUIRED)
execute_process(COMMAND "${ICONV_PROGRAM}" -f GBK -t UTF-8 "${GOLDEN}"
                OUTPUT_VARIABLE expected RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "iconv could not decode ${GOLDEN} from GBK")
endif()

# file(READ) drops every CR, so CR LF line ends read as LF.
file(READ "${DOC}" text)
string(ASCII 239 187 191 byte_order_mark)
string(FIND "${text}" "${byte_order_mark}" mark_at)
if(mark_at EQUAL 0)
    string(SUBSTRING "${text}" 3 -1 text)
endif()
string(FIND "${text}" "\n${OPEN}\n" open_at)
if(open_at EQUAL -1)
    message(FATAL_ERROR "${DOC} has no line '${OPEN}' to open the listing")
endif()
string(LENGTH "\n${OPEN}\n" open_length)
math(EXPR start "${open_at} + ${open_length}")
string(SUBSTRING "${text}" ${start} -1 text)
string(FIND "${text}" "\n${CLOSE}\n" close_at)
if(close_at EQUAL -1)
    message(FATAL_ERROR "${DOC} has no line '${CLOSE}' after the listing")
endif()
math(EXPR shown_length "${close_at} + 1")
string(SUBSTRING "${text}" 0 ${shown_length} shown)

if(NOT shown STREQUAL expected)
    # The first line that differs, in brackets so that trailing spaces show.
    string(REPLACE ";" "\\;" expected "${expected}")
    string(REPLACE ";" "\\;" shown "${shown}")
    string(REPLACE "\n" ";" expected_lines "${expected}")
    string(REPLACE "\n" ";" shown_lines "${shown}")
    list(LENGTH expected_lines expected_count)
    list(LENGTH shown_lines shown_count)
    set(line 0)
    while(line LESS expected_count AND line LESS shown_count)
        list(GET expected_lines ${line} expected_line)
        list(GET shown_lines ${line} shown_line)
        if(NOT expected_line STREQUAL shown_line)
            break()
        endif()
        math(EXPR line "${line} + 1")
    endwhile()
    set(expected_line "(none)")
    set(shown_line "(none)")
    if(line LESS expected_count)
        list(GET expected_lines ${line} expected_line)
        set(expected_line "[${expected_line}]")
    endif()
    if(line LESS shown_count)
        list(GET shown_lines ${line} shown_line)
        set(shown_line "[${shown_line}]")
    endif()
    math(EXPR line "${line} + 1")
    message(FATAL_ERROR "${DOC}: the listing is not the program's; first difference in line "
                        "${line}:\n  the program: ${expected_line}\n  the README:  ${shown_line}")
endif()
message(STATUS "${DOC}: the listing is the program's")
