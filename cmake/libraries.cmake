# The outside libraries, as lib::<name>. Natively they are Debian's -dev packages; for win32, scripts/library builds
# each from scripts/recipes/<name>.sh into a cache outside the tree. To add one: a recipe, a line below, and its -dev
# package in scripts/packages.txt. The fuzz preset builds the decoders that the fuzzers reach from their recipes too,
# with its own sanitizers and coverage, so that a fault inside them is seen and the search is guided there as well.
#
#   use_runtime_library(<target> sevenzip|proj)  puts 7z.dll or proj.dll beside the target, under that name natively too
#   LIBRARY_LICENCES                             (win32) the licence file of each library that ships, at
#                                                <cache>/<name>-<hash>/copyright; PROJ's is there once proj.dll is

set(library_script ${PROJECT_SOURCE_DIR}/scripts/library)

if(WIN32)
  set(shipped zlib cityhash jpeg png freeimage sqlite berkeley archive minizip pugixml exif sevenzip)
  set(recipes ${shipped} gtest benchmark)
  execute_process(COMMAND ${library_script} ${recipes} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  # PROJ takes minutes, so it is built only when a target asks for it.
  foreach(name IN LISTS recipes ITEMS proj)
    execute_process(COMMAND ${library_script} --where ${name} OUTPUT_VARIABLE ${name}_folder
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS scripts/recipes/${name}.sh)
  endforeach()
  foreach(name IN LISTS shipped ITEMS proj)
    list(APPEND LIBRARY_LICENCES ${${name}_folder}/copyright)
  endforeach()
elseif(PRESET STREQUAL "fuzz")
  set(recipes zlib jpeg png freeimage sqlite)
  execute_process(COMMAND ${library_script} --fuzz ${recipes} OUTPUT_VARIABLE folders OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" folders "${folders}")
  foreach(name folder IN ZIP_LISTS recipes folders)
    set(${name}_folder ${folder})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS scripts/recipes/${name}.sh)
  endforeach()
endif()

# NATIVE names Debian's shared libraries. RECIPE names the recipe's archive, and then what that one needs: outside
# Windows, only the other lib:: ones.
function(offer_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "NATIVE;RECIPE;RECIPE_DEFINES")
  add_library(lib::${name} INTERFACE IMPORTED GLOBAL)
  if(DEFINED ${name}_folder)
    list(POP_FRONT arg_RECIPE archive)
    if(NOT WIN32)
      list(FILTER arg_RECIPE INCLUDE REGEX "^lib::")
    endif()
    target_include_directories(lib::${name} INTERFACE ${${name}_folder}/include)
    target_compile_definitions(lib::${name} INTERFACE ${arg_RECIPE_DEFINES})
    add_library(${name}_archive STATIC IMPORTED GLOBAL)
    set_target_properties(${name}_archive PROPERTIES IMPORTED_LOCATION ${${name}_folder}/lib/lib${archive}.a)
    target_link_libraries(${name}_archive INTERFACE ${arg_RECIPE})
    target_link_libraries(lib::${name} INTERFACE ${name}_archive)
  else()
    list(TRANSFORM arg_NATIVE PREPEND -l)
    target_link_libraries(lib::${name} INTERFACE ${arg_NATIVE})
  endif()
endfunction()

offer_library(zlib      NATIVE z           RECIPE z)
offer_library(cityhash  NATIVE absl_city   RECIPE cityhash)
offer_library(jpeg      NATIVE jpeg        RECIPE jpeg)
offer_library(png       NATIVE png         RECIPE png lib::zlib)
offer_library(freeimage NATIVE freeimage   RECIPE freeimage lib::png lib::jpeg ws2_32 RECIPE_DEFINES FREEIMAGE_LIB)
offer_library(sqlite    NATIVE sqlite3     RECIPE sqlite3)
offer_library(berkeley  NATIVE db-5.3      RECIPE db ws2_32)
offer_library(archive   NATIVE archive     RECIPE archive_static lib::zlib RECIPE_DEFINES LIBARCHIVE_STATIC)
offer_library(minizip   NATIVE minizip     RECIPE minizip lib::zlib)
offer_library(pugixml   NATIVE pugixml     RECIPE pugixml)
offer_library(exif      NATIVE exif        RECIPE exif)
offer_library(gtest     NATIVE gmock gtest RECIPE gtest)
offer_library(benchmark NATIVE benchmark   RECIPE benchmark shlwapi RECIPE_DEFINES BENCHMARK_STATIC_DEFINE)

# PROJ is loaded at run time, and its C header is the same on every system.
add_library(lib::proj INTERFACE IMPORTED GLOBAL)
file(COPY /usr/include/proj.h DESTINATION ${PROJECT_BINARY_DIR}/proj)
target_include_directories(lib::proj INTERFACE ${PROJECT_BINARY_DIR}/proj)

function(offer_runtime_library name file native_file)
  set(copy ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${file})
  if(WIN32)
    add_custom_command(OUTPUT ${copy} COMMAND ${library_script} ${name}
                       COMMAND ${CMAKE_COMMAND} -E copy ${${name}_folder}/bin/${file} ${copy})
  else()
    add_custom_command(OUTPUT ${copy} COMMAND ${CMAKE_COMMAND} -E copy ${native_file} ${copy})
  endif()
  add_custom_target(${name}_runtime DEPENDS ${copy})
endfunction()

offer_runtime_library(sevenzip 7z.dll /usr/lib/p7zip/7z.so)
offer_runtime_library(proj proj.dll /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/libproj.so)

function(use_runtime_library target name)
  add_dependencies(${target} ${name}_runtime)
endfunction()
