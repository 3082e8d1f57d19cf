// A static file server on 127.0.0.1 for the page under test: browsers refuse WebAssembly from file://, and compile a
// .wasm as it streams in only when it comes as application/wasm.
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
  '.ico': 'image/x-icon',
};

/** Serves `root` on `port` (default: any free one) of 127.0.0.1; resolves to { url, requests, close() }. */
function serve(root, port = 0) {
  const base = path.resolve(root);
  const requests = [];
  const server = http.createServer((request, response) => {
    const pathname = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = path.join(base, pathname);
    requests.push(pathname);
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405).end();
      return;
    }
    if (file !== base && !file.startsWith(base + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.stat(file, (error, stat) => {
      if ((error || !stat.isFile()) && pathname === '/favicon.ico') {
        // Browsers ask for it on their own; a page without one is not at fault.
        response.writeHead(204).end();
        return;
      }
      if (error || !stat.isFile()) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end(`${pathname} not found\n`);
        return;
      }
      response.writeHead(200, {
        'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
        'Content-Length': stat.size,
        'Cache-Control': 'no-store',
      });
      if (request.method === 'HEAD') response.end();
      else fs.createReadStream(file).pipe(response);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const { port } = server.address();
      resolve({
        url: `http://127.0.0.1:${port}`,
        requests,
        close: () => new Promise((done) => { server.closeAllConnections(); server.close(() => done()); }),
      });
    });
  });
}

module.exports = { serve, kTypes };

// node server.js DIR [PORT]: serves DIR until stopped (scripts/web --serve).
if (require.main === module) {
  const [root, port] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node server.js DIR [PORT]');
    process.exit(2);
  }
  serve(root, Number(port || 8000)).then(({ url }) => console.log(`serving ${path.resolve(root)} on ${url}/`),
                                          (error) => { console.error(`server.js: ${error.message}`); process.exit(1); });
}
