// Writes the published page from the compiled game and the asset pack:
//   node web/publish.mjs CODE_DIR ASSETS_DIR OUT_DIR
// Every file but the page itself, its service worker and its manifest gets a content-hashed
// name (cached for good by browsers), code and text files also a gzip and a brotli copy for
// the server to send as they are, and index.html the list of what to fetch, in the order of
// web/files.txt; the files the game needs before it starts travel as one bundle.
import { createHash } from "node:crypto";
import { mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { dirname, extname, join, relative, sep } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const here = dirname(fileURLToPath(import.meta.url));
const compressible = new Set([".js", ".wasm", ".html", ".plist", ".webmanifest", ".json", ".bundle"]);
// A compressed copy is kept only when it saves at least this share.
const kMinSaving = 0.05;
// A PNG's signature and the start of its IHDR chunk, up to the height.
const kPngHeadBytes = 24;
// The page's own pictures live in the pack's folder but are not the game's.
const kPageFolder = "page/";

function hashOf(bytes) {
  return createHash("sha256").update(bytes).digest("hex").slice(0, 16);
}

function listFiles(root) {
  const names = [];
  const walk = (folder) => {
    for (const entry of readdirSync(folder, { withFileTypes: true })) {
      const path = join(folder, entry.name);
      if (entry.isDirectory()) walk(path);
      else if (entry.isFile()) names.push(relative(root, path).split(sep).join("/"));
    }
  };
  walk(root);
  return names.sort();
}

function globToRegExp(glob) {
  const escaped = glob.replace(/[.+^${}()|[\]\\]/g, "\\$&").replace(/\*/g, "[^/]*").replace(/\?/g, "[^/]");
  return new RegExp(`^${escaped}$`);
}

// The pack's files in fetch order, each with its heading: "first", "soon" or "then". A line
// that matches no file (a picture moved onto an atlas page) is warned about.
export function orderFiles(names, orderText) {
  const sections = { first: [], soon: [], then: [] };
  let section = null;
  for (const raw of orderText.split("\n")) {
    const line = raw.trim();
    if (!line || line.startsWith("#")) continue;
    if (line in sections) section = line;
    else if (section) sections[section].push({ line, pattern: globToRegExp(line) });
  }
  const left = new Set(names);
  const ordered = [];
  for (const [when, patterns] of Object.entries(sections))
    for (const { line, pattern } of patterns) {
      if (!names.some((name) => pattern.test(name)))
        console.warn(`publish: files.txt line "${line}" matches no file of the pack`);
      for (const name of names)
        if (left.has(name) && pattern.test(name)) {
          left.delete(name);
          ordered.push({ name, when });
        }
    }
  for (const name of names) if (left.has(name)) ordered.push({ name, when: "then" });
  return ordered;
}

// Writes the file and its compressed copies; returns its size.
function put(out, name, bytes) {
  const path = join(out, name);
  mkdirSync(dirname(path), { recursive: true });
  writeFileSync(path, bytes);
  if (!compressible.has(extname(name))) return bytes.length;
  const gz = gzipSync(bytes, { level: 9 });
  if (gz.length <= bytes.length * (1 - kMinSaving)) writeFileSync(`${path}.gz`, gz);
  const br = brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  });
  if (br.length <= bytes.length * (1 - kMinSaving)) writeFileSync(`${path}.br`, br);
  return bytes.length;
}

function putHashed(out, folder, stem, bytes, ext) {
  const name = `${folder}${stem}${hashOf(bytes)}${ext}`;
  put(out, name, bytes);
  return name;
}

export function publish(codeDir, assetsDir, out) {
  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });
  const names = listFiles(assetsDir).filter((name) => !name.startsWith(kPageFolder));
  const ordered = orderFiles(names, readFileSync(join(here, "files.txt"), "utf8"));
  // The first files travel as one bundle: one request instead of a round trip for each.
  const first = ordered.filter(({ when }) => when === "first").map(({ name }) => [name, readFileSync(join(assetsDir, name))]);
  const bundle = putHashed(out, "a/", "", Buffer.concat(first.map(([, bytes]) => bytes)), ".bundle");
  let offset = 0;
  const files = first.map(([name, bytes]) => [name, bundle, bytes.length, "first", (offset += bytes.length) - bytes.length]);
  // A later picture's first bytes (a PNG's header, up to its size) come with the page: the
  // engine checks an atlas's page against them at launch, before the picture itself has come.
  for (const { name, when } of ordered) {
    if (when === "first") continue;
    const bytes = readFileSync(join(assetsDir, name));
    const file = [name, putHashed(out, "a/", "", bytes, extname(name)), bytes.length, when];
    if (extname(name) === ".png") file.push(bytes.subarray(0, kPngHeadBytes).toString("base64"));
    files.push(file);
  }
  const script = readFileSync(join(codeDir, "index.js"));
  const wasm = readFileSync(join(codeDir, "index.wasm"));
  const build = {
    script: putHashed(out, "", "index.", script, ".js"),
    scriptBytes: script.length,
    wasm: putHashed(out, "", "index.", wasm, ".wasm"),
    wasmBytes: wasm.length,
    page: putHashed(out, "", "page.", readFileSync(join(here, "page.js")), ".js"),
    bundle,
    files,
  };
  for (const icon of ["icon-192.png", "icon-512.png", "favicon.png"])
    put(out, icon, readFileSync(join(assetsDir, kPageFolder, icon)));
  put(out, "manifest.webmanifest", readFileSync(join(here, "manifest.webmanifest")));
  build.version = hashOf(JSON.stringify(build));
  // The code and the first files are asked for with the page, before its loader has run.
  const preloads = [`<link rel="preload" href="${build.wasm}" as="fetch" crossorigin="anonymous">`,
    `<link rel="preload" href="${bundle}" as="fetch" crossorigin="anonymous">`,
    `<link rel="preload" href="${build.script}" as="script">`];
  const html = readFileSync(join(here, "index.html"), "utf8")
    .replace("<!--QORVASH-PRELOAD-->", preloads.join("\n"))
    .replace("<!--QORVASH-BUILD-->",
             `<script>var qorvashBuild = ${JSON.stringify(build)};</script>\n<script defer src="${build.page}"></script>`);
  put(out, "index.html", Buffer.from(html));
  const cached = [build.script, build.wasm, build.page, bundle, ...files.filter((file) => file[3] !== "first").map((file) => file[1]),
    "icon-192.png", "icon-512.png", "favicon.png", "manifest.webmanifest"];
  const worker = readFileSync(join(here, "sw.js"), "utf8").replace(
    "/*QORVASH-FILES*/[]", JSON.stringify({ version: build.version, files: cached }));
  put(out, "sw.js", Buffer.from(worker));
  return build;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [codeDir, assetsDir, out] = process.argv.slice(2);
  if (!codeDir || !assetsDir || !out) {
    console.error("usage: node web/publish.mjs CODE_DIR ASSETS_DIR OUT_DIR");
    process.exit(2);
  }
  const build = publish(codeDir, assetsDir, out);
  const bytes = (when) => build.files.filter((file) => !when || file[3] === when).reduce((sum, file) => sum + file[2], 0);
  console.log(`publish: ${build.files.length} files of ${bytes()} bytes: ${bytes("first")} before the game starts, ` +
              `${bytes("soon")} before the home screen`);
}
