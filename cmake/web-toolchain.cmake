# Cross-compiling for the browser: Debian's Emscripten toolchain, finding libraries only in the
# prefix scripts/web-libs.sh builds (LONGSHOT_WEB_LIBS, a cache variable or the environment
# variable of that name) and never in the host's /usr.
set(longshot_emscripten_toolchain /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
if(NOT EXISTS ${longshot_emscripten_toolchain})
  message(FATAL_ERROR "Emscripten's CMake toolchain is missing: run scripts/setup.sh")
endif()
include(${longshot_emscripten_toolchain})

if(NOT LONGSHOT_WEB_LIBS AND DEFINED ENV{LONGSHOT_WEB_LIBS})
  set(LONGSHOT_WEB_LIBS "$ENV{LONGSHOT_WEB_LIBS}")
endif()
if(NOT LONGSHOT_WEB_LIBS OR NOT EXISTS "${LONGSHOT_WEB_LIBS}")
  message(FATAL_ERROR "LONGSHOT_WEB_LIBS must name the web libraries' prefix: "
                      "LONGSHOT_WEB_LIBS=$(bash scripts/web-libs.sh) (scripts/web.sh does this)")
endif()
set(LONGSHOT_WEB_LIBS "${LONGSHOT_WEB_LIBS}" CACHE PATH "Prefix of the libraries built for the web")

# First: Emscripten's sysroot has an SDL2 package of its own that would download SDL ("ports").
list(PREPEND CMAKE_FIND_ROOT_PATH "${LONGSHOT_WEB_LIBS}")
list(PREPEND CMAKE_PREFIX_PATH "${LONGSHOT_WEB_LIBS}")
set(ENV{PKG_CONFIG_LIBDIR} "${LONGSHOT_WEB_LIBS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Every configure check is a small project that reads this file again; handing it what the
# first pass learnt spares each check two runs of `emcc -v` (a third of a library's configure).
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES
     EMSCRIPTEN_VERSION CMAKE_C_COMPILER_VERSION CMAKE_CXX_COMPILER_VERSION LONGSHOT_WEB_LIBS)
