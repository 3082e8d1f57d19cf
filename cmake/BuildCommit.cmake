# cmake -DSOURCE_DIR=... -DOUTPUT=... -P BuildCommit.cmake: writes the commit the build is made from (with "-dirty"
# when the tree has changes) as a header, touching it only when that changes, so a rebuild recompiles one file.
execute_process(COMMAND git -C ${SOURCE_DIR} describe --always --dirty --abbrev=12
                OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed OR commit STREQUAL "")
    set(commit "unknown")
endif()
set(content "#pragma once\n// Written by cmake/BuildCommit.cmake at build time.\n#define HH_BUILD_COMMIT \"${commit}\"\n")
if(EXISTS ${OUTPUT})
    file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL content)
    file(WRITE ${OUTPUT} "${content}")
endif()
