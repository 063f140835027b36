// Serves the published page on 127.0.0.1 for a browser: `node web/serve.mjs FOLDER PORT` (port
// 0 picks a free one). Prints "serving http://127.0.0.1:PORT/" once it listens. A file's gzip or
// brotli copy beside it goes out as it is when the browser takes that encoding; content-hashed
// files are cached for good, the rest (the page, its worker, manifest and icons) revalidated on
// every visit. Also imported by the browser test, which serves the built page the same way and
// may have some paths refused.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".png": "image/png",
  ".mp3": "audio/mpeg",
  ".plist": "application/xml",
  ".webmanifest": "application/manifest+json",
};
// Names the publisher gave a content hash: "index.0123456789abcdef.js", "a/0123456789abcdef.png".
const hashed = /(^|[./])[0-9a-f]{16}\.[a-z0-9]+$/;
const encodings = [["br", ".br"], ["gzip", ".gz"]];

async function readEncoded(file, accepted) {
  for (const [encoding, suffix] of encodings) {
    if (!accepted.includes(encoding)) continue;
    try {
      return { body: await readFile(file + suffix), encoding };
    } catch {
      // No copy in this encoding: the next one, or the file itself.
    }
  }
  return { body: await readFile(file), encoding: null };
}

// Resolves to the server once it listens; its address says the port. `refuse(path)` true makes
// the server answer that path with 404, as a broken deployment would; `server.serveFolder(f)`
// puts another folder (a new build) at the same address.
export function serve(folder, port = 0, { refuse = () => false } = {}) {
  let root = resolve(folder);
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    if (refuse(path)) {
      response.writeHead(404).end();
      return;
    }
    try {
      const { body, encoding } = await readEncoded(file, String(request.headers["accept-encoding"] || ""));
      const headers = {
        "Content-Type": types[extname(file)] || "application/octet-stream",
        "Cache-Control": hashed.test(path) ? "public, max-age=31536000, immutable" : "no-cache",
        "Content-Length": body.length,
        Vary: "Accept-Encoding",
      };
      if (encoding) headers["Content-Encoding"] = encoding;
      response.writeHead(200, headers);
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  server.serveFolder = (next) => (root = resolve(next));
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => done(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder = ".", port = "8640"] = process.argv.slice(2);
  const server = await serve(folder, Number(port));
  console.log(`serving http://127.0.0.1:${server.address().port}/`);
}
