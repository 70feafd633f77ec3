# The libraries of the WebAssembly build, as the targets the native build
# finds with find_package and pkg-config: built by scripts/build-web-deps.sh
# into FC_WEB_DEPS (static libraries and headers), or header-only.
set(FC_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Libraries built for the web build")
if(NOT EXISTS "${FC_WEB_DEPS}/lib/libBulletDynamics.a")
  message(FATAL_ERROR "The web libraries are missing in ${FC_WEB_DEPS}: run scripts/build-web-deps.sh")
endif()
set(_inc "${FC_WEB_DEPS}/include")
set(_lib "${FC_WEB_DEPS}/lib")

# Bridges for what emscripten 3.1.6's libc++ lacks (<coroutine>, floating-point
# from_chars), first on every include path.
include_directories(BEFORE SYSTEM "${CMAKE_CURRENT_LIST_DIR}/include")
# The compiler says the experimental coroutines go in LLVM 15: this one has nothing else.
add_compile_options(-Wno-deprecated-experimental-coroutine -fexceptions)
add_link_options(-fexceptions)

function(_fc_web_target name)
  cmake_parse_arguments(A "" "" "INCLUDES;LIBS;DEFINES;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${A_INCLUDES}"
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${A_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${A_LIBS}"
    INTERFACE_COMPILE_DEFINITIONS "${A_DEFINES}"
    INTERFACE_LINK_OPTIONS "${A_OPTIONS}")
endfunction()

# fmt is compiled into each user (its header-only mode): one library less to build.
_fc_web_target(fmt::fmt INCLUDES "${_inc}" DEFINES FMT_HEADER_ONLY=1)
_fc_web_target(glm::glm INCLUDES "${_inc}")
_fc_web_target(CLI11::CLI11 INCLUDES "${_inc}")
_fc_web_target(SQLite::SQLite3 INCLUDES "${_inc}" LIBS "${_lib}/libsqlite3.a")
# No threads on the web: the ads SDK delivers on the main loop's clock there.
_fc_web_target(Threads::Threads)
set(BULLET_INCLUDE_DIRS "${_inc}/bullet")
set(BULLET_LIBRARIES "${_lib}/libBulletDynamics.a;${_lib}/libBulletCollision.a;${_lib}/libLinearMath.a")
_fc_web_target(SDL2::SDL2 INCLUDES "${_inc}/SDL2" LIBS "${_lib}/libSDL2.a")
_fc_web_target(PkgConfig::IMGUI INCLUDES "${_inc}/imgui" LIBS "${_lib}/libimgui.a")
set(IMGUI_INCLUDE_DIRS "${_inc}/imgui")
_fc_web_target(PkgConfig::STB INCLUDES "${_inc}/stb" LIBS "${_lib}/libstb_image_write.a")
# OpenGL ES 3.0 comes with emscripten (WebGL 2); epoxy's header is a bridge to it.
_fc_web_target(PkgConfig::EPOXY OPTIONS "-sUSE_WEBGL2=1;-sMAX_WEBGL_VERSION=2;-sMIN_WEBGL_VERSION=2")
