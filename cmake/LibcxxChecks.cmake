# libc++'s own run-time checks (a misused container or iterator aborts with a message), switched on
# by LIST_DEMO_LIBCXX_CHECKS for the whole build, GoogleTest's sources included. The macro that
# turns them on has changed between libc++ releases: this picks the one the found libc++ reads.
option(LIST_DEMO_LIBCXX_CHECKS "Turn on libc++'s run-time checks (builds with libc++ only)" OFF)

if(LIST_DEMO_LIBCXX_CHECKS)
    include(CheckCXXSourceCompiles)
    function(libcxx_version_at_least version result)
        check_cxx_source_compiles("
            #include <ciso646>
            #if !defined(_LIBCPP_VERSION) || _LIBCPP_VERSION < ${version}
            #error
            #endif
            int main() { return 0; }" ${result})
    endfunction()

    libcxx_version_at_least(1 LIST_DEMO_HAVE_LIBCXX)
    libcxx_version_at_least(150000 LIST_DEMO_LIBCXX_15)
    libcxx_version_at_least(180000 LIST_DEMO_LIBCXX_18)
    if(NOT LIST_DEMO_HAVE_LIBCXX)
        message(FATAL_ERROR "LIST_DEMO_LIBCXX_CHECKS is on, but this build does not use libc++ "
                            "(compile and link with -stdlib=libc++)")
    elseif(LIST_DEMO_LIBCXX_18)
        set(libcxx_checks _LIBCPP_HARDENING_MODE=_LIBCPP_HARDENING_MODE_DEBUG)
    elseif(LIST_DEMO_LIBCXX_15)
        set(libcxx_checks _LIBCPP_ENABLE_ASSERTIONS=1)
    else()
        # Up to release 14 the same assertions are _LIBCPP_DEBUG=0. Its level 1 adds iterator
        # checks, but their bookkeeping allocates inside noexcept functions, so running out of
        # memory would terminate the program instead of reaching its handler.
        set(libcxx_checks _LIBCPP_DEBUG=0)
    endif()
    message(STATUS "libc++'s run-time checks: ${libcxx_checks}")
    add_compile_definitions(${libcxx_checks})
endif()
