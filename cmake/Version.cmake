# The program's version, in one place for every build (Linux package, --version, the Windows resources).
#
# PROJECT_VERSION names the latest release. A release build (-DORV_RELEASE=ON) carries it plainly, e.g.
# 1.0.0. Every other build adds a fourth number, the count of commits it was built from, e.g. 1.0.0.126:
# later builds sort after earlier ones and after the release they follow, for dpkg and apt as for a
# Windows file version (four numbers up to 65535). Raise PROJECT_VERSION for the next release, so that
# the release sorts after the builds that led up to it.
#
# Sets, for the rest of the project:
#   ORV_VERSION          the version text: 1.0.0 or 1.0.0.126
#   ORV_BUILD_NUMBER     the fourth number (0 for a release)
#   ORV_VERSION_NUMBERS  the four numbers as a list (major;minor;patch;build), for a Windows VERSIONINFO
#   ORV_COMMIT_DATE      the date of the commit built from (RFC 2822; ORV_COMMIT_DAY: 2026-12-12), empty
#                        without git
# and writes ${PROJECT_BINARY_DIR}/generated/OrvVersion.h, which only the files that show the version
# include: a new commit rebuilds those, not the whole program.

option(ORV_RELEASE "Build a release: the plain project version, without a build number" OFF)
set(ORV_BUILD_NUMBER_OVERRIDE "" CACHE STRING
    "Build number to use instead of the commit count (for a build from a source tree without git)")

# The commit count and date, from git when the source is a checkout.
set(commit_count "")
set(ORV_COMMIT_DATE "")
set(ORV_COMMIT_DAY "")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-list --count HEAD
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE commit_count OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET)
  execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%cD
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE ORV_COMMIT_DATE OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET)
  execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%cs
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE ORV_COMMIT_DAY OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET)
  # A new commit (or a checkout) configures again, so the number follows without a manual step.
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --path-format=absolute --git-path logs/HEAD
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE reflog OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET)
  if(reflog AND EXISTS ${reflog})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${reflog})
  endif()
endif()

if(ORV_RELEASE)
  set(ORV_BUILD_NUMBER 0)
elseif(NOT ORV_BUILD_NUMBER_OVERRIDE STREQUAL "")
  set(ORV_BUILD_NUMBER ${ORV_BUILD_NUMBER_OVERRIDE})
elseif(commit_count MATCHES "^[0-9]+$")
  set(ORV_BUILD_NUMBER ${commit_count})
else()
  set(ORV_BUILD_NUMBER 0)
  message(WARNING "No git history: the build number is 0 (set ORV_BUILD_NUMBER_OVERRIDE)")
endif()
if(ORV_BUILD_NUMBER GREATER 65535)
  message(FATAL_ERROR "Build number ${ORV_BUILD_NUMBER} does not fit a Windows file version (at most 65535)")
endif()

if(ORV_RELEASE)
  set(ORV_VERSION ${PROJECT_VERSION})
else()
  set(ORV_VERSION ${PROJECT_VERSION}.${ORV_BUILD_NUMBER})
endif()
set(ORV_VERSION_NUMBERS ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR} ${PROJECT_VERSION_PATCH} ${ORV_BUILD_NUMBER})
configure_file(${CMAKE_CURRENT_LIST_DIR}/OrvVersion.h.in ${PROJECT_BINARY_DIR}/generated/OrvVersion.h @ONLY)
message(STATUS "orv version ${ORV_VERSION}")
