# The functions that a folder's CMakeLists.txt calls. Sources are found by themselves: every *.cpp below the folder,
# but for win32/ natively, posix/ for Windows, data/, and subfolders with a CMakeLists.txt of their own.
#
#   add_layer(<name> [USES <layers>...] [LIBRARIES <lib::name>...])
#     A static library. What it uses is passed on to its own users.
#   add_layer_tests(<name> [THREADED] [USES <layers>...] [LIBRARIES <lib::name>...] [TIMEOUT <seconds>])
#     The program <name>_tests and the CTest test <preset>.<name>, linked with the layer that its folder mirrors.
#     The tsan preset builds and runs only those marked THREADED.
#   add_test_library(<name> SOURCES <files>... FOR <test program> [LIBRARIES <lib::name>...])
#     A stand-in <name>.dll (natively too) beside a test program declared before it, with undecorated exports.

# The files below the current folder that match a pattern and belong to this build.
function(find_files result pattern)
  file(GLOB_RECURSE ${result} CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${pattern})
  if(WIN32)
    list(FILTER ${result} EXCLUDE REGEX "(^|/)(posix|data)/")
  else()
    list(FILTER ${result} EXCLUDE REGEX "(^|/)(win32|data)/")
  endif()
  return(PROPAGATE ${result})
endfunction()

function(find_sources result)
  find_files(${result} *.cpp)
  find_files(lists CMakeLists.txt)
  foreach(list IN LISTS lists)
    cmake_path(GET list PARENT_PATH folder)
    list(FILTER ${result} EXCLUDE REGEX "^${folder}/")
  endforeach()
  if(NOT ${result}) # CMake wants a source even for a folder of headers.
    set(${result} ${PROJECT_BINARY_DIR}/empty.cpp)
    file(CONFIGURE OUTPUT ${${result}} CONTENT "")
  endif()
  return(PROPAGATE ${result})
endfunction()

# Adds every folder at or below `root` that has a CMakeLists.txt; nobody calls add_subdirectory for these.
function(add_folders root)
  find_files(lists ${root}/CMakeLists.txt)
  foreach(list IN LISTS lists)
    cmake_path(GET list PARENT_PATH folder)
    add_subdirectory(${folder})
  endforeach()
endfunction()

function(link_layers target)
  foreach(layer IN LISTS ARGN)
    # Not every build has every layer: plugin is for Windows alone.
    target_link_libraries(${target} PUBLIC $<TARGET_NAME_IF_EXISTS:${layer}>)
  endforeach()
endfunction()

function(add_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;LIBRARIES")
  find_sources(sources)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  link_layers(${name} ${arg_USES})
  target_link_libraries(${name} PUBLIC ${arg_LIBRARIES})
  if(PRESET STREQUAL "tsan")
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
endfunction()

function(add_layer_tests name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "THREADED" "TIMEOUT" "USES;LIBRARIES")
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 600)
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX MATCH "^[^/]+" layer ${folder})

  set(program ${name}_tests)
  find_sources(sources)
  add_executable(${program} ${sources})
  target_link_libraries(${program} PUBLIC test_support ${arg_LIBRARIES})
  link_layers(${program} ${layer} ${arg_USES})
  compile_as_test(${program})

  if(PRESET STREQUAL "fuzz" OR (PRESET STREQUAL "tsan" AND NOT arg_THREADED))
    set_target_properties(${program} PROPERTIES EXCLUDE_FROM_ALL ON)
    return()
  endif()
  if(WIN32)
    add_test(NAME ${PRESET}.${name} COMMAND ${program})
  else()
    add_test(NAME ${PRESET}.${name} COMMAND ${PROJECT_SOURCE_DIR}/scripts/run_native $<TARGET_FILE:${program}>)
  endif()
  set_tests_properties(${PRESET}.${name} PROPERTIES TIMEOUT ${arg_TIMEOUT} ENVIRONMENT RUN32_TIMEOUT=${arg_TIMEOUT})
endfunction()

function(add_test_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOR" "SOURCES;LIBRARIES")
  add_library(${name} MODULE EXCLUDE_FROM_ALL ${arg_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX .dll)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
  if(WIN32)
    target_link_options(${name} PRIVATE -Wl,--kill-at)
    # Else its own run-time leaks handles at each unloading, which tests would blame on the plug-in.
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src/plugin/dll/unload.cpp)
  endif()
  add_dependencies(${arg_FOR} ${name})

  get_target_property(program_sources ${arg_FOR} SOURCES)
  list(REMOVE_ITEM program_sources ${arg_SOURCES})
  set_target_properties(${arg_FOR} PROPERTIES SOURCES "${program_sources}")
endfunction()
