# What `cmake --install` puts where, and the release package that CPack makes of it: a .tar.gz on
# Linux with bin/list_demo, a .zip on Windows with list_demo.exe beside the README.
if(WIN32)
    set(program_destination .)
    set(CPACK_GENERATOR ZIP)
else()
    set(program_destination bin)
    set(CPACK_GENERATOR TGZ)
endif()
install(TARGETS list_demo RUNTIME DESTINATION ${program_destination})

# A package also holds a README for whoever unpacks it, in English and in Chinese, the picture, the
# step-through page and the source, which is the lesson. They belong at the top of a package, not
# in an installation prefix such as /usr/local: a component of their own that only the package
# asks for.
# On Windows the READMEs are for Notepad: CR LF line ends, and a byte-order mark that makes it read
# as UTF-8 even on a Chinese system, whose default is GBK.
if(WIN32)
    string(ASCII 239 187 191 BYTE_ORDER_MARK)
    set(readme_line_ends CRLF)
else()
    set(BYTE_ORDER_MARK "")
    set(readme_line_ends LF)
endif()
configure_file(docs/package_readme.txt package/README.txt @ONLY NEWLINE_STYLE ${readme_line_ends})
# The Chinese one has an ASCII name: older unzip tools mangle names that are not.
configure_file(docs/package_readme.zh-CN.txt package/README.zh-CN.txt @ONLY
               NEWLINE_STYLE ${readme_line_ends})
install(FILES ${PROJECT_BINARY_DIR}/package/README.txt ${PROJECT_BINARY_DIR}/package/README.zh-CN.txt
        DESTINATION . COMPONENT package_docs EXCLUDE_FROM_ALL)
install(FILES docs/list_nodes.svg docs/lesson.html docs/lesson-numbers.en.png
              docs/lesson-numbers.zh-CN.png
        DESTINATION docs COMPONENT package_docs EXCLUDE_FROM_ALL)
install(FILES ${LIST_DEMO_SCORM_PACKAGE} DESTINATION docs COMPONENT package_docs EXCLUDE_FROM_ALL)
install(FILES src/main.cpp src/print_list.cpp src/print_list.h
        DESTINATION src COMPONENT package_docs EXCLUDE_FROM_ALL)

string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" CPACK_SYSTEM_NAME)
set(CPACK_STRIP_FILES ON)
# One archive that holds both the program and the package's documents.
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified package_docs)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)
