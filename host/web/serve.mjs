// A plain static server for the browser build: `make serve-web` and the browser tests use it.
// usage: node serve.mjs FOLDER [ADDRESS:PORT]   (default 127.0.0.1:8030; port 0 picks a free one)
// It prints "serving http://ADDRESS:PORT/" once it listens. Only files inside FOLDER are served.
import {createReadStream, statSync} from 'node:fs';
import {createServer} from 'node:http';
import {extname, join, normalize, resolve, sep} from 'node:path';

const kinds = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};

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
  let size;
  try {
    const info = statSync(file);
    if (!info.isFile()) throw new Error('not a file');
    size = info.size;
  } catch {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, {
    'Content-Type': kinds[extname(file)] || 'application/octet-stream',
    'Content-Length': size,
    'Cache-Control': 'no-cache',
  });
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
