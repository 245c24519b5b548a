// The page's drawing calls for src/web/PageCalls.h: Canvas 2D on the page's canvas, images as
// offscreen canvases by id. The state lives in Module.thermaePage (page.js).
mergeInto(LibraryManager.library, {
  // No programs start in a page: the desktop's address opener (never used here, the page opens
  // addresses itself) gets "not supported".
  posix_spawnp: function() { return 52; },
  thermae_page_canvas_size: function(width, height, ratio) {
    var page = Module.thermaePage;
    HEAP32[width >> 2] = page.canvas.width;
    HEAP32[height >> 2] = page.canvas.height;
    HEAPF64[ratio >> 3] = page.ratio;
  },
  thermae_canvas_begin: function(bar, x, y, w, h, bg) {
    var g = Module.thermaePage.context;
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.globalAlpha = 1;
    g.fillStyle = Module.thermaePage.css(bar);
    g.fillRect(0, 0, g.canvas.width, g.canvas.height);
    if (w > 0 && h > 0) {
      g.fillStyle = Module.thermaePage.css(bg);
      g.fillRect(x, y, w, h);
    }
    g.save();
    Module.thermaePage.clipped = false;
  },
  thermae_canvas_end: function() {
    var page = Module.thermaePage;
    if (page.clipped) page.context.restore();
    page.context.restore();
    page.clipped = false;
    page.frameDrawn();
  },
  thermae_canvas_clip: function(x, y, w, h) {
    var page = Module.thermaePage, g = page.context;
    if (page.clipped) g.restore();
    page.clipped = w >= 0;
    if (!page.clipped) return;
    g.save();
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.beginPath();
    g.rect(x, y, w, h);
    g.clip();
  },
  thermae_image_create: function(id, width, height, rgba) {
    var c = document.createElement("canvas");
    c.width = width;
    c.height = height;
    var data = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4).slice(),
                             width, height);
    c.getContext("2d").putImageData(data, 0, 0);
    Module.thermaePage.images[id] = c;
  },
  thermae_text_image_create: function(id, width, height, ascent, style, size, text, pens, count,
                                      rgb) {
    var c = document.createElement("canvas");
    c.width = width;
    c.height = height;
    var g = c.getContext("2d");
    g.font = Module.thermaePage.font(style, size);
    g.fillStyle = Module.thermaePage.css(rgb * 256 + 255);
    g.textBaseline = "alphabetic";
    // Each character at the pen position the desktop's font library gives it (whole pixels).
    var chars = Array.from(UTF8ToString(text));
    for (var i = 0; i < chars.length && i < count; ++i)
      g.fillText(chars[i], HEAP32[(pens >> 2) + i], ascent);
    Module.thermaePage.images[id] = c;
  },
  thermae_image_delete: function(id) { delete Module.thermaePage.images[id]; },
  thermae_draw_image: function(id, sx, sy, sw, sh, t, alpha, smooth) {
    var page = Module.thermaePage, g = page.context, image = page.images[id];
    if (!image || !(sw > 0 && sh > 0)) return;
    var m = HEAPF32.subarray(t >> 2, (t >> 2) + 6);
    g.setTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
    g.globalAlpha = alpha;
    g.imageSmoothingEnabled = smooth != 0;
    g.drawImage(image, sx, sy, sw, sh, 0, 0, 1, 1);
  },
  thermae_fill_box: function(t, rgba) {
    var g = Module.thermaePage.context;
    var m = HEAPF32.subarray(t >> 2, (t >> 2) + 6);
    g.setTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
    g.globalAlpha = 1;
    g.fillStyle = Module.thermaePage.css(rgba);
    g.fillRect(0, 0, 1, 1);
  },
  thermae_draw_polygon: function(id, sx, sy, sw, sh, t, points, count, alpha, rgba) {
    var page = Module.thermaePage, g = page.context;
    var m = HEAPF32.subarray(t >> 2, (t >> 2) + 6);
    var p = HEAPF32.subarray(points >> 2, (points >> 2) + 2 * count);
    g.save();
    g.setTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
    g.beginPath();
    g.moveTo(p[0], p[1]);
    for (var i = 1; i < count; ++i) g.lineTo(p[2 * i], p[2 * i + 1]);
    g.closePath();
    if (id < 0) {
      g.globalAlpha = 1;
      g.fillStyle = page.css(rgba);
      g.fill();
    } else if (page.images[id] && sw > 0 && sh > 0) {
      g.clip();
      g.globalAlpha = alpha;
      g.imageSmoothingEnabled = true;
      g.drawImage(page.images[id], sx, sy, sw, sh, 0, 0, 1, 1);
    }
    g.restore();
  },
});
