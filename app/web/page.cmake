# The game as a web page, written to the top of the build folder (build/web/):
#   longshot.html   the page (shell.html around emcc's loader)
#   longshot.js     the loader and the browser side of SDL, the file system and WebGL
#   longshot.wasm   the game
#   longshot.data   every asset, unpacked into the page's memory file system at /share/longshot
#                   before main runs: the installed layout (SDL's base path is "/" in a page), so
#                   the game finds its assets as an installed game does
# The assets are the source folder's and those a native build generates (textures, sounds and
# the fonts it copies): LONGSHOT_WEB_ASSETS names that build's assets/ folder.
set(LONGSHOT_WEB_ASSETS "" CACHE PATH "A native build's generated assets folder (build/release/assets)")
if(NOT LONGSHOT_WEB_ASSETS OR NOT EXISTS "${LONGSHOT_WEB_ASSETS}/Textures" OR NOT EXISTS "${LONGSHOT_WEB_ASSETS}/Sound")
  message(FATAL_ERROR "LONGSHOT_WEB_ASSETS='${LONGSHOT_WEB_ASSETS}' is not a native build's generated assets "
                      "folder (build the longshot_textures and longshot_sounds targets natively; "
                      "scripts/web.sh does)")
endif()

set(page_dir ${CMAKE_CURRENT_LIST_DIR})
set_target_properties(longshot PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# Relink when an asset changes; the folders are scanned again at every build.
file(GLOB_RECURSE page_assets CONFIGURE_DEPENDS ${LONGSHOT_ASSETS_DIR}/* ${LONGSHOT_WEB_ASSETS}/*)
list(FILTER page_assets EXCLUDE REGEX "/Icons/")
set_property(TARGET longshot APPEND PROPERTY LINK_DEPENDS
             ${page_dir}/shell.html ${page_dir}/library_funcs.txt ${page_assets})

target_link_options(longshot PRIVATE
  # WebGL 2 only: the renderer's shaders are GLSL ES 3.00.
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  # The saved profile lives on IndexedDB (IDBFS), mounted and synchronised by the engine.
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  # SDL's audio calls these JavaScript helpers, which emcc does not know to include. Read from a
  # file: a '$' on the command line would be eaten by the shell that runs the link.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${page_dir}/library_funcs.txt
  # Debian's emcc crashes minifying the page; it is small anyway.
  -sMINIFY_HTML=0
  "SHELL:--shell-file ${page_dir}/shell.html"
  "SHELL:--preload-file ${LONGSHOT_ASSETS_DIR}@/share/longshot"
  "SHELL:--preload-file ${LONGSHOT_WEB_ASSETS}@/share/longshot"
  # The desktop icons are for the installed game's menu entry, not the page.
  "SHELL:--exclude-file ${LONGSHOT_WEB_ASSETS}/Icons")
