# The two programs of the WebAssembly build, from the same libraries:
#   firecrew.js (src/app's executable): the command line under node, files
#     through node's own file system (NODERAWFS), for `firecrew run` scripts;
#   index.html + index.js + index.wasm in FC_WEB_OUT: the game in a browser
#     page, its progress kept in IndexedDB (web/storage.js).
set(FC_WEB_OUT "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "Where the page is written")
set(_web_common -fexceptions -O3 -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=8MB)

target_link_options(firecrew PRIVATE ${_web_common} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)

add_executable(firecrew_page ${PROJECT_SOURCE_DIR}/src/app/main.cpp)
get_target_property(_libs firecrew LINK_LIBRARIES)
get_target_property(_defs firecrew COMPILE_DEFINITIONS)
target_link_libraries(firecrew_page PRIVATE ${_libs})
target_compile_definitions(firecrew_page PRIVATE ${_defs})
set(_shell ${PROJECT_SOURCE_DIR}/web/shell.html)
set(_pre ${PROJECT_SOURCE_DIR}/web/page.js)
target_link_options(firecrew_page PRIVATE ${_web_common} -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency']"
  # SDL's Web Audio code calls emscripten library functions that are only
  # linked in when asked for; their names start with '$', which the build
  # tool would take for its own variables, so they go in a response file.
  @${CMAKE_CURRENT_LIST_DIR}/sdl_library_funcs.rsp
  # Its HTML minifier (run at -O2 and up) calls htmlmin with a malformed argument list.
  -sMINIFY_HTML=0
  --shell-file ${_shell} --pre-js ${_pre})
set_target_properties(firecrew_page PROPERTIES
  OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${FC_WEB_OUT}
  LINK_DEPENDS "${_shell};${_pre}")
