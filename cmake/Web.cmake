# The browser build (Emscripten: WebAssembly and WebGL 2), included by the top-level CMakeLists
# when cross-compiling with cmake/web-toolchain.cmake (the `web` preset). It builds the game and
# its engine only: tests, benchmarks and tools run natively, and the pictures and sounds the tools
# generate are taken from a native build (LONGSHOT_WEB_ASSETS, see app/web/page.cmake).

set(BUILD_TESTING OFF CACHE BOOL "The tests run in the native builds")
set(LONGSHOT_BENCH OFF CACHE BOOL "The benchmarks run in the native builds" FORCE)
# lld is what emcc links with anyway; -fuse-ld would only confuse it.
set(LONGSHOT_LLD OFF CACHE BOOL "emcc links with its own wasm-ld" FORCE)

# The engine's frame routines and parsers rely on exceptions, which Emscripten otherwise compiles
# out; WebAssembly's own exception handling is the fast form. Every object and the link agree.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# clang 14 with libc++ 13 has coroutines only as std::experimental, and says so at every
# coroutine; the engine's compatibility header is what uses them.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# A clang precompiled header records its creation time, so each build's differs and ccache could
# never reuse an object compiled with it; without the time the header is the same every build.
add_compile_options("SHELL:-Xclang -fno-pch-timestamp")

# emcc's JavaScript optimiser (acorn) runs under node with Debian's module folder.
set(LONGSHOT_NODE_PATH "" CACHE PATH "Folder of node modules holding acorn (found when empty)")
if(NOT LONGSHOT_NODE_PATH)
  foreach(dir /usr/share/nodejs /usr/lib/nodejs /usr/local/lib/node_modules)
    if(EXISTS ${dir}/acorn)
      set(LONGSHOT_NODE_PATH ${dir} CACHE PATH "Folder of node modules holding acorn" FORCE)
      break()
    endif()
  endforeach()
endif()
if(NOT LONGSHOT_NODE_PATH)
  message(FATAL_ERROR "No node module folder with acorn: install emscripten's dependencies (scripts/setup.sh)")
endif()
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${LONGSHOT_NODE_PATH})
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${LONGSHOT_NODE_PATH})
