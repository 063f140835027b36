// The page's loader: checks that the browser can draw the game, sizes the canvas to the game's
// shape at the screen's pixel density, fetches the code and the first files with a progress
// bar, starts the game, then fetches the rest of the asset pack while it plays. The game asks
// Module.qorvashPack whether a file is still coming (and then waits for it, with the waiting
// panel shown). Whatever fails is said in the page: what failed and what to try.
(function () {
  "use strict";
  const build = window.qorvashBuild;
  const kDesign = { width: 640, height: 1136 };
  // Twice the design frame: sharp on every phone, and a backing store of at most 12 MB.
  const kMaxBacking = 2;
  const kAssets = "/assets/";
  // The rest of the pack comes over this many connections at once.
  const kParallel = 2;
  const canvas = document.getElementById("canvas");
  const $ = (id) => document.getElementById(id);
  let failed = false;
  // The browser tests read the trace and the failure from here, whatever happens.
  // Module.qorvashWaits: each time the game held for its files, when and how long.
  window.Module = { qorvashTrace: [], qorvashWaits: [] };

  function fail(what, hint) {
    if (failed) return;
    failed = true;
    $("failure-what").textContent = what;
    $("failure-try").textContent = hint;
    $("failure").hidden = false;
    $("loading").hidden = true;
    $("waiting").hidden = true;
    window.Module.qorvashFailure = what;
    console.error(`qorvash: ${what}`);
  }
  const kTryReload = "Check the connection, then reload the page.";

  function showProgress(panel, share) {
    const percent = Math.floor(Math.min(1, share) * 100);
    panel.querySelector(".bar div").style.width = `${percent}%`;
    panel.querySelector("p").textContent = `Loading... ${percent}%`;
  }

  function hasWebGL() {
    try {
      return !!document.createElement("canvas").getContext("webgl");
    } catch {
      return false;
    }
  }

  // The backing store: the canvas's CSS size times the device's pixel ratio, at most twice the
  // design frame; the engine draws the design frame into it.
  function sizeCanvas() {
    const box = canvas.getBoundingClientRect();
    const ratio = Math.min(window.devicePixelRatio || 1, (kMaxBacking * kDesign.width) / Math.max(1, box.width));
    canvas.width = Math.max(1, Math.round(box.width * ratio));
    canvas.height = Math.max(1, Math.round(box.height * ratio));
  }

  // Fetches one URL, counting the bytes as they come; rejects with what to say.
  async function fetchBytes(url, name, counted) {
    let response;
    try {
      response = await fetch(url);
    } catch {
      throw new Error(`The game's file ${name} could not be fetched: the network did not answer.`);
    }
    if (!response.ok) throw new Error(`The game's file ${name} could not be fetched (HTTP ${response.status}).`);
    if (!response.body) {
      const bytes = new Uint8Array(await response.arrayBuffer());
      counted(bytes.length);
      return bytes;
    }
    const reader = response.body.getReader();
    const chunks = [];
    let size = 0;
    for (;;) {
      let part;
      try {
        part = await reader.read();
      } catch {
        throw new Error(`The game's file ${name} stopped coming: the network went away.`);
      }
      if (part.done) break;
      chunks.push(part.value);
      size += part.value.length;
      counted(part.value.length);
    }
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes;
  }

  function writeAsset(name, bytes) {
    const path = kAssets + name;
    FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
    FS.writeFile(path, bytes);
  }

  // The files fetched while the game plays: a file the game waits for goes first.
  function makePack(files) {
    const rest = files.filter((file) => file[3] !== "first");
    const pack = {
      soon: new Set(rest.filter((file) => file[3] === "soon").map((file) => file[0])),
      queue: rest.map((file) => file[0]),
      urls: new Map(rest.map((file) => [file[0], file[1]])),
      coming: new Map(),
      total: rest.reduce((sum, file) => sum + file[2], 0),
      done: 0,
      arrivedMs: undefined,
    };
    for (const file of rest) {
      let arrived;
      const promise = new Promise((resolve) => (arrived = resolve));
      pack.coming.set(kAssets + file[0], { name: file[0], head: file[4], promise, arrived });
    }
    // Whether the file (a full path) is still to come; asking puts it first.
    pack.isComing = (path) => {
      const entry = pack.coming.get(path);
      if (!entry) return false;
      const at = pack.queue.indexOf(entry.name);
      if (at > 0) pack.queue.unshift(...pack.queue.splice(at, 1));
      return true;
    };
    // The files (full paths) still coming go before the rest, keeping the pack's order.
    pack.fetchFirst = (paths) => {
      const first = new Set(paths.map((path) => pack.coming.get(path)?.name).filter(Boolean));
      pack.queue = [...pack.queue.filter((name) => first.has(name)), ...pack.queue.filter((name) => !first.has(name))];
    };
    // A promise of the file's arrival, or null when it is there (or not of the pack). A sound
    // waits its turn in the pack's order: the next screen's pictures come before the music.
    pack.arrival = (path) => pack.coming.get(path)?.promise ?? null;
    // Whether a file the home screen needs is still coming.
    pack.soonComing = () => pack.soon.size > 0;
    // The panel over the game while it waits.
    pack.showWaiting = (waiting) => {
      // Called again as files come, to move the bar: a wait is timed from its first call.
      if (waiting && pack.waitStart === undefined) pack.waitStart = performance.now();
      if (!waiting && pack.waitStart !== undefined) {
        window.Module.qorvashWaits.push({ atMs: Math.round(pack.waitStart), ms: Math.round(performance.now() - pack.waitStart) });
        pack.waitStart = undefined;
      }
      $("waiting").hidden = !waiting || failed;
      if (waiting) showProgress($("waiting"), pack.total ? pack.done / pack.total : 1);
    };
    return pack;
  }

  async function fetchRest(pack) {
    const next = async () => {
      while (pack.queue.length && !failed) {
        const name = pack.queue.shift();
        const bytes = await fetchBytes(pack.urls.get(name), name, (count) => (pack.done += count));
        writeAsset(name, bytes);
        const entry = pack.coming.get(kAssets + name);
        pack.coming.delete(kAssets + name);
        pack.soon.delete(name);
        entry.arrived();
        if (!$("waiting").hidden) pack.showWaiting(true);
      }
    };
    try {
      await Promise.all(Array.from({ length: kParallel }, next));
      pack.arrivedMs = performance.now();
      registerWorker();
    } catch (error) {
      fail(error.message, kTryReload);
    }
  }

  // Once the whole pack is in the browser's cache, so that the worker keeps it without
  // fetching anything again.
  function registerWorker() {
    if (!("serviceWorker" in navigator)) return;
    navigator.serviceWorker.register("sw.js").catch((error) => {
      console.warn(`qorvash: the offline copy is not kept (${error.message})`);
    });
  }

  function setUpFullscreen() {
    const button = $("fullscreen");
    if (!document.fullscreenEnabled) return;
    button.hidden = false;
    button.addEventListener("click", () => {
      const done = document.fullscreenElement ? document.exitFullscreen() : document.documentElement.requestFullscreen();
      done.catch(() => {});
    });
  }

  // The engine's module: the compiled code, the first files written before main runs.
  function startGame(compiled, firstFiles, pack) {
    Object.assign(window.Module, {
      canvas,
      qorvashPack: pack,
      qorvashFail: fail,
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(compiled, imports).then(
          (instance) => receive(instance, compiled),
          (error) => fail(`The game's code did not start in this browser (${error.message}).`,
                          "Update the browser, or try another one."));
        return {};
      },
      // A file still coming is there already as its first bytes (a picture's header) or empty:
      // the engine finds it and checks atlases against it; Web Audio waits for the sound, and
      // the game for the pictures of a screen it is about to build.
      preRun: [() => {
        for (const [name, bytes] of firstFiles) writeAsset(name, bytes);
        for (const { name, head } of pack.coming.values())
          writeAsset(name, head ? Uint8Array.from(atob(head), (c) => c.charCodeAt(0)) : new Uint8Array(0));
      }],
      postRun: [() => fetchRest(pack)],
      onAbort: (what) => fail(`The game stopped (${what}).`, "Reload the page to play again."),
    });
    const script = document.createElement("script");
    script.src = build.script;
    script.onerror = () => fail("The game's code could not be fetched.", kTryReload);
    document.body.appendChild(script);
  }

  async function load() {
    if (!hasWebGL()) {
      fail("This browser cannot draw the game: WebGL is switched off or missing.",
           "Switch on hardware acceleration in the browser's settings, or try another browser.");
      return;
    }
    sizeCanvas();
    setUpFullscreen();
    const first = build.files.filter((file) => file[3] === "first");
    const total = build.wasmBytes + first.reduce((sum, file) => sum + file[2], 0);
    let done = 0;
    const counted = (count) => showProgress($("loading"), (done += count) / total);
    try {
      const [wasm, bundle] = await Promise.all([
        fetchBytes(build.wasm, "index.wasm", counted),
        fetchBytes(build.bundle, "bundle", counted),
      ]);
      const files = first.map((file) => bundle.subarray(file[4], file[4] + file[2]));
      let compiled;
      try {
        compiled = await WebAssembly.compile(wasm);
      } catch (error) {
        fail(`The game's code does not run in this browser (${error.message}).`, "Update the browser, or try another one.");
        return;
      }
      startGame(compiled, first.map((file, i) => [file[0], files[i]]), makePack(build.files));
    } catch (error) {
      fail(error.message, kTryReload);
    }
  }

  load();
})();
