# Writes what the game reports of its own build: the number of commits, the commit and its time, and the build that
# made it. Run on every build; the file changes only with the commit, so the bundle that holds it is packed again only
# then. The time is that of the commit, or SOURCE_DATE_EPOCH where it is set, so that one commit always gives the same
# bytes.
#
#   cmake -DSOURCE=<checkout> -DOUT=<file> -DPIPELINE=<name> -P build_info.cmake

find_package(Git QUIET)
set(revision "unknown")
set(build "")
if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE} rev-parse --short=12 HEAD
        OUTPUT_VARIABLE found_revision OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
    if(NOT failed)
        set(revision ${found_revision})
        execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE} rev-list --count HEAD
            OUTPUT_VARIABLE build OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
            execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE} log -1 --format=%ct
                OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
            set(ENV{SOURCE_DATE_EPOCH} ${commit_time})
        endif()
    endif()
endif()
# Without a commit or SOURCE_DATE_EPOCH this is the time of the build.
string(TIMESTAMP created "%Y-%m-%dT%H:%M:%SZ" UTC)

set(content "{\"Build\": \"${build}\", \"CreationDate\": \"${created}\", \"Revision\": \"${revision}\", \"Pipeline\": \"${PIPELINE}\"}\n")
if(EXISTS ${OUT})
    file(READ ${OUT} written)
endif()
if(NOT written STREQUAL content)
    file(WRITE ${OUT} ${content})
endif()
