// Serves a folder on 127.0.0.1 for the browser build: the right types (WebAssembly must come as
// application/wasm), gzip when the browser takes it, no caching, and the Date header node adds to
// every answer (the game's network time). Usage: node scripts/web-serve.js DIR [PORT]; PORT 0
// picks a free one. Prints one line with the address.
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const root = path.resolve(process.argv[2] || ".");
const port = Number(process.argv[3] || 8080);
const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".json": "application/json",
};
const gzipped = new Map();  // path -> {mtime, body}

const server = http.createServer((req, res) => {
  let url;
  try {
    url = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
  } catch (e) {
    res.writeHead(400).end();
    return;
  }
  if (url.endsWith("/")) url += "index.html";
  // Only files inside the folder: no "..", no absolute escapes.
  const file = path.join(root, path.normalize(url));
  if (!file.startsWith(root + path.sep) || req.method !== "GET" && req.method !== "HEAD") {
    res.writeHead(404).end();
    return;
  }
  fs.stat(file, (err, st) => {
    if (err || !st.isFile()) {
      res.writeHead(404, {"Content-Type": "text/plain"}).end("not found\n");
      return;
    }
    const headers = {
      "Content-Type": types[path.extname(file)] || "application/octet-stream",
      "Cache-Control": "no-store",
    };
    const gzip = /\bgzip\b/.test(req.headers["accept-encoding"] || "");
    if (!gzip) {
      headers["Content-Length"] = st.size;
      res.writeHead(200, headers);
      if (req.method === "HEAD") return res.end();
      fs.createReadStream(file).pipe(res);
      return;
    }
    let cached = gzipped.get(file);
    if (!cached || cached.mtime !== st.mtimeMs) {
      cached = {mtime: st.mtimeMs, body: zlib.gzipSync(fs.readFileSync(file), {level: 9})};
      gzipped.set(file, cached);
    }
    headers["Content-Encoding"] = "gzip";
    headers["Content-Length"] = cached.body.length;
    res.writeHead(200, headers);
    res.end(req.method === "HEAD" ? undefined : cached.body);
  });
});
server.listen(port, "127.0.0.1", () => {
  console.log(`Thermae is served at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
});
