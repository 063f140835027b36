// The game's web page in headless Chromium: it loads and draws what the native headless run
// draws, keeps the game's shape at the screen's density, plays from the splash to the first bite
// with touch events, no ads and no rating prompt (the grilling's frame gaps printed), offers a shared screenshot as a download, keeps its
// settings across a reload, loads on a slow link (its figures printed), installs and plays
// offline, leaves for good, says what failed, and reads its query strictly. Run by `scripts/test web`
// with QORVASH_WEB_PAGE (the built page), QORVASH_NATIVE (the native qorvash),
// QORVASH_CHROMIUM (the browser) and QORVASH_PLAYWRIGHT (playwright-core's folder) set.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { appendFileSync, copyFileSync, cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { serve } from "../../web/serve.mjs";

const { chromium } = await import(join(process.env.QORVASH_PLAYWRIGHT, "index.mjs"));

const kDesign = { width: 640, height: 1136 };
// The native run's shot and the page's are drawn by different GL implementations.
const kMeanTolerance = 2.0; // mean difference per channel, of 255
const kPixelTolerance = 32; // a pixel differs when a channel differs by more
const kDifferingShare = 0.01; // at most this share of the pixels may differ
// Design-frame points of the home screen and the skewer stage.
const kPlay = { x: 425, y: 600 };
const kHomeSound = { x: 575, y: 65 };
const kStick = { x: 320, y: 805 };
const kPieces = [
  { x: 150, y: 408 }, { x: 495, y: 408 }, { x: 150, y: 223 }, { x: 495, y: 223 }, { x: 150, y: 408 },
];
const kNext = { x: 585, y: 1080 };
const kMeat = { x: 150, y: 408 };
const kPanelSettings = { x: 54, y: 1082 };
const kPanelHome = { x: 162, y: 1082 };
const kPanelShare = { x: 378, y: 1082 };
// The home screen's buttons have flown in and settled by then.
const kHomeShotFrame = 390;
const kHomeSettledFrame = 420;

const work = mkdtempSync(join(tmpdir(), "qorvash-web-test-"));
let server, browser, origin;
const measured = {};

before(async () => {
  server = await serve(process.env.QORVASH_WEB_PAGE, 0);
  origin = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: process.env.QORVASH_CHROMIUM,
    headless: true,
    args: [
      "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader",
    ],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
  rmSync(work, { recursive: true, force: true });
  if (Object.keys(measured).length) console.log("web measurements: " + JSON.stringify(measured));
});

// A page in a fresh browser profile: its IndexedDB is empty, so its first load is a first launch.
async function freshPage(shape = {}) {
  const context = await browser.newContext({
    viewport: kDesign, deviceScaleFactor: 1, hasTouch: true, acceptDownloads: true, ...shape,
  });
  await context.addInitScript(installPngDecoder);
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  return { context, page, problems };
}

async function trace(page) {
  return (await page.evaluate(() => Module.qorvashTrace)).map((line) => JSON.parse(line));
}

async function waitForFrame(page, frame) {
  await page.waitForFunction((n) => (Module.qorvashFrames || 0) >= n, frame, { timeout: 60000 });
}

async function frames(page) {
  return page.evaluate(() => Module.qorvashFrames || 0);
}

async function waitFrames(page, count) {
  await waitForFrame(page, (await frames(page)) + count);
}

// Waits up to a minute for an event from the trace's line `from` on; a failure shows the last
// events that are not log lines.
async function waitForEvent(page, matches, what, from = 0) {
  let events = [];
  for (let tries = 0; tries < 300; ++tries) {
    events = await trace(page);
    const found = events.slice(from).find(matches);
    if (found) return found;
    await page.waitForTimeout(200);
  }
  const last = events.filter((e) => e.ev !== "log").slice(-12).map((e) => JSON.stringify(e));
  assert.fail(`no trace event: ${what}; the last events:\n${last.join("\n")}`);
}

const sceneRunning = (name) => (e) => e.ev === "scene_running" && e.name === name;

// Design-frame points (origin bottom-left) to the page's CSS pixels, through the canvas's box.
async function toPage(page, point) {
  const box = await page.locator("#canvas").boundingBox();
  return {
    x: box.x + (point.x * box.width) / kDesign.width,
    y: box.y + ((kDesign.height - point.y) * box.height) / kDesign.height,
  };
}

// Touches through the browser's touch events: a start or a move lists every finger that is down,
// an end the fingers that lift (none: all of them).
const touchSessions = new WeakMap();
async function touch(page, type, fingers) {
  if (!touchSessions.has(page)) touchSessions.set(page, await page.context().newCDPSession(page));
  const touchPoints = [];
  for (const { id, ...point } of fingers) touchPoints.push({ ...(await toPage(page, point)), id });
  await touchSessions.get(page).send("Input.dispatchTouchEvent", { type, touchPoints });
}

// One finger, a move each frame.
class Finger {
  constructor(page) {
    this.page = page;
  }
  async send(type, point) {
    await touch(this.page, type, point ? [{ ...point, id: 1 }] : []);
  }
  async tap(point) {
    await this.send("touchStart", point);
    await waitFrames(this.page, 2);
    await this.send("touchEnd");
    await waitFrames(this.page, 2);
  }
  async drag(from, to, steps) {
    await this.send("touchStart", from);
    await waitFrames(this.page, 1);
    for (let i = 1; i <= steps; ++i) {
      const t = i / steps;
      await this.send("touchMove", { x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t });
      await waitFrames(this.page, 1);
    }
    await this.send("touchEnd");
  }
}

// Decodes a PNG (base64) into its pixels in the page; every test page has it.
function installPngDecoder() {
  window.testPngPixels = async (base64) => {
    const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    return context.getImageData(0, 0, image.width, image.height);
  };
}

// Compares two PNGs channel by channel.
async function comparePngs(page, first, second) {
  return page.evaluate(async ([a, b, limit]) => {
    const [x, y] = [await testPngPixels(a), await testPngPixels(b)];
    if (x.width !== y.width || x.height !== y.height)
      return { sizes: [x.width, x.height, y.width, y.height] };
    let sum = 0, differing = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      let worst = 0;
      for (let c = 0; c < 3; ++c) {
        const d = Math.abs(x.data[i + c] - y.data[i + c]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > limit) ++differing;
    }
    const count = x.data.length / 4;
    return { mean: sum / (count * 3), differing: differing / count };
  }, [first.toString("base64"), second.toString("base64"), kPixelTolerance]);
}

// The canvas's red, green and blue at design-frame points (origin bottom-left), as shown now.
async function canvasColours(page, points) {
  const shot = await page.locator("#canvas").screenshot();
  return page.evaluate(async ([base64, points, design]) => {
    const image = await testPngPixels(base64);
    return points.map(({ x, y }) => {
      const column = Math.floor((x * image.width) / design.width);
      const row = Math.floor(((design.height - y) * image.height) / design.height);
      const at = (row * image.width + column) * 4;
      return [...image.data.subarray(at, at + 3)];
    });
  }, [shot.toString("base64"), points, kDesign]);
}

// The native headless run of the first `frame` frames: its last frame as PNG and its trace,
// without what only the headless runner traces (its state hashes and its shot).
function nativeRun(frame) {
  const script = join(work, "home.txt");
  writeFileSync(script, `wait ${frame / 60}\nshot home-native.png\n`);
  execFileSync(process.env.QORVASH_NATIVE, [
    "--headless", "--script", script, "--shots", work, "--data", join(work, "native-data"),
    "--trace", join(work, "native.jsonl"), "--hash-every", "0",
  ], { stdio: ["ignore", "ignore", "inherit"] });
  return {
    shot: readFileSync(join(work, "home-native.png")),
    trace: readFileSync(join(work, "native.jsonl"), "utf8").split("\n").filter(Boolean)
      .filter((line) => JSON.parse(line).ev !== "shot"),
  };
}

test("the page draws and traces the home screen as the native headless run of the same frame", async () => {
  const { context, page, problems } = await freshPage();
  await page.goto(`${origin}?ads=none&pause=${kHomeShotFrame}`);
  await waitForFrame(page, kHomeShotFrame);
  await page.waitForTimeout(200);
  const web = await page.locator("#canvas").screenshot();
  writeFileSync(join(work, "home-web.png"), web);
  const native = nativeRun(kHomeShotFrame);
  assert.deepEqual(await page.evaluate(() => Module.qorvashTrace), native.trace);
  const result = await comparePngs(page, web, native.shot);
  measured.homeScreenDifference = result;
  assert.equal(result.sizes, undefined, `sizes differ: ${result.sizes}`);
  assert.ok(result.mean <= kMeanTolerance, `mean difference ${result.mean}`);
  assert.ok(result.differing <= kDifferingShare, `differing pixels ${result.differing}`);
  assert.deepEqual(problems, []);
  await context.close();
});

// Pages of two shapes: a phone held upright at a device pixel ratio of 3, narrower than the
// game, and a laptop's. The canvas keeps the game's shape with bars above and below or beside
// it, its backing store is its CSS size at the device's density, and touches and the mouse
// reach the game through that same box.
const kShapes = [
  {
    name: "a phone's page at a pixel ratio of 3, and a second finger presses play while the first rests",
    shape: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    box: { x: 0, y: (844 - (390 * 1136) / 640) / 2, width: 390, height: (390 * 1136) / 640 },
    ratio: 3,
    press: async (page) => {
      const resting = { x: 100, y: 300, id: 1 };
      await touch(page, "touchStart", [resting]);
      await waitFrames(page, 2);
      await touch(page, "touchStart", [resting, { ...kPlay, id: 2 }]);
      await waitFrames(page, 2);
      await touch(page, "touchEnd", [{ ...kPlay, id: 2 }]);
      await waitFrames(page, 2);
      await touch(page, "touchEnd", []);
    },
    sideways: { width: 844, height: 390 },
  },
  {
    name: "a laptop's page, and the mouse presses play",
    shape: { viewport: { width: 1366, height: 768 }, hasTouch: false },
    box: { x: (1366 - (768 * 640) / 1136) / 2, y: 0, width: (768 * 640) / 1136, height: 768 },
    ratio: 1,
    press: async (page) => {
      const at = await toPage(page, kPlay);
      await page.mouse.move(at.x, at.y);
      await page.mouse.down();
      await waitFrames(page, 2);
      await page.mouse.up();
    },
  },
];

const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

for (const { name, shape, box, ratio, press, sideways } of kShapes) {
  test(`the canvas fits ${name}`, async () => {
    const { context, page, problems } = await freshPage(shape);
    await page.goto(origin);
    await waitForEvent(page, sceneRunning("Main_Screen"), "the home screen runs");
    const shown = await page.locator("#canvas").boundingBox();
    for (const side of ["x", "y", "width", "height"])
      assert.ok(Math.abs(shown[side] - box[side]) < 1, `canvas ${side} ${shown[side]}, not ${box[side]}`);
    const backing = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    assert.deepEqual(backing, [Math.round(box.width * ratio), Math.round(box.height * ratio)]);
    const fullscreen = await page.locator("#fullscreen").boundingBox();
    assert.ok(fullscreen && !overlaps(fullscreen, shown), "the fullscreen button is beside the game");
    assert.ok(await page.locator("#turn").isHidden(), "no turn-your-phone picture upright");
    await waitForFrame(page, kHomeSettledFrame);
    await press(page);
    await waitForEvent(page, sceneRunning("view_1"), "play enters the skewer stage");
    if (sideways) {
      await page.setViewportSize(sideways);
      assert.ok(await page.locator("#turn").isVisible(), "a phone held sideways is asked to turn");
    }
    assert.deepEqual(problems, []);
    await context.close();
  });
}

test("plays the default page from the splash to the first bite with touches, no ads and no rating prompt, shares, and keeps sound off across a reload", async () => {
  const { context, page, problems } = await freshPage();
  const finger = new Finger(page);
  const consoleLines = [];
  page.on("console", (message) => consoleLines.push(message.text()));
  await page.goto(origin);
  await waitForEvent(page, sceneRunning("SplashScreen"), "the splash runs");
  await waitForEvent(page, sceneRunning("Main_Screen"), "the splash hands over to the home screen");
  measured.firstFrameMs = await page.evaluate(() => Module.qorvashFirstFrameMs);
  const firstVisit = await trace(page);
  assert.ok(firstVisit.some((e) => e.ev === "setting" && e.key === "isGameLaunchFirstTime"),
            "a first visit is a first launch");

  await waitForFrame(page, kHomeSettledFrame);
  // Headless Chromium lets audio start by itself; a phone's browser holds it until a tap.
  await page.evaluate(() => Module.qorvashAudio.ctx.suspend());
  await finger.tap(kHomeSound);
  // The first tap resumes audio; the music the home screen asked for is decoded and playing.
  await page.waitForFunction(() => {
    const audio = Module.qorvashAudio;
    return audio.ctx.state === "running" && audio.music?.source && audio.music.buffer.duration > 0;
  });
  await waitForEvent(page, (e) => e.ev === "setting" && e.key === "isSoundOn" && e.value === false,
                     "the home screen's sound button switches sound off");
  // The home screen takes no touch for a moment after a button.
  await waitFrames(page, 60);

  await finger.tap(kPlay);
  await waitForEvent(page, sceneRunning("view_1"), "play enters the skewer stage");
  await waitFrames(page, 30);

  measured.skewerFrameMs = await frameGapsWhile(page, async () => {
    for (const piece of kPieces) {
      await finger.drag(piece, kStick, 20);
      await waitFrames(page, 45);
    }
  });
  const stuck = (await trace(page)).filter((e) => e.ev === "effect" && e.file === "stickfood.mp3");
  assert.equal(stuck.length, 5, "five pieces are on the stick");

  await finger.tap(kPanelSettings);
  await waitFrames(page, 60);
  const download = page.waitForEvent("download");
  await finger.tap(kPanelShare);
  await waitForEvent(page, (e) => e.ev === "host" && e.method === "sharePhoto", "the share reaches the host");
  await page.locator("#share-download").waitFor({ state: "visible" });
  await page.locator("#share-download").click();
  const saved = await download;
  assert.equal(saved.suggestedFilename(), "Saved_Image.png");
  const picture = readFileSync(await saved.path());
  assert.deepEqual([...picture.subarray(1, 4)], [...Buffer.from("PNG")]);
  await finger.tap({ x: 320, y: 568 });
  await page.locator("#share-download").waitFor({ state: "hidden" });
  await finger.tap(kPanelSettings);
  await waitFrames(page, 30);

  // Next shows the meats; once one is chosen, next leaves the stage.
  await finger.tap(kNext);
  await waitFrames(page, 60);
  await finger.tap(kMeat);
  await waitFrames(page, 75);
  const beforeNext = (await trace(page)).length;
  await finger.tap(kNext);
  await waitForEvent(page, (e) => e.ev === "scene" && e.name !== "view_1", "next leads on", beforeNext);

  await seasonByHand(page, finger);
  await waitForEvent(page, sceneRunning("view_2"), "the seasoning leads to the grilling");
  measured.grillingFrameMs = await frameGapsWhile(page, () => grillSide(page, finger, "ready-to-turn"));
  await grillSide(page, finger, "ready-to-serve");
  await waitForPlayState(page, "served");
  await finger.tap(kNext);
  await waitForEvent(page, sceneRunning("view_3"), "the grilled skewer is served");
  // Next after the decorations is where the game asks for a rating; the page has no store.
  await decorateByHand(page, finger);
  await finger.tap(kNext);
  await waitForPlayState(page, "ready-to-eat");
  assert.ok((await trace(page)).some((e) => e.ev === "review" && e.op === "show"), "the game asks for a rating");
  assert.equal(await page.title(), "Qorvash", "and nothing opens over the plate");
  const beforeBite = (await trace(page)).length;
  await finger.tap(kFirstBite);
  await waitForEvent(page, (e) => e.ev === "effect" && e.file === "eating.mp3", "the first bite is the game's", beforeBite);
  const played = await trace(page);
  assert.ok(played.some((e) => e.ev === "log" && /^x=/.test(e.text)), "touch moves are in the trace");
  assert.deepEqual(consoleLines.filter((line) => /^x=/.test(line)), [], "and not on the console");
  assert.ok(!played.some((e) => e.ev === "setting" && e.key === "AdScaleRatio" && e.value < 1),
            "no banner squeezes the scene");
  assert.ok(!played.some((e) => e.ev === "ads" && e.op === "show"), "no ad is shown");
  assert.ok(!played.some((e) => e.ev === "host" && e.method === "showApplovinFullAd" && e.result),
            "the host shows no ad of its own");

  await page.waitForFunction(() => !(Module.qorvashStorage.busy || Module.qorvashStorage.again));
  await page.reload();
  await waitForEvent(page, sceneRunning("SplashScreen"), "the reloaded page runs the splash");
  const reloaded = await trace(page);
  assert.ok(!reloaded.some((e) => e.ev === "setting" && e.key === "isGameLaunchFirstTime"),
            "a reload is not a first launch");
  const sound = reloaded.filter((e) => e.ev === "setting" && e.key === "isSoundOn");
  assert.ok(sound.length > 0 && sound.every((e) => e.value === false), "sound stays off");
  assert.deepEqual(problems, []);
  await context.close();
});

// The browser's frame gaps (from one animation frame to the next) and the game's own work per
// frame while `play` runs, with how many game frames a second came meanwhile.
async function frameGapsWhile(page, play) {
  const started = { frames: await frames(page), ms: Date.now() };
  await page.evaluate(() => {
    Module.qorvashWork = { sum: 0, count: 0, max: 0 };
    window.frameGaps = [];
    let last = performance.now();
    const tick = (now) => {
      window.frameGaps?.push(now - last);
      last = now;
      if (window.frameGaps && window.frameGaps.length < 100000) requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  await play();
  const gaps = (await page.evaluate(() => {
    const gaps = window.frameGaps;
    window.frameGaps = undefined;
    return gaps;
  })).slice(1).sort((a, b) => a - b);
  const at = (share) => gaps[Math.min(gaps.length - 1, Math.floor(gaps.length * share))];
  return {
    browserGapMean: gaps.reduce((s, g) => s + g, 0) / gaps.length,
    browserGapP95: at(0.95),
    browserGapP99: at(0.99),
    gameFramesPerSecond: ((await frames(page)) - started.frames) / ((Date.now() - started.ms) / 1000),
    ...(await page.evaluate(() => {
      const work = Module.qorvashWork;
      return { gameWorkMean: work.sum / work.count, gameWorkMax: work.max };
    })),
  };
}

// Waits until the running stage says it waits for `state` (any, without one) with its touch
// gate open, as the stage itself says it in the trace.
async function waitForPlayState(page, state) {
  const ready = (e) => e && (!state || e.state === state) && e.touch;
  for (let tries = 0; tries < 600; ++tries) {
    const last = (await trace(page)).filter((e) => e.ev === "play_state").at(-1);
    if (ready(last)) return;
    await page.waitForTimeout(100);
  }
  assert.fail(`the stage never waited for ${state || "a touch"}`);
}

// The seasoning stage's points: where each ingredient waits, the circle over the bowl, the
// piece in the bowl; the grilling stage's two shakers and the circle over the meat.
const kIngredient = { x: 565, y: 395 };
const kOverTheBowl = { x: 254, y: 484 };
const kInTheBowl = { x: 254, y: 358 };
const kSaltShaker = { x: 417, y: 260 };
const kSugarShaker = { x: 564, y: 272 };
const kOverTheMeat = { x: 310, y: 606 };
const kOnTheGrill = { x: 310, y: 490 };
// The serving stage's category icons with a choice in each, and a first bite of the zoomed plate.
const kDecorations = [
  [{ x: 125, y: 960 }, { x: 127, y: 799 }], [{ x: 255, y: 960 }, { x: 367, y: 799 }],
  [{ x: 385, y: 960 }, { x: 127, y: 669 }], [{ x: 520, y: 960 }, { x: 367, y: 669 }],
];
const kFirstBite = { x: 222, y: 554 };

// One side of the skewer on the grill: both shakers over the meat, then, once the side is cooked
// as far as the stage says (`done`), the skewer tapped.
async function grillSide(page, finger, done) {
  await waitForPlayState(page, "seasoning");
  await finger.drag(kSaltShaker, kOverTheMeat, 12);
  await waitForPlayState(page);
  await finger.drag(kSugarShaker, kOverTheMeat, 12);
  await waitForPlayState(page, done);
  await finger.tap(kOnTheGrill);
}

// A choice in each of the four categories of decorations.
async function decorateByHand(page, finger) {
  await waitForPlayState(page, "decorating");
  for (const [icon, choice] of kDecorations) {
    await finger.tap(icon);
    await waitForPlayState(page, "choosing");
    await finger.tap(choice);
    await waitForPlayState(page);
  }
}

// Five ingredients carried over the bowl, the piece rubbed until the stage says it is seasoned
// (each rub after the last one's squash), then next.
async function seasonByHand(page, finger) {
  for (let n = 1; n <= 5; ++n) {
    await waitForPlayState(page, "waiting-for-ingredient");
    await finger.drag(kIngredient, kOverTheBowl, 12);
  }
  await waitForPlayState(page, "ready-to-rub");
  await finger.send("touchStart", kInTheBowl);
  for (let k = 1; ; ++k) {
    const last = (await trace(page)).filter((e) => e.ev === "play_state").at(-1);
    if (k > 2 && !["ready-to-rub", "rubbing"].includes(last.state)) break;
    assert.ok(k < 400, "the rubbing never ends");
    await finger.send("touchMove", { x: kInTheBowl.x + (k % 2) * 24, y: kInTheBowl.y });
    await page.waitForTimeout(320);
  }
  await finger.send("touchEnd");
  await waitForPlayState(page, "seasoned");
  await finger.tap(kNext);
}

// Where a design-frame point of the running scene shows once the scene is squeezed about its
// middle to leave room for the banner.
async function squeezed(page, point) {
  const ratios = (await trace(page)).filter((e) => e.ev === "setting" && e.key === "AdScaleRatio");
  const ratio = ratios.length ? ratios.at(-1).value : 1;
  return { x: point.x, y: kDesign.height / 2 + (point.y - kDesign.height / 2) * ratio };
}

test("every third entry into the skewer stage shows the desktop interstitial in the page; a tap closes it", async () => {
  const { context, page, problems } = await freshPage();
  const finger = new Finger(page);
  await page.goto(`${origin}?ads=ok&host-ad=no`);
  await waitForEvent(page, sceneRunning("Main_Screen"), "the home screen runs");
  await waitForFrame(page, kHomeSettledFrame);
  for (let entry = 1; entry <= 3; ++entry) {
    const from = (await trace(page)).length;
    await finger.tap(await squeezed(page, kPlay));
    await waitForEvent(page, sceneRunning("view_1"), `entry ${entry} into the skewer stage`, from);
    await waitFrames(page, 30);
    if (entry === 3) break;
    assert.doesNotMatch(await page.title(), /ad "/, `no ad on entry ${entry}`);
    await finger.tap(await squeezed(page, kPanelSettings));
    await waitFrames(page, 60);
    await finger.tap(await squeezed(page, kPanelHome));
    await waitForEvent(page, sceneRunning("Main_Screen"), "home again", from);
    await waitFrames(page, 120);
  }
  assert.match(await page.title(), /ad "gameover"/, "the interstitial is open");
  await finger.tap({ x: 320, y: 568 });
  assert.doesNotMatch(await page.title(), /ad "/, "a tap closes it");
  assert.deepEqual(problems, []);
  await context.close();
});

// Which of red, green and blue stands out of a colour by a clear margin, if one does.
function standsOut([r, g, b]) {
  const margin = 50;
  if (r > g + margin && r > b + margin) return "red";
  if (g > r + margin && g > b + margin) return "green";
  if (b > r + margin && b > g + margin) return "blue";
  return "none";
}

test("the browser's back and Escape open the host's exit dialog over the banner; a hidden page is in the background", async () => {
  const { context, page, problems } = await freshPage();
  await page.goto(`${origin}?ads=ok&host-ad=yes`);
  await waitForEvent(page, sceneRunning("Main_Screen"), "the home screen runs");
  await waitForFrame(page, kHomeSettledFrame);
  // The banner strip's edge; the exit dialog's stay and leave answers beside their labels.
  const [banner] = await canvasColours(page, [{ x: 12, y: 20 }]);
  assert.equal(standsOut(banner), "blue", `the banner strip is drawn: ${banner}`);
  const answers = [{ x: 180, y: 685 }, { x: 180, y: 565 }];
  const exitDialogs = async () =>
    (await trace(page)).filter((e) => e.ev === "host" && e.method === "showExitPop").length;
  await page.goBack();
  await waitForEvent(page, (e) => e.ev === "host" && e.method === "showExitPop", "back asks for the exit dialog");
  await waitFrames(page, 2);
  assert.match(await page.title(), /leave the game/);
  const dialog = await canvasColours(page, answers);
  assert.deepEqual(dialog.map(standsOut), ["green", "red"], `the exit dialog is drawn: ${JSON.stringify(dialog)}`);
  await page.keyboard.press("Escape");
  await waitFrames(page, 2);
  assert.doesNotMatch(await page.title(), /leave the game/);
  // The home screen hears no back key for a second after one.
  await waitFrames(page, 75);
  await page.keyboard.press("Escape");
  await waitFrames(page, 2);
  assert.equal(await exitDialogs(), 2, "Escape asks for the exit dialog too");
  assert.ok(page.url().startsWith(origin), "back stays on the page");

  const setHidden = (hidden) => page.evaluate((value) => {
    Object.defineProperty(document, "hidden", { value, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: value ? "hidden" : "visible", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  const from = (await trace(page)).length;
  await setHidden(true);
  await waitForEvent(page, (e) => e.ev === "frame_loop" && e.op === "stop", "hidden stops the frame loop", from);
  await waitForEvent(page, (e) => e.ev === "music" && e.op === "pause", "hidden pauses the music", from);
  await setHidden(false);
  await waitForEvent(page, (e) => e.ev === "frame_loop" && e.op === "start", "shown starts it again", from);
  await waitForEvent(page, (e) => e.ev === "music" && e.op === "resume", "shown resumes the music", from);
  assert.deepEqual(problems, []);
  await context.close();
});

// Chromium's own throttling of a phone's slow link, through the DevTools protocol.
const kSlowLink = { offline: false, latency: 150, downloadThroughput: (1.44e6 / 8), uploadThroughput: (0.675e6 / 8) };

async function throttle(page, conditions = kSlowLink) {
  const session = await page.context().newCDPSession(page);
  await session.send("Network.enable");
  await session.send("Network.emulateNetworkConditions", conditions);
  return session;
}

// What the page has fetched by a moment (ms since navigation): bytes on the wire and unpacked.
function fetchedBy(page, ms) {
  return page.evaluate((until) => {
    const entries = performance.getEntriesByType("resource").filter((e) => e.responseEnd <= until);
    const sum = (key) => entries.reduce((total, e) => total + e[key], 0);
    // On the wire counts what came over the network (none of what a cache gave).
    return { files: entries.length, wire: sum("transferSize"), packed: sum("encodedBodySize"),
             unpacked: sum("decodedBodySize") };
  }, ms);
}

const loadingFigures = (page) => page.evaluate(() => ({
  firstFrameMs: Math.round(Module.qorvashFirstFrameMs),
  homeMs: Math.round(Module.qorvashScenesMs.Main_Screen),
  packArrivedMs: Module.qorvashPack.arrivedMs && Math.round(Module.qorvashPack.arrivedMs),
}));

// Each screen's pictures, in the order a visitor meets the screens: each is fetched while the
// one before plays.
const kScreenFiles = [
  ["atlas_home.png", "main_background.png"],
  ["view_1_bg.png", "atlas_skewer.png", "atlas_food.png"],
  ["atlas_seasoning.png"],
  ["atlas_grilling.png", "atlas_plated.png"],
  ["level_3_gb.png", "atlas_serving.png"],
];

// When the page started to fetch each of the pack's files (the first and the last of a group),
// and when the last of a group had come.
async function fetchOrder(page) {
  const times = await page.evaluate(() => {
    const urls = new Map(window.qorvashBuild.files.map((file) => [file[1], file[0]]));
    const byName = {};
    for (const entry of performance.getEntriesByType("resource")) {
      const name = urls.get(new URL(entry.name).pathname.slice(1));
      if (name) byName[name] = { start: entry.startTime, end: entry.responseEnd };
    }
    return byName;
  });
  return {
    firstStart: (names) => Math.min(...names.map((name) => times[name].start)),
    lastStart: (names) => Math.max(...names.map((name) => times[name].start)),
    lastEnd: (names) => Math.round(Math.max(...names.map((name) => times[name].end))),
  };
}

// The bytes a 1.44 Mbit/s link carries in that many seconds.
const slowLinkBytes = (seconds) => (seconds * 1.44e6) / 8;

test("on a slow link the splash draws from a small first part, the rest comes while the home screen plays, and the page installs and plays offline", async () => {
  const { context, page, problems } = await freshPage();
  await throttle(page);
  await page.goto(origin);
  await waitForEvent(page, sceneRunning("Main_Screen"), "the home screen runs");
  const cold = await loadingFigures(page);
  const beforeFirstFrame = await fetchedBy(page, cold.firstFrameMs);
  const beforeHome = await fetchedBy(page, cold.homeMs);
  // What the figures stand on, whatever the machine: the splash needs what the link carries in
  // 4 s, the home screen what it carries in 8 s less the splash's own time on screen.
  assert.ok(beforeFirstFrame.wire <= slowLinkBytes(4), `${beforeFirstFrame.wire} bytes before the first frame`);
  assert.ok(beforeHome.wire <= slowLinkBytes(8), `${beforeHome.wire} bytes before the home screen`);
  assert.equal(await page.evaluate(() => Module.qorvashPack.arrivedMs), undefined,
               "the home screen runs before the whole pack has come");
  // A visitor presses play once the buttons are in; the skewer stage's files came meanwhile.
  await waitForFrame(page, kHomeSettledFrame);
  await new Finger(page).tap(kPlay);
  await waitForEvent(page, sceneRunning("view_1"), "play enters the skewer stage");
  cold.skewerMs = await page.evaluate(() => Math.round(Module.qorvashScenesMs.view_1));
  // How long the game held for its files, each time: the splash's hand-over and the play.
  cold.waits = await page.evaluate(() => Module.qorvashWaits);

  await page.waitForFunction(() => Module.qorvashPack.arrivedMs !== undefined, null, { timeout: 90000 });
  cold.packArrivedMs = Math.round(await page.evaluate(() => Module.qorvashPack.arrivedMs));
  const all = await fetchedBy(page, Infinity);
  measured.slowLink = { cold, beforeFirstFrame, beforeHome, all };
  const order = await fetchOrder(page);
  // When each screen's pictures were all in, ms since navigation.
  measured.slowLink.screenFilesInMs = kScreenFiles.map((names) => order.lastEnd(names));
  for (let i = 1; i < kScreenFiles.length; ++i)
    assert.ok(order.lastStart(kScreenFiles[i - 1]) <= order.firstStart(kScreenFiles[i]),
              `${kScreenFiles[i - 1]} are fetched before ${kScreenFiles[i]}`);

  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    const read = await (await fetch(link.href)).json();
    const icons = await Promise.all(read.icons.map(async (icon) => {
      const image = await createImageBitmap(await (await fetch(new URL(icon.src, link.href))).blob());
      return `${image.width}x${image.height}` === icon.sizes;
    }));
    return { orientation: read.orientation, name: read.name, icons };
  });
  assert.deepEqual(manifest, { orientation: "portrait", name: manifest.name, icons: [true, true] });
  await page.waitForFunction(async () => !!(await navigator.serviceWorker.ready).active, null, { timeout: 30000 });

  await page.reload();
  await waitForEvent(page, sceneRunning("SplashScreen"), "the reloaded page runs the splash");
  const again = await page.evaluate(() => Math.round(Module.qorvashFirstFrameMs));
  const refetched = await fetchedBy(page, Infinity);
  measured.slowLink.reloadFirstFrameMs = again;
  measured.slowLink.reloadWireBytes = refetched.wire;
  assert.ok(refetched.wire < beforeFirstFrame.wire / 10, `a reload fetches ${refetched.wire} bytes again`);

  await context.setOffline(true);
  await page.reload();
  await waitForEvent(page, sceneRunning("Main_Screen"), "the page plays offline");
  assert.equal(await page.evaluate(() => Module.qorvashFailure), undefined);
  assert.deepEqual(problems, []);
  await context.close();
});

test("after Leave in the exit dialog the sound stops, the ended panel shows, and back leaves the page", async () => {
  const { context, page, problems } = await freshPage();
  const before = `${origin}favicon.png`;
  await page.goto(before);
  await page.goto(origin);
  await waitForEvent(page, sceneRunning("Main_Screen"), "the home screen runs");
  await waitForFrame(page, kHomeSettledFrame);
  await page.keyboard.press("Escape");
  await waitForEvent(page, (e) => e.ev === "host" && e.method === "showExitPop", "Escape asks for the exit dialog");
  await waitFrames(page, 2);
  // The frame loop stops with the game: the answer is pressed and let go without waiting after.
  const leave = new Finger(page);
  await leave.send("touchStart", { x: 180, y: 565 });
  await waitFrames(page, 2);
  await leave.send("touchEnd");
  await page.locator("#ended").waitFor({ state: "visible" });
  await page.waitForFunction(() => Module.qorvashAudio.ctx.state === "closed");
  const panel = await page.locator("#ended .panel").evaluate((node) => getComputedStyle(node).backgroundColor);
  assert.notEqual(panel, "rgba(0, 0, 0, 0)", "the ended text is on a panel");
  await page.goBack();
  await page.waitForURL(before);
  assert.deepEqual(problems, []);
  await context.close();
});

// What fails, how the test makes it fail, and what the page must say.
const kFailures = [
  {
    what: "a pack the server refuses",
    serve: { refuse: (path) => path.startsWith("/a/") },
    says: /could not be fetched \(HTTP 404\)/,
  },
  {
    what: "a browser without WebGL",
    prepare: (context) => context.addInitScript(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        return /webgl/.test(type) ? null : getContext.call(this, type, ...rest);
      };
    }),
    says: /WebGL is switched off or missing/,
  },
  {
    what: "a code file that does not compile",
    prepare: (context) => context.route(/index\.[0-9a-f]+\.wasm$/, (route) =>
      route.fulfill({ status: 200, contentType: "application/wasm", body: Buffer.from("not wasm") })),
    says: /code does not run in this browser/,
  },
];

test("a failure says what failed and what to try, with no uncaught error", async () => {
  for (const { what, serve: options, prepare, says } of kFailures) {
    const broken = options ? await serve(process.env.QORVASH_WEB_PAGE, 0, options) : null;
    const { context, page, problems } = await freshPage();
    if (prepare) await prepare(context);
    await page.goto(broken ? `http://127.0.0.1:${broken.address().port}/` : origin);
    await page.locator("#failure").waitFor({ state: "visible" });
    assert.match(await page.locator("#failure").innerText(), says, what);
    assert.ok(await page.locator("#loading").isHidden(), `${what}: no loading screen left`);
    assert.deepEqual(problems, [], what);
    await context.close();
    broken?.close();
  }
});

// Each query is refused whole, in the trace too, naming the parameter; the game plays on.
const kRefusedQueries = [
  { query: "seed=3%00junk", says: "query parameter 'seed' holds a control character" },
  { query: "ads=ok%00", says: "query parameter 'ads' holds a control character" },
  { query: "ads=ok&ads=ok", says: "query parameter 'ads' is given twice" },
];

test("a query with a NUL byte or a repeated key is refused, naming the parameter in the trace", async () => {
  const { context, page, problems } = await freshPage();
  for (const { query, says } of kRefusedQueries) {
    await page.goto(`${origin}?${query}&pause=1`);
    const refusal = await waitForEvent(page, (e) => e.ev === "log" && e.text.startsWith("page: the query"), query);
    assert.ok(refusal.text.includes(says) && !refusal.text.includes("command line"), refusal.text);
    await waitForEvent(page, sceneRunning("SplashScreen"), `${query}: the game plays with the defaults`);
  }
  assert.deepEqual(problems, []);
  await context.close();
});

// A build of the same code with one sound changed, published into a folder of its own.
async function changedBuild(page, folder) {
  const { publish } = await import("../../web/publish.mjs");
  const build = await page.evaluate(() => window.qorvashBuild);
  const code = join(folder, "code"), assets = join(folder, "assets"), out = join(folder, "page");
  mkdirSync(code, { recursive: true });
  copyFileSync(join(process.env.QORVASH_WEB_PAGE, build.script), join(code, "index.js"));
  copyFileSync(join(process.env.QORVASH_WEB_PAGE, build.wasm), join(code, "index.wasm"));
  cpSync(new URL("../../assets", import.meta.url), assets, { recursive: true });
  appendFileSync(join(assets, "wow.mp3"), Buffer.from([0]));
  return { after: publish(code, assets, out), out };
}

test("a new build replaces the kept one on the next visit: the unchanged code is not fetched again, nothing old is kept", async () => {
  // The server is asked: what a cache gives never reaches it.
  const asked = [];
  const server = await serve(process.env.QORVASH_WEB_PAGE, 0, { refuse: (path) => asked.push(path) && false });
  const here = `http://127.0.0.1:${server.address().port}/`;
  const { context, page, problems } = await freshPage();
  const settled = () => page.waitForFunction(async () =>
    Module.qorvashPack.arrivedMs !== undefined && !!(await navigator.serviceWorker.ready).active, null, { timeout: 60000 });
  await page.goto(here);
  await settled();
  const { after, out } = await changedBuild(page, join(work, "new-build"));
  server.serveFolder(out);
  asked.length = 0;
  await page.reload();
  await settled();
  const changed = after.files.find((file) => file[0] === "wow.mp3")[1];
  await page.waitForFunction(async (url) => {
    const cache = await caches.open("qorvash");
    return (await cache.keys()).some((request) => request.url.endsWith(url));
  }, changed, { timeout: 30000 });
  const kept = await page.evaluate(async () => (await (await caches.open("qorvash")).keys()).map((r) => new URL(r.url).pathname.slice(1)));
  const named = new Set(["", after.script, after.wasm, after.page, after.bundle, ...after.files.map((file) => file[1])]);
  assert.deepEqual(kept.filter((path) => !named.has(path) && /[0-9a-f]{16}/.test(path)), [], "no file of the old build is kept");
  const unchanged = [after.script, after.wasm, after.bundle].filter((url) => asked.includes(`/${url}`));
  assert.deepEqual(unchanged, [], "the new visit fetches neither the code nor the first files again");
  assert.deepEqual(problems, []);
  await context.close();
  server.close();
});
