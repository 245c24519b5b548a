// A headless Chromium (Debian's) driven over WebDriver by its ChromeDriver, with Node's own fetch:
// no npm package. Serves build-web/site on 127.0.0.1 and opens it as a phone (390 x 844 CSS
// pixels at pixel ratio 3, touch). Used by the page's tests and the figures script.
"use strict";
const {spawn} = require("child_process");
const fs = require("fs");
const net = require("net");
const os = require("os");
const path = require("path");
const zlib = require("zlib");

const repo = path.resolve(__dirname, "../..");

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.listen(0, "127.0.0.1", () => {
      const {port} = s.address();
      s.close(() => resolve(port));
    });
    s.on("error", reject);
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function waitFor(what, fn, timeoutMs = 20000, everyMs = 50) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() > end) throw new Error("timed out waiting for " + what);
    await sleep(everyMs);
  }
}

// Starts the page's server; resolves to {url, stop}.
async function serve(site) {
  const child = spawn(process.execPath, [path.join(repo, "scripts/web-serve.js"), site, "0"],
                      {stdio: ["ignore", "pipe", "inherit"]});
  const url = await new Promise((resolve, reject) => {
    let out = "";
    child.stdout.on("data", (d) => {
      out += d;
      const m = out.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (m) resolve(m[0]);
    });
    child.on("exit", (code) => reject(new Error("the server ended with " + code)));
  });
  return {url, stop: () => child.kill()};
}

class Browser {
  static async open({width = 390, height = 844, ratio = 3} = {}) {
    const port = await freePort();
    const driver = spawn("/usr/bin/chromedriver", ["--port=" + port],
                         {stdio: ["ignore", "ignore", "inherit"]});
    const base = `http://127.0.0.1:${port}`;
    await waitFor("chromedriver", async () => {
      try {
        return (await fetch(base + "/status")).ok;
      } catch (e) {
        return false;
      }
    });
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "thermae-chromium-"));
    const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                  "--disable-background-networking", "--disable-component-update",
                  "--disable-sync", "--user-data-dir=" + profile];
    if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
    const b = new Browser(base, driver, profile);
    const r = await b.call("POST", "/session", {
      capabilities: {alwaysMatch: {"goog:chromeOptions": {
        binary: "/usr/bin/chromium",
        args,
        mobileEmulation: {deviceMetrics: {width, height, pixelRatio: ratio, touch: true},
                          userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel) AppleWebKit/537.36 " +
                                     "(KHTML, like Gecko) Chrome/150.0 Mobile Safari/537.36"},
      }}},
    });
    b.session = r.sessionId;
    return b;
  }

  constructor(base, driver, profile) {
    this.base = base;
    this.driver = driver;
    this.profile = profile;
  }

  async call(method, url, body) {
    const res = await fetch(this.base + url, {
      method,
      headers: {"Content-Type": "application/json"},
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const json = await res.json();
    if (!res.ok) throw new Error(`${method} ${url}: ${JSON.stringify(json.value).slice(0, 400)}`);
    return json.value;
  }
  s(url) { return `/session/${this.session}${url}`; }

  go(url) { return this.call("POST", this.s("/url"), {url}); }
  run(script, ...args) { return this.call("POST", this.s("/execute/sync"), {script, args}); }
  async screenshot() {
    return Buffer.from(await this.call("GET", this.s("/screenshot")), "base64");
  }
  // A touch tap at CSS pixels.
  tap(x, y) {
    return this.call("POST", this.s("/actions"), {actions: [{
      type: "pointer", id: "finger", parameters: {pointerType: "touch"},
      actions: [{type: "pointerMove", duration: 0, x: Math.round(x), y: Math.round(y)},
                {type: "pointerDown", button: 0}, {type: "pause", duration: 60},
                {type: "pointerUp", button: 0}],
    }]});
  }
  probe() { return this.run("return Module.thermaePage && Module.thermaePage.probe();"); }
  async firstFrame(timeoutMs = 20000) {
    return waitFor("the first frame", async () => {
      const p = await this.probe();
      return p && p.frames > 0 && p;
    }, timeoutMs);
  }

  async close() {
    try {
      if (this.session) await this.call("DELETE", this.s(""));
    } catch (e) { /* the browser is going anyway */ }
    this.driver.kill();
    fs.rmSync(this.profile, {recursive: true, force: true});
  }
}

// The pixels of a PNG (8-bit RGB or RGBA, not interlaced), as RGBA.
function decodePng(buf) {
  let w = 0, h = 0, type = 0, depth = 0;
  const idat = [];
  for (let at = 8; at < buf.length;) {
    const len = buf.readUInt32BE(at), kind = buf.toString("ascii", at + 4, at + 8);
    const data = buf.subarray(at + 8, at + 8 + len);
    if (kind === "IHDR") {
      w = data.readUInt32BE(0);
      h = data.readUInt32BE(4);
      depth = data[8];
      type = data[9];
      if (data[12] !== 0) throw new Error("interlaced PNG");
    } else if (kind === "IDAT") {
      idat.push(data);
    }
    at += 12 + len;
  }
  if (depth !== 8 || (type !== 2 && type !== 6)) throw new Error("PNG type " + type + "/" + depth);
  const channels = type === 6 ? 4 : 3, stride = w * channels;
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const out = Buffer.alloc(w * h * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < h; ++y) {
    const f = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i];
      const c = i >= channels ? prev[i - channels] : 0;
      let add = 0;
      if (f === 1) add = a;
      else if (f === 2) add = b;
      else if (f === 3) add = (a + b) >> 1;
      else if (f === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + add) & 255;
    }
    for (let x = 0; x < w; ++x) {
      out[(y * w + x) * 4] = line[x * channels];
      out[(y * w + x) * 4 + 1] = line[x * channels + 1];
      out[(y * w + x) * 4 + 2] = line[x * channels + 2];
      out[(y * w + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    prev = line;
  }
  return {width: w, height: h, rgba: out};
}

// How far two pictures of one size are apart: the share of pixels whose largest channel
// difference passes `threshold`, and the mean absolute difference per channel.
function compare(a, b, threshold = 48) {
  if (a.width !== b.width || a.height !== b.height)
    throw new Error(`sizes differ: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  let far = 0, sum = 0;
  const n = a.width * a.height;
  for (let i = 0; i < n; ++i) {
    let m = 0;
    for (let k = 0; k < 3; ++k) {
      const d = Math.abs(a.rgba[4 * i + k] - b.rgba[4 * i + k]);
      sum += d;
      if (d > m) m = d;
    }
    if (m > threshold) ++far;
  }
  return {farShare: far / n, meanDiff: sum / (3 * n)};
}

module.exports = {Browser, serve, sleep, waitFor, decodePng, compare, repo};
