# Compiler, output folders and build speed settings shared by every deliverable.

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_C_STANDARD 11)
set(CMAKE_C_STANDARD_REQUIRED ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_C_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
# Programs find the libraries in build/lib (and beside themselves once installed).
set(CMAKE_BUILD_RPATH "${CMAKE_BINARY_DIR}/lib")
set(CMAKE_INSTALL_RPATH "$ORIGIN/../lib;$ORIGIN")

add_compile_options(-Wall -Wextra)

# ccache keyed on paths relative to the source root and blind to the build folder, so that every
# clone and worktree of the project shares one cache; the sloppiness lets it cache the sources
# that use precompiled headers (without it every such compile is a miss).
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(_ccache_launcher env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=true
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${_ccache_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_ccache_launcher})
endif()

# Sanitizer builds (scripts/sanitize): "address" is AddressSanitizer with
# UndefinedBehaviorSanitizer, "thread" ThreadSanitizer. Each goes into a build folder of its own.
set(FOLIVOX_SANITIZE "" CACHE STRING "Sanitizers to build with: address, thread or empty")
if(FOLIVOX_SANITIZE STREQUAL "address")
  set(_sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined
                       -fno-omit-frame-pointer)
elseif(FOLIVOX_SANITIZE STREQUAL "thread")
  set(_sanitizer_flags -fsanitize=thread -fno-omit-frame-pointer)
elseif(NOT FOLIVOX_SANITIZE STREQUAL "")
  message(FATAL_ERROR "FOLIVOX_SANITIZE is address, thread or empty, not ${FOLIVOX_SANITIZE}")
endif()
if(_sanitizer_flags)
  # Line tables and function names are all a sanitizer report needs; full debug information
  # would only cost compile and link time in these trees.
  add_compile_options(${_sanitizer_flags} -g1)
  add_link_options(${_sanitizer_flags})
endif()
