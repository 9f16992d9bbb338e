# The one place that says which warnings, and other compiler options, the project's targets are
# built with.
# LIST_DEMO_WARNINGS_AS_ERRORS turns them into errors; users' builds leave it off.
option(LIST_DEMO_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

function(list_demo_warnings target)
    if(MSVC)
        # The sources are UTF-8 without a byte-order mark, and comments hold the Chinese headings:
        # on a code page 936 system MSVC would read them as GBK and warn (C4819). /utf-8 says how
        # the files are encoded; the listing's bytes are escapes, which no option changes.
        target_compile_options(${target} PRIVATE /W4 /permissive- /utf-8)
        if(LIST_DEMO_WARNINGS_AS_ERRORS)
            target_compile_options(${target} PRIVATE /WX)
        endif()
    else()
        target_compile_options(${target} PRIVATE
            -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wcast-align
            -Wnull-dereference -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough
            "$<$<COMPILE_LANGUAGE:CXX>:-Wold-style-cast;-Wnon-virtual-dtor;-Woverloaded-virtual>")
        if(LIST_DEMO_WARNINGS_AS_ERRORS)
            # Whatever the chosen standard does not allow is an error, as on a strict compiler.
            target_compile_options(${target} PRIVATE -Werror -pedantic-errors)
        endif()
    endif()
endfunction()
