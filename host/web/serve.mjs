// A plain static server for the browser build: `make serve-web` and the browser tests use it.
// usage: node serve.mjs FOLDER [ADDRESS:PORT]   (default 127.0.0.1:8030; port 0 picks a free one)
// It prints "serving http://ADDRESS:PORT/" once it listens. Only files inside FOLDER are served.
// Browsers that take gzip get the game's code and data compressed (the wasm to about 40 %).
import {createReadStream, readFileSync, statSync} from 'node:fs';
import {gzipSync} from 'node:zlib';
import {createServer} from 'node:http';
import {extname, join, normalize, resolve, sep} from 'node:path';

const kinds = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};

// PNG pictures are compressed already.
const compressed = new Set(['.png']);
const gzipped = new Map();  // file -> {mtime, bytes}

function gzippedFile(file, mtime) {
  const cached = gzipped.get(file);
  if (cached && cached.mtime === mtime) return cached.bytes;
  const bytes = gzipSync(readFileSync(file), {level: 9});
  gzipped.set(file, {mtime, bytes});
  return bytes;
}

const [folderArg, listen = '127.0.0.1:8030'] = process.argv.slice(2);
if (!folderArg) {
  console.error('usage: node serve.mjs FOLDER [ADDRESS:PORT]');
  process.exit(2);
}
const root = resolve(folderArg);
const colon = listen.lastIndexOf(':');
const host = colon > 0 ? listen.slice(0, colon).replace(/^\[|\]$/g, '') : listen;
const port = colon > 0 ? Number(listen.slice(colon + 1)) : 8030;
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`serve: "${listen}" is no ADDRESS:PORT`);
  process.exit(2);
}

const server = createServer((request, response) => {
  let path;
  try {
    path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
  } catch {
    response.writeHead(400).end();
    return;
  }
  if (path.endsWith('/')) path += 'index.html';
  const file = normalize(join(root, path));
  // Nothing outside the folder, whatever the address says.
  if (file !== root && !file.startsWith(root + sep)) {
    response.writeHead(403).end();
    return;
  }
  let info;
  try {
    info = statSync(file);
    if (!info.isFile()) throw new Error('not a file');
  } catch {
    response.writeHead(404).end();
    return;
  }
  const headers = {'Content-Type': kinds[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache',
                   'Vary': 'Accept-Encoding'};
  const gzip = /\bgzip\b/.test(request.headers['accept-encoding'] || '') && !compressed.has(extname(file));
  if (gzip) {
    const bytes = gzippedFile(file, info.mtimeMs);
    response.writeHead(200, {...headers, 'Content-Encoding': 'gzip', 'Content-Length': bytes.length});
    response.end(request.method === 'HEAD' ? undefined : bytes);
    return;
  }
  response.writeHead(200, {...headers, 'Content-Length': info.size});
  if (request.method === 'HEAD') response.end();
  else createReadStream(file).pipe(response);
});
server.on('error', (error) => {
  console.error(`serve: cannot listen on ${listen}: ${error.message}`);
  process.exit(1);
});
server.listen(port, host, () => {
  const address = server.address();
  const shown = address.family === 'IPv6' ? `[${address.address}]` : address.address;
  console.log(`serving http://${shown}:${address.port}/`);
});
