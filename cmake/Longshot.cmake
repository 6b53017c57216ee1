# Helpers shared by every module's CMakeLists.txt.

set(LONGSHOT_ROOT ${CMAKE_SOURCE_DIR})
set(LONGSHOT_ASSETS_DIR ${CMAKE_SOURCE_DIR}/assets)
set(LONGSHOT_BUILT_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets)

function(longshot_warnings target)
  # -Wshadow=local is GCC's; clang would print "unknown warning option" for every file.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers
                         $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
  if(LONGSHOT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(LONGSHOT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

add_compile_definitions(GLM_ENABLE_EXPERIMENTAL GLM_FORCE_XYZW_ONLY)

# Adds every direct subfolder of DIR that has a CMakeLists.txt; extra arguments (EXCLUDE_FROM_ALL)
# go to add_subdirectory.
function(longshot_add_subdirs dir)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child} ${ARGN})
    endif()
  endforeach()
endfunction()

# Adds every folder below DIR (any depth) that has a CMakeLists.txt.
function(longshot_add_subdirs_recursive dir)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
  list(SORT lists)
  foreach(list_file ${lists})
    get_filename_component(child ${list_file} DIRECTORY)
    add_subdirectory(${child})
  endforeach()
endfunction()

# Precompiled headers name project headers as the sources do (<engine/...> through the root
# include folder), so include guards see one file whatever path a cache rewrites.
# The modules' shared precompiled header: the standard library, glm, JSON, logging and the
# scene world every game file includes — about half of a module file's compile time. It only
# adds includes; the fuzz build compiles every module without it, so a file that leans on it
# for an include it does not name fails there.
option(LONGSHOT_PCH "Precompile the headers the modules and tests share" ON)
function(longshot_module_pch)
  if(TARGET longshot_module_pch)
    return()
  endif()
  add_library(longshot_module_pch STATIC ${LONGSHOT_ROOT}/cmake/test_pch.cpp)
  target_include_directories(longshot_module_pch PRIVATE ${CMAKE_SOURCE_DIR})
  # Seen as the modules see them: fmt's and spdlog's headers without their libraries' definitions.
  target_link_libraries(longshot_module_pch PRIVATE glm::glm nlohmann_json::nlohmann_json)
  get_target_property(fmt_includes fmt::fmt INTERFACE_INCLUDE_DIRECTORIES)
  get_target_property(spdlog_includes spdlog::spdlog INTERFACE_INCLUDE_DIRECTORIES)
  target_include_directories(longshot_module_pch SYSTEM PRIVATE ${fmt_includes} ${spdlog_includes})
  target_precompile_headers(longshot_module_pch PRIVATE
    <algorithm> <functional> <map> <memory> <optional> <string> <string_view> <unordered_map> <vector>
    <glm/glm.hpp> <nlohmann/json.hpp>
    <engine/core/log.h>
    <engine/scene/world.h>)
  longshot_warnings(longshot_module_pch)
endfunction()

# A module's sources for this build: every .cpp in the folder, except that files named
# *_web.cpp are only for the browser build (Emscripten) and *_native.cpp only for the others.
function(longshot_module_sources out dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(EMSCRIPTEN)
    list(FILTER sources EXCLUDE REGEX "_native\\.cpp$")
  else()
    list(FILTER sources EXCLUDE REGEX "_web\\.cpp$")
  endif()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# The imported target of a package's library: <package> (e.g. SDL2::SDL2), or <package>-static
# where only that exists (static builds of the libraries, as the browser build's are).
function(longshot_package_target out package)
  if(NOT TARGET ${package} AND TARGET ${package}-static)
    set(${out} ${package}-static PARENT_SCOPE)
  else()
    set(${out} ${package} PARENT_SCOPE)
  endif()
endfunction()

# longshot_module(<layer> <name> [LIBS ...])
# One library per module folder: target <layer>_<name> built from the folder's .cpp files
# (longshot_module_sources). The folder's headers are included as "<layer>/<name>/file.h" from
# the project root.
function(longshot_module layer name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  longshot_module_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
  set(target ${layer}_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_LIBS})
    longshot_warnings(${target})
    if(LONGSHOT_PCH AND NOT LONGSHOT_FUZZ)
      longshot_module_pch()
      target_precompile_headers(${target} REUSE_FROM longshot_module_pch)
    endif()
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_LIBS})
  endif()
  set_property(GLOBAL APPEND PROPERTY LONGSHOT_${layer}_MODULES ${target})
endfunction()

# Creates the umbrella targets `engine` and `game` over all their modules.
function(longshot_finish_layers)
  get_property(engine_modules GLOBAL PROPERTY LONGSHOT_engine_MODULES)
  add_library(engine INTERFACE)
  target_link_libraries(engine INTERFACE ${engine_modules})
  get_property(game_modules GLOBAL PROPERTY LONGSHOT_game_MODULES)
  add_library(game INTERFACE)
  target_link_libraries(game INTERFACE engine ${game_modules})
endfunction()

# The headers nearly every test includes (gtest, gmock, the world and its scene objects, the
# standard containers) are parsed once into one precompiled header that every test executable
# reuses; they are most of a test file's compile time. The header only adds includes, so a test
# compiles the same with or without it (LONGSHOT_PCH=OFF).
function(longshot_test_pch)
  if(TARGET longshot_test_pch)
    return()
  endif()
  add_library(longshot_test_pch STATIC ${LONGSHOT_ROOT}/cmake/test_pch.cpp)
  # Linked like a game test, so the compile definitions the headers see are the tests' own.
  target_link_libraries(longshot_test_pch PRIVATE game GTest::gmock)
  target_precompile_headers(longshot_test_pch PRIVATE
    <gtest/gtest.h> <gmock/gmock.h>
    <algorithm> <functional> <map> <memory> <optional> <string> <string_view> <vector>
    <engine/core/log.h>
    <engine/scene/world.h>)
  longshot_warnings(longshot_test_pch)
endfunction()

# longshot_test(<name> [LIBS ...]): one gtest executable from every .cpp in the folder.
function(longshot_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()  # a folder being set up
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  if(LONGSHOT_PCH)
    longshot_test_pch()
    target_precompile_headers(${name} REUSE_FROM longshot_test_pch)
  endif()
  target_compile_definitions(${name} PRIVATE
    LONGSHOT_SOURCE_ASSETS="${LONGSHOT_ASSETS_DIR}"
    LONGSHOT_BUILT_ASSETS="${LONGSHOT_BUILT_ASSETS_DIR}")
  longshot_warnings(${name})
  include(GoogleTest)
  # NO_PRETTY_VALUES: a parameter without a printer would put its bytes (addresses, padding)
  # into the test's name, which then changes on every run; name cases with a name generator.
  gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

# longshot_picture_test(<name> [TIMEOUT seconds] [LIBS ...]): a test executable from the folder's
# .cpp files that draws under the render tests' own Xvfb with Mesa's software renderer and saves
# its pictures in the build folder's artifacts/ (tests/engine/gl/render/picture_taker.h);
# labelled "render", each test allowed 120 s unless TIMEOUT says otherwise.
function(longshot_picture_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/engine/gl/render/xvfb.cpp
                 ${CMAKE_SOURCE_DIR}/tests/engine/gl/render/picture_taker.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} engine_platform engine_gl GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    LONGSHOT_ARTIFACTS="${CMAKE_BINARY_DIR}/artifacts"
    LONGSHOT_SOURCE_ASSETS="${LONGSHOT_ASSETS_DIR}"
    LONGSHOT_BUILT_ASSETS="${LONGSHOT_BUILT_ASSETS_DIR}")
  longshot_warnings(${name})
  foreach(generated longshot_textures longshot_sounds)
    if(TARGET ${generated})
      add_dependencies(${name} ${generated})
    endif()
  endforeach()
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS render)
endfunction()

# longshot_bench(<name> [LIBS ...]): one Google Benchmark executable from the folder's .cpp files.
function(longshot_bench name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE
    LONGSHOT_SOURCE_ASSETS="${LONGSHOT_ASSETS_DIR}"
    LONGSHOT_BUILT_ASSETS="${LONGSHOT_BUILT_ASSETS_DIR}")
  longshot_warnings(${name})
endfunction()
