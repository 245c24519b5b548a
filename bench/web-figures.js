// Figures of the browser build (scripts/web --build-only first): the download (wasm, data and
// scripts, the painter worker's among them, gzip -9), the time to the first frame on 127.0.0.1
// (the median of three fresh loads), and after MINUTES of play by the quick scripted player
// (default 10) the mean and worst frame cost (ticking and drawing, as the game measures it) and
// its parts, the level reached, the picture cache, what a frame costs the page's thread in all
// (the game, then the canvas's hand-over to the compositor, which Chromium does after the game's
// callback) and the JS heap, in headless Chromium as a phone.
//   node bench/web-figures.js [--minutes N] [--shots DIR]   (DIR: a screenshot each minute)
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const {Browser, serve, sleep, repo} = require("../tests/web/browser.js");

const site = process.env.THERMAE_SITE || path.join(repo, "build-web/site");
const at = process.argv.indexOf("--minutes");
const minutes = at > 0 ? Number(process.argv[at + 1]) : 10;
const shotsAt = process.argv.indexOf("--shots");
const shots = shotsAt > 0 ? process.argv[shotsAt + 1] : "";

(async () => {
  let total = 0;
  for (const f of ["thermae.wasm", "thermae.data", "thermae.js", "thermae-painter.wasm",
                   "thermae-painter.js", "index.html"]) {
    const bytes = fs.readFileSync(path.join(site, f));
    const packed = zlib.gzipSync(bytes, {level: 9}).length;
    total += packed;
    console.log(`download ${f}: ${(bytes.length / 1e6).toFixed(2)} MB, ${(packed / 1e6).toFixed(2)} MB gzip`);
  }
  console.log(`download total: ${(total / 1e6).toFixed(2)} MB gzip (target 4 MB)`);

  const server = await serve(site);
  let browser = await Browser.open();
  try {
    const firsts = [];
    for (let i = 0; i < 3; ++i) {
      await browser.go("about:blank");
      await browser.go(server.url);
      firsts.push((await browser.firstFrame()).firstFrameMs);
    }
    firsts.sort((a, b) => a - b);
    console.log(`first frame: ${firsts[1].toFixed(0)} ms after navigation (target 1500 ms)`);
    // A new game for the play, as `thermae sim` starts one: a fresh browser, so that the save
    // the loads above left behind does not carry over.
    await browser.close();
    browser = await Browser.open();
    await browser.go(server.url);
    await browser.firstFrame();
    // Play: the headless runner's quick player (`thermae sim --bot tapper`) plays through the
    // game's input, closing what a player closes (the level-up card, the consent window, reward
    // panels) as well as sending visitors; the level it reaches each minute shows the game moving.
    if (!(await browser.run("return Module.thermaePage.startScriptedPlayer();")))
      throw new Error("the page has no game to play");
    const start = Date.now(), end = start + minutes * 60000;
    for (let minute = 1; Date.now() < end; ++minute) {
      await sleep(Math.max(0, Math.min(end, start + minute * 60000) - Date.now()));
      const q = await browser.probe();
      console.log(`  minute ${minute}: level ${q.level}, money ${q.money}, ` +
                  `${q.commands} draw commands, picture cache ${(q.cachedBytes / 1e6).toFixed(1)} MB`);
      if (shots) {
        fs.mkdirSync(shots, {recursive: true});
        fs.writeFileSync(path.join(shots, `minute-${minute}.png`), await browser.screenshot());
      }
    }
    const p = await browser.probe();
    const heap = await browser.run(
        "return performance.memory ? performance.memory.usedJSHeapSize : 0;");
    console.log(`after ${minutes} game minutes: level ${p.level}, money ${p.money}, ` +
                `${p.frames} frames, ${p.commands} draw commands`);
    console.log(`frame cost: mean ${p.frameMeanMs.toFixed(2)} ms, worst ${p.frameMaxMs.toFixed(1)} ` +
                `ms (target 4 ms); JS heap ${(heap / 1e6).toFixed(1)} MB; ` +
                `picture cache ${(p.cachedBytes / 1e6).toFixed(1)} MB, ${p.painted} pictures painted`);
    console.log(`frame cost in parts (means): game tick ${p.tickMeanMs.toFixed(2)} ms, draw list ` +
                `${p.buildMeanMs.toFixed(2)} ms, canvas renderer ${p.drawMeanMs.toFixed(2)} ms ` +
                `(of which painting pictures and texts ${p.paintMeanMs.toFixed(2)} ms, canvas calls ` +
                `${p.emitMeanMs.toFixed(2)} ms)`);
    console.log(`page thread per frame: mean ${p.mainFrameMeanMs.toFixed(2)} ms, worst ` +
                `${p.mainFrameMaxMs.toFixed(1)} ms (the game, the canvas's rasterizing and compositing)`);
  } finally {
    await browser.close();
    server.stop();
  }
})().catch((e) => {
  console.error("web-figures: " + e.message);
  process.exit(1);
});
