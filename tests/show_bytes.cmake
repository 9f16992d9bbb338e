# Shows bytes in a failure message so that any terminal can show them: the listing's headings are
# GBK, which a UTF-8 terminal garbles and grep takes for binary. Included by the test scripts.
#
#   show_bytes(FILE OFFSET LENGTH OUT)  the bytes as hex, then as text decoded from GBK (by iconv,
#                                       which every glibc system has)
#   first_difference(EXPECTED ACTUAL OUT)  where two files first differ, both sides shown as above;
#                                          empty when they are equal

# Found now: a test may set a PATH of its own afterwards.
find_program(ICONV_PROGRAM iconv)
find_program(TAIL_PROGRAM tail)
find_program(HEAD_PROGRAM head)

function(show_bytes path offset length out)
    file(READ "${path}" hex OFFSET ${offset} LIMIT ${length} HEX)
    string(REGEX REPLACE "(..)" "\\1 " hex "${hex}")
    string(STRIP "${hex}" hex)

    set(text "")
    if(ICONV_PROGRAM AND TAIL_PROGRAM AND HEAD_PROGRAM)
        # -c skips what is not GBK, such as a character cut at the end of the window.
        math(EXPR first "${offset} + 1")
        execute_process(COMMAND "${TAIL_PROGRAM}" -c +${first} "${path}"
                        COMMAND "${HEAD_PROGRAM}" -c ${length}
                        COMMAND "${ICONV_PROGRAM}" -c -f GBK -t UTF-8
                        OUTPUT_VARIABLE text ERROR_QUIET)
    endif()
    string(REPLACE "\r" "\\r" text "${text}")
    string(REPLACE "\n" "\\n" text "${text}")
    set(${out} "${hex}  \"${text}\"" PARENT_SCOPE)
endfunction()

function(first_difference expected actual out)
    file(READ "${expected}" expected_hex HEX)
    file(READ "${actual}" actual_hex HEX)
    string(LENGTH "${expected_hex}" expected_digits)
    string(LENGTH "${actual_hex}" actual_digits)
    math(EXPR expected_size "${expected_digits} / 2")
    math(EXPR actual_size "${actual_digits} / 2")
    if(expected_hex STREQUAL actual_hex)
        set(${out} "" PARENT_SCOPE)
        return()
    endif()

    # The first byte at which they differ, or where the shorter one ends.
    set(at 0)
    set(line 1)
    set(line_start 0)
    while(at LESS expected_size AND at LESS actual_size)
        math(EXPR digit "${at} * 2")
        string(SUBSTRING "${expected_hex}" ${digit} 2 expected_byte)
        string(SUBSTRING "${actual_hex}" ${digit} 2 actual_byte)
        if(NOT expected_byte STREQUAL actual_byte)
            break()
        endif()
        math(EXPR at "${at} + 1")
        if(expected_byte STREQUAL "0a")
            math(EXPR line "${line} + 1")
            set(line_start ${at})
        endif()
    endwhile()

    # Both sides from the start of that line, which is also the start of a character, on.
    math(EXPR length "${at} - ${line_start} + 24")
    show_bytes("${expected}" ${line_start} ${length} expected_shown)
    show_bytes("${actual}" ${line_start} ${length} actual_shown)
    set(${out}
        "first difference at byte ${at} (line ${line}; ${expected_size} bytes expected, ${actual_size} got); from byte ${line_start}:\n      expected: ${expected_shown}\n      got:      ${actual_shown}"
        PARENT_SCOPE)
endfunction()
