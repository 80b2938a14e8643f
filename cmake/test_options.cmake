# compile_as_test(<target>): compiles a target for the compiler's speed rather than its own: unoptimised, and with
# test_headers.h precompiled, which halves the time of a test file.

block(PROPAGATE TEST_OPTIONS)
  get_directory_property(options COMPILE_OPTIONS)
  get_directory_property(definitions COMPILE_DEFINITIONS)
  list(TRANSFORM definitions PREPEND -D)
  if(WIN32)
    list(APPEND options -isystem ${gtest_folder}/include)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    list(APPEND options -fpch-instantiate-templates -Xclang -fno-pch-timestamp)
  endif()

  set(source ${CMAKE_CURRENT_LIST_DIR}/test_headers.h)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/precompile ${source} ${CMAKE_CXX_COMPILER}
                          -std=c++${CMAKE_CXX_STANDARD} ${options} ${definitions} -O0
                  OUTPUT_VARIABLE header OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(TEST_OPTIONS -O0 -include-pch ${header}.gch)
  else()
    set(TEST_OPTIONS -O0 -fpch-preprocess -include ${header})
  endif()
endblock()

function(compile_as_test target)
  target_compile_options(${target} PRIVATE ${TEST_OPTIONS})
endfunction()
