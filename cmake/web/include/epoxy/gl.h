// The web build's stand-in for libepoxy's header: in the browser the GL
// functions are WebGL 2's, which emscripten offers as OpenGL ES 3.0.
#pragma once
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>
