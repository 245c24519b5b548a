// The browser build in a real browser: headless Chromium as a phone (390 x 844 at pixel ratio 3,
// touch). The first frame against `thermae shot`, frames drawn in parts against the frame drawn
// whole, the painter worker's pictures against the page's own, a tap that earns money, the save across a reload and when the page is hidden, pages
// closed in the middle of play, a damaged record, the scripted player after reloads.
// Run by scripts/test when chromium is installed: node --test tests/web/page.test.js, with
// THERMAE_SITE (build-web/site) and THERMAE_BIN (the native thermae) in the environment.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const {execFileSync} = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const {Browser, serve, sleep, waitFor, decodePng, compare, repo} = require("./browser.js");

const site = process.env.THERMAE_SITE || path.join(repo, "build-web/site");
const thermae = process.env.THERMAE_BIN || path.join(repo, "build/src/thermae");
const out = fs.mkdtempSync(path.join(os.tmpdir(), "thermae-page-"));

let server, browser;
test.before(async () => {
  server = await serve(site);
  browser = await Browser.open();
});
test.after(async () => {
  if (browser) await browser.close();
  if (server) server.stop();
});

const record = () => browser.run("return localStorage.getItem('thermae.save');");
async function fresh() {
  await browser.go(server.url);
  await browser.run("localStorage.clear();");
  await browser.go(server.url);
  return browser.firstFrame();
}

// Holds the page still, reads its canvas, draws the same frame again whole (`repaint` 1: with its
// pictures painted again on the page) and counts the pixels that differ in their first `channels`
// channels (3: the colour, 4: the alpha too).
function redrawDifference(repaint, channels) {
  return browser.run(`
    var page = Module.thermaePage, g = page.context;
    Module._thermae_web_visible(page.game, 0);
    var w = page.surface.width, h = page.surface.height;
    var shown = g.getImageData(0, 0, w, h).data;
    Module._thermae_web_redraw(page.game, ${repaint});
    var again = g.getImageData(0, 0, w, h).data;
    var differ = 0;
    for (var i = 0; i < shown.length; i += 4)
      for (var c = 0; c < ${channels}; ++c)
        if (shown[i + c] !== again[i + c]) {
          ++differ;
          break;
        }
    return differ;`);
}

test("the first frame is the picture thermae shot draws", async () => {
  await fresh();
  // "#still" holds the page on its first frame.
  await browser.go("about:blank");
  await browser.go(server.url + "#still");
  const p = await browser.firstFrame();
  assert.deepStrictEqual(p.canvas, [1170, 2532]);
  assert.strictEqual(p.pixelRatio, 3);
  assert.strictEqual(p.frames, 1);
  const page = path.join(out, "page.png");
  fs.writeFileSync(page, await browser.screenshot());
  const shot = path.join(out, "shot.png");
  // Painted afresh, as the page paints: the test neither reads nor leaves a picture cache.
  execFileSync(thermae, ["shot", "--after", "0", "--size", "1170x2532", "--out", shot],
               {env: {...process.env, THERMAE_PICTURE_CACHE: "off"}});
  const d = compare(decodePng(fs.readFileSync(page)), decodePng(fs.readFileSync(shot)));
  console.log(`first frame against thermae shot: ${(100 * d.farShare).toFixed(2)} % of pixels ` +
              `differ by more than 48, mean difference ${d.meanDiff.toFixed(2)}`);
  assert.ok(d.farShare < 0.025, `too many pixels differ: ${d.farShare}`);
  assert.ok(d.meanDiff < 4, `mean difference ${d.meanDiff}`);
});

test("frames drawn in parts add up to the frame drawn whole", async () => {
  await fresh();
  // Visitors walk, money counts up, a tap flies coins: each frame paints only what changed.
  let partial = 0;
  for (let i = 0; i < 16; ++i) {
    const head = await browser.run("return Module.thermaePage.queueHead();");
    if (head && head.x !== undefined && i % 4 === 0) await browser.tap(head.x, head.y);
    await sleep(250);
    const p = await browser.probe();
    if (p.damaged > 0 && p.damaged < 0.5) ++partial;
  }
  assert.ok(partial > 0, "no frame was drawn in parts");
  const d = await redrawDifference(0, 3);
  assert.strictEqual(d, 0, `${d} pixels differ from the frame drawn whole`);
});

test("pictures from the painter worker are the pictures painted on the page", async () => {
  await fresh();
  await sleep(300);
  // Every picture painted again: the big ones by the worker, while the canvas keeps its frame.
  const before = (await browser.probe()).painterPaints;
  await browser.run("Module._thermae_web_forget_pictures(Module.thermaePage.game);");
  const p = await waitFor("the painter's pictures", async () => {
    const q = await browser.probe();
    return q.painterPaints > before && !q.waiting && q;
  }, 10000);
  await waitFor("a frame drawn with them", async () => (await browser.probe()).frames > p.frames + 2,
                3000);
  const d = await redrawDifference(1, 4);
  assert.strictEqual(d, 0, `${d} pixels differ from pictures painted on the page`);
});

test("a tap on the head of the queue earns money, and a reload keeps it", async () => {
  await fresh();
  const head = await waitFor("a visitor at the head of the queue", async () => {
    const h = await browser.run("return Module.thermaePage.queueHead();");
    return h && h.x !== undefined && h;
  });
  await browser.tap(head.x, head.y);
  const earned = await waitFor("money", async () => {
    const p = await browser.probe();
    return Number(p.money) > 0 && p;
  }, 5000);
  // A payment is flushed at once (other writes, such as each spawn's "closeTime", wait for the
  // next flush), so the record soon holds the money earned.
  const saved = await waitFor("the save", async () => {
    const r = await record();
    const parsed = r && JSON.parse(r);
    return parsed && parsed.entries && parsed.entries.money &&
           Number(parsed.entries.money.s) >= Number(earned.money) && parsed;
  }, 5000);
  assert.strictEqual(saved.format, 1);
  await browser.go(server.url);
  const again = await browser.firstFrame();
  assert.ok(Number(again.money) >= Number(earned.money), `${again.money} < ${earned.money}`);
});

test("after a few reloads the scripted player still sends the head of the queue", async () => {
  await fresh();
  // As the figures load the page: the first load starts the tutorial, the later ones go without.
  for (let i = 0; i < 3; ++i) {
    await browser.go("about:blank");
    await browser.go(server.url);
    await browser.firstFrame();
  }
  assert.ok(await browser.run("return Module.thermaePage.startScriptedPlayer();"));
  const start = Number((await browser.probe()).money);
  // Each visitor sent pays; several in a row show the queue keeps moving, not one stray payment.
  await waitFor("visitors sent", async () => Number((await browser.probe()).money) >= start + 80,
                40000, 250);
});

test("hiding the page pauses the game and saves it", async () => {
  await fresh();
  await sleep(500);
  await browser.run(`Object.defineProperty(document, "visibilityState",
                       {configurable: true, get: () => "hidden"});
                     document.dispatchEvent(new Event("visibilitychange"));`);
  const p = await browser.probe();
  assert.strictEqual(p.paused, true);
  assert.strictEqual(p.pending, false);
  assert.ok(JSON.parse(await record()).entries, "no record after the pause");
  const frames = p.frames;
  await sleep(300);
  assert.strictEqual((await browser.probe()).frames, frames, "frames went on while hidden");
  await browser.run(`delete document.visibilityState;
                     document.dispatchEvent(new Event("visibilitychange"));`);
  await waitFor("frames again", async () => (await browser.probe()).frames > frames, 3000);
});

test("a page closed in the middle of play never leaves half a record", async () => {
  await fresh();
  for (let i = 0; i < 12; ++i) {
    await browser.firstFrame();
    const head = await browser.run("return Module.thermaePage.queueHead();");
    if (head && head.x !== undefined) await browser.tap(head.x, head.y);
    await sleep(37 * (i % 5));
    // Gone at once, with no goodbye: the next page opens on whatever storage holds.
    await browser.go("about:blank");
    await browser.go(server.url);
    const text = await record();
    if (text !== null) {
      const r = JSON.parse(text);
      assert.strictEqual(r.format, 1);
      assert.strictEqual(typeof r.entries, "object");
    }
    assert.strictEqual(await browser.run("return localStorage.getItem('thermae.save.damaged');"),
                       null);
  }
});

test("a damaged record is kept aside and the game starts fresh", async () => {
  await fresh();
  // Paused first, so that the page going away saves nothing over the damage.
  await browser.run("Module._thermae_web_visible(Module.thermaePage.game, 0);");
  await browser.run("localStorage.setItem('thermae.save', '{\"format\":1,\"entries\":{\"money');");
  await browser.go(server.url);
  const p = await browser.firstFrame();
  assert.strictEqual(p.money, "0");
  assert.strictEqual(await browser.run("return localStorage.getItem('thermae.save.damaged');"),
                     '{"format":1,"entries":{"money');
});
