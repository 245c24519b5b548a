// The painter worker's side (pre-js of site/thermae-painter.js): takes the page's requests for
// pictures ({id, sprite} or {id, figure: [kind, skin, family, phase, floor]}, with width, height
// and tint), paints them with the art kit in its own WebAssembly and sends each back as a bitmap
// with its painted size and opaque core ({id, bitmap, width, height, opaque}; no bitmap when
// nothing was painted). Requests that come before the program is ready wait their turn.
(function() {
  var waiting = [], ready = false;
  function paint(r) {
    var info = Module._malloc(24), pixels = 0;
    if (r.sprite !== undefined) {
      var length = lengthBytesUTF8(r.sprite) + 1, text = Module._malloc(length);
      stringToUTF8(r.sprite, text, length);
      pixels = Module._thermae_paint_sprite(text, r.width, r.height, r.tint, info);
      Module._free(text);
    } else {
      var f = r.figure;
      pixels = Module._thermae_paint_figure(f[0], f[1], f[2], f[3], f[4], r.width, r.height,
                                            r.tint, info);
    }
    var out = {id: r.id};
    if (pixels) {
      var i = HEAP32.subarray(info >> 2, (info >> 2) + 6), w = i[0], h = i[1];
      var c = new OffscreenCanvas(w, h);
      c.getContext("2d").putImageData(
          new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, w * h * 4), w, h), 0, 0);
      out.bitmap = c.transferToImageBitmap();
      out.width = w;
      out.height = h;
      out.opaque = [i[2], i[3], i[4], i[5]];
      Module._free(pixels);
    }
    Module._free(info);
    postMessage(out, out.bitmap ? [out.bitmap] : []);
  }
  self.onmessage = function(e) {
    if (ready) paint(e.data);
    else waiting.push(e.data);
  };
  Module.onRuntimeInitialized = function() {
    ready = true;
    waiting.forEach(paint);
    waiting = [];
    postMessage({ready: true});
  };
})();
