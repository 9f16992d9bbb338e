# Makes the package a learning management system imports (SCORM 1.2): a zip of imsmanifest.xml
# and the page, docs/lesson.html, which carries the questions it asks in a block of its own, since
# systems rewrite the address they launch it at. The page made here asks the lesson's default
# questions; the page's questions panel makes the same package for the questions ticked there.
#
# Run as: cmake -D<NAME>=<value>... -P scorm_package.cmake
#
#   PAGE      docs/lesson.html
#   MANIFEST  the manifest, page/imsmanifest.xml, whose mastery score the page is told too
#   OUT       the zip to write
#   WORK      a scratch folder of this script's own

cmake_minimum_required(VERSION 3.25)

foreach(var PAGE MANIFEST OUT WORK)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "scorm_package.cmake: ${var} is not set")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

file(READ "${MANIFEST}" manifest)
if(NOT manifest MATCHES "<adlcp:masteryscore>([0-9]+)</adlcp:masteryscore>")
    message(FATAL_ERROR "${MANIFEST} names no mastery score")
endif()
set(mastery "${CMAKE_MATCH_1}")

file(READ "${PAGE}" page)
# The head's end is the first: the page's script, further on, has the same text in it.
string(FIND "${page}" "</head>" head_end)
if(head_end EQUAL -1)
    message(FATAL_ERROR "${PAGE} has no </head> to put the package's questions before")
endif()
string(SUBSTRING "${page}" 0 ${head_end} head)
string(SUBSTRING "${page}" ${head_end} -1 rest)
set(block "<script id=\"lms-package\" type=\"application/json\">{\"address\":\"\",\"mastery\":${mastery}}</script>")
file(WRITE "${WORK}/lesson.html" "${head}${block}${rest}")
file(COPY_FILE "${MANIFEST}" "${WORK}/imsmanifest.xml")

# A fixed time in the zip, so that the same sources always make the same bytes.
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${OUT}" --format=zip --mtime=2000-01-01
                        imsmanifest.xml lesson.html
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the package could not be zipped (${status})")
endif()
