#!/usr/bin/env bash
# Builds the libraries of the WebAssembly build once, with emscripten, from the
# Debian source packages that `install-deps.sh --web` unpacked into
# build/web-deps/src: SDL2 and Bullet with emcmake, SQLite's amalgamation
# (generated from Debian's source tree) and Dear ImGui with emcc. The headers
# of the header-only libraries (fmt, glm, CLI11, stb) are copied from their
# Debian packages. Everything lands in build/web-deps/prefix; a library
# already there is not built again.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
deps=$root/build/web-deps
src=$deps/src
prefix=$deps/prefix
work=$deps/work
jobs=${JOBS:-4}
mkdir -p "$prefix/include" "$prefix/lib" "$work"
# Debian's emscripten runs its JavaScript tools with the system's node, which
# does not look in Debian's module folder for acorn by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

one() { ls -d "$src/$1"-*/ 2>/dev/null | head -1; }
need() {
  [ -n "$(one "$1")" ] || { echo "firecrew: the source of $1 is missing: run scripts/install-deps.sh --web" >&2; exit 1; }
}
for p in libsdl2 bullet sqlite3 imgui; do need "$p"; done

# Each library once; several at a time (each one's configure step is mostly
# waiting for emcc to start).
build_sdl2() {
# SDL2: the emscripten back ends of video, audio, input and power, no
# threads, as SDL's own include/SDL_config_emscripten.h sets them. Its CMake
# configure step runs the compiler for each of some two hundred checks, which
# emcc (a Python program) makes take longer than all of SDL's compiling; the
# sources are compiled directly instead: each driver's file compiles to
# nothing unless that header enables it.
if [ ! -f "$prefix/lib/libSDL2.a" ]; then
  echo "firecrew: building SDL2 for the web"
  sdl=$(one libsdl2)
  rm -rf "$work/sdl2" && mkdir -p "$work/sdl2" "$prefix/include/SDL2"
  (cd "$sdl" && ls src/*.c src/atomic/*.c src/audio/*.c src/audio/{disk,dummy,emscripten}/*.c src/cpuinfo/*.c \
     src/dynapi/*.c src/events/*.c src/file/*.c src/filesystem/emscripten/*.c src/haptic/*.c src/haptic/dummy/*.c \
     src/joystick/*.c src/joystick/emscripten/*.c src/joystick/virtual/*.c src/libm/*.c src/loadso/dlopen/*.c \
     src/locale/*.c src/locale/emscripten/*.c src/misc/*.c src/misc/emscripten/*.c src/power/*.c \
     src/power/emscripten/*.c src/render/*.c src/render/software/*.c src/render/opengles2/*.c src/sensor/*.c \
     src/sensor/dummy/*.c src/stdlib/*.c src/thread/*.c src/thread/generic/*.c src/timer/*.c src/timer/unix/*.c \
     src/video/*.c src/video/emscripten/*.c src/video/yuv2rgb/*.c) >"$work/sdl2/files.txt"
  (cd "$sdl" && xargs -P "$jobs" -I{} sh -c 'emcc -O3 -Iinclude -c "$1" -o "$2/$(echo "$1" | tr / _).o"' _ {} "$work/sdl2" \
     <"$work/sdl2/files.txt")
  emar rcs "$prefix/lib/libSDL2.a" "$work"/sdl2/*.o
  cp "$sdl"/include/*.h "$prefix/include/SDL2/"
fi
}

build_bullet() {
# Bullet: single precision, as Debian's libbullet-dev, and only the libraries the game links.
if [ ! -f "$prefix/lib/libBulletDynamics.a" ]; then
  echo "firecrew: building Bullet for the web"
  emcmake cmake -S "$(one bullet)" -B "$work/bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_SHARED_LIBS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON \
    -DCMAKE_CXX_FLAGS="-O3" >/dev/null
  cmake --build "$work/bullet" -j "$jobs" --target BulletDynamics BulletCollision LinearMath >/dev/null
  mkdir -p "$prefix/include/bullet"
  (cd "$(one bullet)/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  find "$work/bullet" \( -name libBulletDynamics.a -o -name libBulletCollision.a -o -name libLinearMath.a \) \
    -exec cp {} "$prefix/lib/" \;
fi

}

build_sqlite3() {
# SQLite: the amalgamation, generated from Debian's source tree, compiled
# without threads or loadable extensions (the browser has neither).
if [ ! -f "$prefix/lib/libsqlite3.a" ]; then
  echo "firecrew: building SQLite for the web"
  rm -rf "$work/sqlite3" && mkdir -p "$work/sqlite3"
  (cd "$work/sqlite3" && "$(one sqlite3)/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
  emcc -O3 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c "$work/sqlite3/sqlite3.c" -o "$work/sqlite3/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3/sqlite3.o"
  cp "$work/sqlite3/sqlite3.h" "$work/sqlite3/sqlite3ext.h" "$prefix/include/"
fi

}

build_imgui() {
# Dear ImGui: the core and the OpenGL 3 back end (which speaks GL ES 3.0 under emscripten).
if [ ! -f "$prefix/lib/libimgui.a" ]; then
  echo "firecrew: building Dear ImGui for the web"
  im=$(one imgui)
  rm -rf "$work/imgui" && mkdir -p "$work/imgui" "$prefix/include/imgui/backends"
  for f in imgui imgui_draw imgui_tables imgui_widgets imgui_demo misc/cpp/imgui_stdlib backends/imgui_impl_opengl3; do
    em++ -O3 -std=c++20 -I"$im" -c "$im/$f.cpp" -o "$work/imgui/$(basename "$f").o"
  done
  emar rcs "$prefix/lib/libimgui.a" "$work"/imgui/*.o
  cp "$im"/*.h "$prefix/include/imgui/"
  cp "$im"/backends/imgui_impl_opengl3*.h "$prefix/include/imgui/backends/"
  cp "$im"/misc/cpp/imgui_stdlib.h "$prefix/include/imgui/"
fi

}

pids=()
for lib in sdl2 bullet sqlite3 imgui; do
  "build_$lib" &
  pids+=($!)
done
for p in "${pids[@]}"; do wait "$p"; done

# stb_image_write's implementation (Debian's libstb has it compiled; here it
# is compiled once from the same header).
if [ ! -f "$prefix/lib/libstb_image_write.a" ]; then
  mkdir -p "$work/stb"
  printf '#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n' >"$work/stb/stb_image_write.c"
  emcc -O3 -I/usr/include/stb -c "$work/stb/stb_image_write.c" -o "$work/stb/stb_image_write.o"
  emar rcs "$prefix/lib/libstb_image_write.a" "$work/stb/stb_image_write.o"
fi

# Header-only libraries, as Debian installs them.
for d in fmt glm CLI stb; do
  [ -d "$prefix/include/$d" ] || cp -r "/usr/include/$d" "$prefix/include/$d"
done
echo "firecrew: web libraries ready in ${prefix#$root/}"
