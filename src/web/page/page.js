// The page's side of the game (runs before the module starts): the canvas at the device's pixel
// ratio, the fonts, and the events the game takes — touch and mouse as pointers, Esc and the
// browser's back gesture as Back, the page hidden or left as a pause that saves.
Module.noInitialRun = true;
Module.thermaePage = (function() {
  var page = {
    canvas: null,   // the page's <canvas> element: layout and input
    surface: null,  // what is drawn on: the element's offscreen canvas, or the element itself
    context: null,
    ratio: 1,
    images: {},
    clipped: false,
    cleared: true,  // the canvas lost its pixels since the last frame drawn
    game: 0,
    firstFrameMs: 0,
    frames: 0,
    families: ["ThermaeSans", "ThermaeSansBold", "ThermaeSansOblique", "ThermaeSansBoldOblique"],
  };
  var fontFiles = ["DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                   "DejaVuSans-BoldOblique.ttf"];

  page.css = function(rgba) {
    rgba = rgba >>> 0;
    return "rgba(" + (rgba >>> 24) + "," + ((rgba >>> 16) & 255) + "," + ((rgba >>> 8) & 255) +
           "," + (rgba & 255) / 255 + ")";
  };
  page.font = function(style, size) {
    var family = page.families[style & 3];
    if (!page.loaded[style & 3]) family = page.families[style & 1];
    return size + "px " + family;
  };
  page.loaded = [false, false, false, false];

  // The backing store in device pixels; the game's input in CSS pixels.
  page.resize = function() {
    var ratio = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(window.innerWidth * ratio));
    var h = Math.max(1, Math.round(window.innerHeight * ratio));
    page.ratio = ratio;
    if (page.surface.width !== w || page.surface.height !== h) {
      page.surface.width = w;
      page.surface.height = h;
      page.cleared = true;
    }
    if (page.game) Module._thermae_web_resize(page.game, window.innerWidth, window.innerHeight);
  };

  // "#still" in the address stops the game after its first frame (screenshots, comparisons).
  page.frameDrawn = function() {
    if (page.frames++ === 0) {
      page.firstFrameMs = performance.now();
      document.body.classList.add("playing");
      if (location.hash === "#still") Module._thermae_web_visible(page.game, 0);
    }
  };

  var slot = 0;
  page.probe = function() {
    if (!page.game) return null;
    if (!slot) slot = Module._thermae_web_text_slot();
    var probe = JSON.parse(UTF8ToString(Module._thermae_web_probe(page.game, slot)));
    probe.firstFrameMs = page.firstFrameMs;
    var busy = page.busy;
    probe.mainFrameMeanMs = busy.frames ? busy.sum / busy.frames : 0;
    probe.mainFrameMaxMs = busy.max;
    probe.pixelRatio = page.ratio;
    probe.canvas = [page.surface.width, page.surface.height];
    return probe;
  };
  // The headless runner's quick player plays from now on (the figures); only when asked.
  page.startScriptedPlayer = function() {
    if (page.game) Module._thermae_web_start_scripted_player(page.game);
    return !!page.game;
  };
  page.queueHead = function() {
    if (!page.game) return null;
    if (!slot) slot = Module._thermae_web_text_slot();
    return JSON.parse(UTF8ToString(Module._thermae_web_queue_head(page.game, slot)));
  };

  function listen() {
    var c = page.canvas;
    // Touch and mouse through pointer events: the mouse is pointer 0, each finger its own.
    var pointer = function(type) {
      return function(e) {
        e.preventDefault();
        var id = e.pointerType === "mouse" ? 0 : 1 + (e.pointerId & 0xffff);
        if (e.pointerType === "mouse" && e.button > 0 && type !== 1) return;
        if (type === 0 && c.setPointerCapture) c.setPointerCapture(e.pointerId);
        if (type === 1 && e.pointerType === "mouse" && !(e.buttons & 1)) return;
        var r = c.getBoundingClientRect();
        Module._thermae_web_pointer(page.game, type, e.clientX - r.left, e.clientY - r.top, id);
      };
    };
    c.addEventListener("pointerdown", pointer(0));
    c.addEventListener("pointermove", pointer(1));
    c.addEventListener("pointerup", pointer(2));
    c.addEventListener("pointercancel", pointer(3));
    c.addEventListener("contextmenu", function(e) { e.preventDefault(); });
    window.addEventListener("keydown", function(e) {
      if (e.repeat) return;
      if (e.key === "Escape") Module._thermae_web_key(page.game, 0);
      else if (e.key === "F1") {
        e.preventDefault();
        Module._thermae_web_key(page.game, 1);
      }
    });
    // The back gesture: one entry of our own in the history, taken back at every Back.
    history.pushState({thermae: true}, "");
    window.addEventListener("popstate", function() {
      Module._thermae_web_key(page.game, 0);
      history.pushState({thermae: true}, "");
    });
    var visible = function() {
      Module._thermae_web_visible(page.game, document.visibilityState === "visible" ? 1 : 0);
    };
    document.addEventListener("visibilitychange", visible);
    window.addEventListener("pagehide", function() { Module._thermae_web_visible(page.game, 0); });
    window.addEventListener("pageshow", visible);
    window.addEventListener("resize", page.resize);
    page.surface.addEventListener("contextrestored", function() { page.cleared = true; });
  }

  // What each animation frame costs the page's thread in all: from the start of the frame's
  // callbacks (this one runs first) to the end of the frame's task, so the game, the canvas's
  // drawing and the handing of the canvas to the compositor, as the figures report it. The first
  // frames build the caches and are left out, as the game's own frame costs leave them out.
  page.busy = {frames: 0, sum: 0, max: 0, seen: 0, start: 0};
  function measureFrames() {
    var busy = page.busy, channel = new MessageChannel();
    channel.port1.onmessage = function() {
      var ms = performance.now() - busy.start;
      if (++busy.seen <= 60) return;
      ++busy.frames;
      busy.sum += ms;
      if (ms > busy.max) busy.max = ms;
    };
    var frame = function() {
      busy.start = performance.now();
      channel.port2.postMessage(0);
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  }

  page.start = function(game) {
    page.game = game;
    measureFrames();
    page.resize();
    listen();
    if (document.visibilityState !== "visible") Module._thermae_web_visible(game, 0);
  };

  // The painter worker (src/web/page/painter.js) paints big pictures away from this thread; the
  // game asks for them through page.paint and gets them through _thermae_web_painted. Without
  // workers, or when the worker fails, the game paints them itself.
  page.painterReady = false;
  function startPainter() {
    if (typeof Worker === "undefined" || typeof OffscreenCanvas === "undefined") return;
    var worker;
    try {
      worker = new Worker("thermae-painter.js");
    } catch (e) {
      return;
    }
    worker.onmessage = function(e) {
      var m = e.data;
      if (m.ready) {
        page.painterReady = true;
        return;
      }
      if (m.bitmap) page.images[m.id] = m.bitmap;
      var o = m.opaque || [0, 0, 0, 0];
      var kept = page.game && Module._thermae_web_painted(page.game, m.id, m.width || 0,
                                                          m.height || 0, o[0], o[1], o[2], o[3]);
      if (!kept && m.bitmap) {
        m.bitmap.close();
        delete page.images[m.id];
      }
    };
    worker.onerror = function(e) {
      console.warn("thermae: the painter worker stopped (" + (e.message || "no reason") +
                   "); pictures are painted on the page");
      page.painterReady = false;
      page.paint = function() {};
      worker.terminate();
      if (page.game) Module._thermae_web_painter_lost(page.game);
    };
    page.paint = function(request) { worker.postMessage(request); };
  }
  page.paint = function() {};

  // The fonts the game draws with come in the data package; the canvas gets them before the game
  // starts, so that no text is drawn in a stand-in face. The canvas is drawn through its
  // offscreen form, still on this thread: a changed frame then goes to the compositor without
  // the copy of the whole canvas that the element's own context makes at every change when the
  // browser draws without a GPU (on a phone-sized canvas, more than the game's whole frame).
  Module.onRuntimeInitialized = function() {
    page.canvas = document.getElementById("game");
    page.surface = page.canvas;
    if (page.canvas.transferControlToOffscreen) {
      try {
        page.surface = page.canvas.transferControlToOffscreen();
      } catch (e) {
        page.surface = page.canvas;
      }
    }
    page.context = page.surface.getContext("2d", {alpha: false});
    startPainter();
    var loads = fontFiles.map(function(file, i) {
      var bytes;
      try {
        bytes = FS.readFile("/fonts/" + file);
      } catch (e) {
        return Promise.resolve();
      }
      var face = new FontFace(page.families[i], bytes);
      return face.load().then(function(f) {
        document.fonts.add(f);
        page.loaded[i] = true;
      });
    });
    Promise.all(loads).catch(function(e) {
      console.warn("thermae: a font did not load: " + e);
    }).then(function() { callMain([]); });
  };
  return page;
})();
