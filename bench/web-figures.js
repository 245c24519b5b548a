// Figures of the browser build (scripts/web --build-only first): the download (wasm, data and
// script, gzip -9), the time to the first frame on 127.0.0.1 (the median of three fresh loads),
// and after MINUTES of play (default 10) the mean and worst frame cost (ticking and drawing, as
// the page measures it) and the JS heap, in headless Chromium as a phone.
//   node bench/web-figures.js [--minutes N]
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const {Browser, serve, sleep, repo} = require("../tests/web/browser.js");

const site = process.env.THERMAE_SITE || path.join(repo, "build-web/site");
const at = process.argv.indexOf("--minutes");
const minutes = at > 0 ? Number(process.argv[at + 1]) : 10;

(async () => {
  let total = 0;
  for (const f of ["thermae.wasm", "thermae.data", "thermae.js", "index.html"]) {
    const bytes = fs.readFileSync(path.join(site, f));
    const packed = zlib.gzipSync(bytes, {level: 9}).length;
    total += packed;
    console.log(`download ${f}: ${(bytes.length / 1e6).toFixed(2)} MB, ${(packed / 1e6).toFixed(2)} MB gzip`);
  }
  console.log(`download total: ${(total / 1e6).toFixed(2)} MB gzip (target 4 MB)`);

  const server = await serve(site);
  const browser = await Browser.open();
  try {
    const firsts = [];
    for (let i = 0; i < 3; ++i) {
      await browser.go("about:blank");
      await browser.go(server.url);
      firsts.push((await browser.firstFrame()).firstFrameMs);
    }
    firsts.sort((a, b) => a - b);
    console.log(`first frame: ${firsts[1].toFixed(0)} ms after navigation (target 1500 ms)`);
    // Play: a tap on the head of the queue every half second, as a player would.
    const end = Date.now() + minutes * 60000;
    while (Date.now() < end) {
      const head = await browser.run("return Module.thermaePage.queueHead();");
      if (head && head.x !== undefined) await browser.tap(head.x, head.y);
      await sleep(500);
    }
    const p = await browser.probe();
    const heap = await browser.run(
        "return performance.memory ? performance.memory.usedJSHeapSize : 0;");
    console.log(`after ${minutes} game minutes: level ${p.level}, money ${p.money}, ` +
                `${p.frames} frames, ${p.commands} draw commands`);
    console.log(`frame cost: mean ${p.frameMeanMs.toFixed(2)} ms, worst ${p.frameMaxMs.toFixed(1)} ` +
                `ms (target 4 ms); JS heap ${(heap / 1e6).toFixed(1)} MB; ` +
                `picture cache ${(p.cachedBytes / 1e6).toFixed(1)} MB`);
  } finally {
    await browser.close();
    server.stop();
  }
})().catch((e) => {
  console.error("web-figures: " + e.message);
  process.exit(1);
});
