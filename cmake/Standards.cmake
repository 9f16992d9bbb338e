# The C++ standards that the lesson's sources are promised to build as, oldest first: the first is
# what CMake builds by default. The build option allows only these, tests/every_standard.sh builds
# every one, and CI checks that the READMEs' table of standards says the same.
set(LIST_DEMO_CXX_STANDARDS 98 11 14 17 20 23)

# Run as a script (cmake -P cmake/Standards.cmake), it prints them on one line.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    list(JOIN LIST_DEMO_CXX_STANDARDS " " standards)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${standards}")
endif()
