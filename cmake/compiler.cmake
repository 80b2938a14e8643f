# The compiler's and linker's options for each preset. Programs and DLLs land in build/<preset>/bin.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# No fused multiply-add, and SSE in place of the x87 below, so that all builds round alike.
add_compile_options(-Wall -Wextra -Werror -ffp-contract=off)

if(PRESET STREQUAL "win32")
  # The editor promises only a 4-byte-aligned stack.
  add_compile_options(-O2 -msse2 -mfpmath=sse -mstackrealign)
  add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0601)
  add_link_options(-static -Wl,--gc-sections)
  set(CMAKE_CXX_USE_RESPONSE_FILE_FOR_INCLUDES OFF) # ccache has to see the paths to make them relative.
elseif(PRESET STREQUAL "release")
  add_compile_options(-O2)
elseif(PRESET MATCHES "^(native|tsan|fuzz)$")
  set(options_native -O0 -fsanitize=address,undefined)
  set(options_tsan -O0 -fsanitize=thread)
  set(options_fuzz -O1 -fsanitize=fuzzer-no-link,address,undefined)
  add_compile_options(${options_${PRESET}} -fno-sanitize-recover=all -fno-omit-frame-pointer -gline-tables-only
                      -fdebug-compilation-dir=.)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(${options_${PRESET}} -fuse-ld=lld-16)
else()
  message(FATAL_ERROR "Configure with one of the presets: cmake --list-presets")
endif()

# With paths made relative to the tree, all clones on a machine share their objects.
set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=15G
    CCACHE_DEPEND=1 CCACHE_INODECACHE=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    ccache)
