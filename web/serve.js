// Serves the browser build on 127.0.0.1, compressed as a web server would
// (gzip), with the types browsers want for WebAssembly.
//   node web/serve.js DIST [PORT]   (PORT 0 picks a free one; the address is printed)
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.jsonl': 'text/plain; charset=utf-8',
  '.png': 'image/png',
};
const gzipCache = new Map();  // file -> {mtime, body}

function gzipped(file, stat) {
  const hit = gzipCache.get(file);
  if (hit && hit.mtime === stat.mtimeMs) return hit.body;
  const body = zlib.gzipSync(fs.readFileSync(file), {level: 9});
  gzipCache.set(file, {mtime: stat.mtimeMs, body});
  return body;
}

// The browser test's request routes: an answer, two failures and a slow one.
function testRoute(rel, res) {
  if (rel === '/__test/ok') res.writeHead(200, {'Content-Type': 'text/plain', 'Content-Length': 5}).end('hello');
  else if (rel === '/__test/missing') res.writeHead(404, 'Not Found', {'Content-Type': 'text/plain'}).end('not found');
  else if (rel === '/__test/fail') res.writeHead(500, 'Internal Server Error').end();
  else if (rel === '/__test/slow') setTimeout(() => res.writeHead(200).end('late'), 3000);
  else return false;
  return true;
}

// Compresses every file of a folder ahead, as a site serves precompressed
// files: the first visit does not wait for gzip -9 of the program.
function precompress(dir) {
  for (const entry of fs.readdirSync(dir, {withFileTypes: true})) {
    const file = path.join(dir, entry.name);
    if (entry.isDirectory()) precompress(file);
    else if (entry.isFile()) gzipped(file, fs.statSync(file));
  }
}

function start(root, port, extraDirs, onListening, {testRoutes = false} = {}) {
  root = path.resolve(root);
  precompress(root);
  const roots = [root].concat((extraDirs || []).map((d) => path.resolve(d)));
  const server = http.createServer((req, res) => {
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    } catch (e) {
      res.writeHead(400).end('bad request');
      return;
    }
    if (testRoutes && testRoute(rel, res)) return;
    if (rel.endsWith('/')) rel += 'index.html';
    let file = null, stat = null;
    for (const r of roots) {
      const candidate = path.join(r, rel);
      if (candidate !== r && !candidate.startsWith(r + path.sep)) continue;  // no way out of the folders
      try {
        const s = fs.statSync(candidate);
        if (s.isFile()) { file = candidate; stat = s; break; }
      } catch (e) { /* next folder */ }
    }
    if (!file) {
      res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
      return;
    }
    const headers = {'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache'};
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      const body = gzipped(file, stat);
      headers['Content-Encoding'] = 'gzip';
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers).end(req.method === 'HEAD' ? undefined : body);
    } else {
      headers['Content-Length'] = stat.size;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') res.end(); else fs.createReadStream(file).pipe(res);
    }
  });
  server.listen(port, '127.0.0.1', () => onListening && onListening(server.address().port));
  return server;
}

module.exports = {start, gzipped};

if (require.main === module) {
  const dist = process.argv[2];
  const port = Number(process.argv[3] || 8080);
  if (!dist) {
    console.error('usage: node web/serve.js DIST [PORT]');
    process.exit(2);
  }
  start(dist, port, [], (p) => console.log(`web: the game is at http://127.0.0.1:${p}/ (Ctrl-C stops)`));
}
