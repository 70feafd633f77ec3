// The page around the game (emscripten's --pre-js): the canvas, progress
// kept in IndexedDB, what a phone browser asks of a game (a tap before sound,
// fullscreen and the orientation sensor), and the tab being hidden.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var status = document.getElementById('status');
  // Emscripten's default home: the store, the consent answer, the settings
  // and the logs all live under it (XDG defaults), so one IndexedDB mount
  // keeps them all.
  var HOME = '/home/web_user';
  var syncing = false, again = false, timer = 0;

  Module.canvas = canvas;
  // The command line, from the address: index.html?args=--fresh%20--quality%20Low
  // (as `firecrew play --fresh --quality Low`); none plays as `firecrew` does.
  var query = new URLSearchParams(location.search).get('args');
  Module.arguments = query ? query.split(/\s+/).filter(function (a) { return a; }) : [];
  Module.print = function (t) { console.log(t); };
  Module.printErr = function (t) { console.warn(t); };
  Module.setStatus = function (t) { if (status) status.textContent = t || ''; };

  // Copies the in-memory files into IndexedDB; one copy at a time, and
  // one more after it when a write came meanwhile.
  function persist() {
    if (timer) { clearTimeout(timer); timer = 0; }
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('firecrew: progress could not be kept in the browser: ' + err);
      Module.fcPersisted = (Module.fcPersisted || 0) + 1;
      if (again) { again = false; persist(); }
    });
  }
  // Called by the game after each committed write (platform/file_sync.h).
  Module.fcFilesWritten = function () { if (!timer) timer = setTimeout(persist, 200); };
  Module.fcPersistNow = persist;

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    try { FS.mkdir(HOME); } catch (e) { /* there already */ }
    FS.mount(IDBFS, {}, HOME);
    addRunDependency('firecrew-idbfs');
    FS.syncfs(true, function (err) {
      // Without IndexedDB (some private modes) the game plays from memory.
      if (err) console.warn('firecrew: no saved progress in this browser: ' + err);
      Module.fcStorageReady = !err;
      removeRunDependency('firecrew-idbfs');
    });
  });
  Module.onRuntimeInitialized = function () { Module.setStatus(''); };
  // main has been left for the browser's frame loop: the frames it leaves
  // behind must not be built over (src/frontend/web_frame_loop.cpp).
  Module.postRun = Module.postRun || [];
  Module.postRun.push(function () {
    if (Module.fcLoopStack) stackRestore(Module.fcLoopStack);
  });

  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext : null;
  }

  // Browsers start sound, fullscreen, the orientation lock and the motion
  // sensor only from a user gesture: the first tap (or click, or key) asks.
  var asked = false;
  function firstGesture() {
    var ac = audioContext();
    if (ac && ac.state === 'suspended') ac.resume();
    if (asked) return;
    asked = true;
    var root = document.documentElement;
    var full = root.requestFullscreen || root.webkitRequestFullscreen;
    if (full && !document.fullscreenElement) {
      try {
        var p = full.call(root, { navigationUI: 'hide' });
        if (p && p.then) p.then(lockLandscape, function () { lockLandscape(); });
        else lockLandscape();
      } catch (e) { lockLandscape(); }
    } else {
      lockLandscape();
    }
    if (window.DeviceOrientationEvent && typeof DeviceOrientationEvent.requestPermission === 'function') {
      DeviceOrientationEvent.requestPermission().then(function (answer) {
        if (answer === 'granted') listenToTilt();
      }, function () {});
    } else {
      listenToTilt();
    }
  }
  function lockLandscape() {
    if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function () {});
  }
  // A touch gives the page that right only when the finger lifts (touchend,
  // pointerup), a mouse when pressed.
  ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, firstGesture, { capture: true, passive: true });
  });

  // Tilt steering: the game reads Module.fcTilt each frame as its "Tilt"
  // axis (src/frontend/device_tilt.h), the sine of the roll, positive to the
  // right. In landscape the steering roll is the sensor's beta, its sign by
  // which way round the phone is held; in portrait, gamma.
  function listenToTilt() {
    window.addEventListener('deviceorientation', function (e) {
      if (e.beta === null || e.gamma === null) return;
      var angle = (screen.orientation && typeof screen.orientation.angle === 'number') ? screen.orientation.angle
                : (typeof window.orientation === 'number' ? window.orientation : 0);
      var roll = angle === 90 ? e.beta : (angle === -90 || angle === 270) ? -e.beta : e.gamma;
      Module.fcTilt = Math.sin(roll * Math.PI / 180);
    });
  }

  // A hidden tab: sound stops, the files are kept at once (a phone may
  // close the tab from there); the game itself is not called while hidden.
  function hidden() {
    var ac = audioContext();
    if (ac && ac.state === 'running') ac.suspend();
    if (typeof FS !== 'undefined' && Module.calledRun) persist();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') hidden();
    else { var ac = audioContext(); if (ac && asked) ac.resume(); }
  });
  window.addEventListener('pagehide', hidden);

  // No pinch-zoom, scroll or long-press menu over the game (iOS ignores touch-action for gestures).
  ['gesturestart', 'gesturechange', 'gestureend'].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  });
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });
  document.addEventListener('dblclick', function (e) { e.preventDefault(); }, { passive: false });
})();
