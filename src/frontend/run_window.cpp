#include "frontend/run_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "frontend/font_locator.h"
#include "frontend/frame_stats.h"
#include "frontend/gl_renderer.h"
#include "frontend/mixer.h"
#include "frontend/null_audio_output.h"
#include "frontend/orbit_camera.h"
#include "frontend/overlay.h"
#include "frontend/particle_sim.h"
#include "frontend/pointer_router.h"
#include "frontend/scene_snapshot.h"
#include "frontend/screenshot.h"
#include "frontend/sdl_audio_output.h"
#include "frontend/sdl_input.h"
#include "platform/engine.h"

namespace fc::frontend {

namespace {

constexpr double kMaxFrameSeconds = 0.1;  // a stall never becomes one huge physics jump

// Owns SDL's video and controller subsystems for the run.
struct SdlSession {
  bool ok = false;
  SdlSession() {
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) == 0;
  }
  ~SdlSession() { SDL_Quit(); }
};

std::vector<uint8_t> readBackBuffer(int w, int h) {
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the window is opaque
  return pixels;
}

}  // namespace

int runWindow(Engine& engine, const WindowSettings& settings) {
  SdlSession sdl;
  if (!sdl.ok) {
    std::fprintf(stderr, "firecrew: SDL could not start: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the 3D picture has its own depth buffer offscreen
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window(
      SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       std::max(64, settings.width), std::max(64, settings.height), flags),
      SDL_DestroyWindow);
  if (!window) {
    std::fprintf(stderr, "firecrew: no window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GLContext gl = SDL_GL_CreateContext(window.get());
  if (!gl) {
    std::fprintf(stderr, "firecrew: no OpenGL 3.3 context: %s\n", SDL_GetError());
    return 1;
  }
  const bool bench = settings.benchFrames > 0;
  SDL_GL_SetSwapInterval(settings.vsync && !bench ? 1 : 0);

  int exitCode = 0;
  {
    GlRenderer renderer(false);
    Overlay overlay(locateFont(std::getenv("FIRECREW_FONT")), "#version 330 core");
    PointerRouter router;
    SdlInput input;
    ParticleSim particles;
    Mixer mixer;
    mixer.masterVolume = settings.masterVolume;
    mixer.muted = settings.muted;
    std::unique_ptr<AudioOutput> audio;
    if (settings.audio && !bench) {
      auto sdlAudio = std::make_unique<SdlAudioOutput>(mixer.sampleRate());
      if (sdlAudio->isOpen()) audio = std::move(sdlAudio);
    }
    if (!audio) audio = std::make_unique<NullAudioOutput>();

    const CameraProvider camera = settings.camera ? settings.camera : OrbitCamera{}.provider();
    bool fullscreen = settings.fullscreen;
    bool focused = true;
    bool screenshotRequested = false;
    int screenshotCounter = 0;
    uint64_t framesDrawn = 0;
    std::vector<double> frameTimes;
    double frameSeconds = 1.0 / 60.0;

    engine.setDrawHook([&](Engine& e) {
      int w = 1, h = 1;
      SDL_GL_GetDrawableSize(window.get(), &w, &h);
      particles.update(e, e.time().deltaTime);
      const SceneSnapshot scene = takeSnapshot(e);
      FrameView view;
      view.scene = &scene;
      view.particles = &particles.particles();
      view.drawableWidth = w;
      view.drawableHeight = h;
      view.quality = e.quality().currentLevel();
      view.qualityRevision = e.quality().revision();
      view.camera = camera(e, static_cast<float>(w) / static_cast<float>(std::max(1, h)));
      renderer.draw(view);
      overlay.draw(e, router, Vec2{static_cast<float>(w), static_cast<float>(h)});
      ++framesDrawn;

      const bool atRequested = settings.screenshotAt && settings.screenshotAt->frame == framesDrawn;
      if (atRequested || screenshotRequested) {
        const auto pixels = readBackBuffer(w, h);
        std::filesystem::path file;
        if (atRequested) {
          file = settings.screenshotAt->file;
        } else {
          const auto now = std::chrono::system_clock::now().time_since_epoch();
          file = screenshotDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")) /
                 screenshotFileName(std::chrono::duration_cast<std::chrono::seconds>(now).count(), screenshotCounter++);
        }
        if (writePng(file, w, h, pixels)) {
          e.log().debug("screenshot saved: " + file.string());
          std::printf("firecrew: screenshot %s\n", file.string().c_str());
        } else {
          std::fprintf(stderr, "firecrew: could not write %s\n", file.string().c_str());
          if (atRequested) exitCode = 2;
        }
        screenshotRequested = false;
      }
      SDL_GL_SwapWindow(window.get());
    });

    Uint64 last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    bool running = true;
    uint64_t frames = 0;
    while (running) {
      WindowRequests req;
      int ww = 1, wh = 1;
      SDL_GetWindowSize(window.get(), &ww, &wh);
      int dw = 1, dh = 1;
      SDL_GL_GetDrawableSize(window.get(), &dw, &dh);
      // Window coordinates to drawable pixels (they differ on high-density screens).
      const Vec2 win{static_cast<float>(dw), static_cast<float>(dh)};
      const float pixelRatio = static_cast<float>(dw) / static_cast<float>(std::max(1, ww));
      SDL_Event ev;
      while (SDL_PollEvent(&ev)) {
        if (pixelRatio != 1.0f && (ev.type == SDL_MOUSEMOTION || ev.type == SDL_MOUSEBUTTONDOWN || ev.type == SDL_MOUSEBUTTONUP)) {
          if (ev.type == SDL_MOUSEMOTION) {
            ev.motion.x = static_cast<Sint32>(static_cast<float>(ev.motion.x) * pixelRatio);
            ev.motion.y = static_cast<Sint32>(static_cast<float>(ev.motion.y) * pixelRatio);
          } else {
            ev.button.x = static_cast<Sint32>(static_cast<float>(ev.button.x) * pixelRatio);
            ev.button.y = static_cast<Sint32>(static_cast<float>(ev.button.y) * pixelRatio);
          }
        }
        input.handle(ev, win, req);
      }
      if (req.quit) break;
      if (req.toggleFullscreen) {
        fullscreen = !fullscreen;
        SDL_SetWindowFullscreen(window.get(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
      }
      if (req.screenshot) screenshotRequested = true;
      if (req.focusLost) {
        focused = false;
        input.releaseAll();
      }
      if (req.focusGained) focused = true;

      if (!focused && settings.pauseOnFocusLoss && !bench && !settings.screenshotAt && settings.maxFrames == 0) {
        // Paused: the game clock stands still and the loop sleeps until something happens.
        input.feed(engine, router);
        SDL_WaitEventTimeout(nullptr, 100);
        last = SDL_GetPerformanceCounter();
        continue;
      }

      router.setCanvasScale(overlay.scaler.scaleFor(win));
      input.feed(engine, router);
      const Uint64 now = SDL_GetPerformanceCounter();
      const double measured = static_cast<double>(now - last) / ticksPerSecond;
      last = now;
      if (frames > 0) {
        frameSeconds = std::clamp(measured, 0.0, kMaxFrameSeconds);
        if (bench) frameTimes.push_back(measured);
      }
      engine.frame(frameSeconds);
      audio->pump(mixer, engine, frameSeconds);
      ++frames;
      if (bench && frames >= static_cast<uint64_t>(settings.benchFrames) + 1) running = false;
      if (settings.maxFrames > 0 && frames >= settings.maxFrames) running = false;
    }
    if (bench) {
      const FrameStats s = summariseFrames(frameTimes);
      std::printf("firecrew: %zu frames, mean %.2f ms, 99th percentile %.2f ms, max %.2f ms\n", s.frames, s.meanMs,
                  s.p99Ms, s.maxMs);
    }
    router.cancelAll(engine);
    engine.setDrawHook(nullptr);
  }
  SDL_GL_DeleteContext(gl);
  return exitCode;
}

}  // namespace fc::frontend
