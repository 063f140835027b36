// The report of the whole autoplay, opened from disk in headless Chromium: it fetches nothing,
// its timeline has a band per scene and a mark per event whose trace line shows on hover and on
// click, and every screenshot of the run is there as a thumbnail that decodes and enlarges on a
// click. Run by `scripts/test web` with QORVASH_NATIVE (the native qorvash), QORVASH_CHROMIUM
// and QORVASH_PLAYWRIGHT set.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

const { chromium } = await import(join(process.env.QORVASH_PLAYWRIGHT, "index.mjs"));

const work = mkdtempSync(join(tmpdir(), "qorvash-report-test-"));
let browser, page, trace, shots;
const requests = [];

before(async () => {
  execFileSync(process.env.QORVASH_NATIVE, [
    "--headless", "--autoplay", "--shots", join(work, "shots"), "--trace", join(work, "run.jsonl"),
    "--report", join(work, "run.html"),
  ], { stdio: ["ignore", "ignore", "inherit"] });
  trace = readFileSync(join(work, "run.jsonl"), "utf8").split("\n").filter(Boolean);
  shots = readdirSync(join(work, "shots")).filter((name) => name.endsWith(".png"));
  browser = await chromium.launch({
    executablePath: process.env.QORVASH_CHROMIUM,
    headless: true,
    args: ["--disable-gpu", "--no-first-run", "--disable-background-networking"],
  });
  page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
  page.on("request", (request) => requests.push(request.url()));
  await page.goto(pathToFileURL(join(work, "run.html")).href);
});

after(async () => {
  await browser?.close();
  rmSync(work, { recursive: true, force: true });
});

test("the page opens from disk and fetches nothing", () => {
  const fetched = requests.filter((url) => !url.startsWith("file:") && !url.startsWith("data:"));
  assert.deepEqual(fetched, []);
});

test("the timeline has a band for each scene the run showed", async () => {
  const running = trace.map((line) => JSON.parse(line)).filter((e) => e.ev === "scene_running");
  const bands = await page.locator(".band").evaluateAll((gs) => gs.map((g) => g.dataset.scene));
  assert.deepEqual(bands, running.map((e) => e.name));
  assert.ok(await page.locator("svg").isVisible());
});

test("a mark shows its trace line on hover and on click", async () => {
  const sound = trace.find((line) => JSON.parse(line).ev === "effect");
  const mark = page.locator(".m.k-effect").first();
  assert.equal(await mark.locator("title").textContent(), sound);
  await mark.dispatchEvent("click");
  assert.equal(await page.locator("#picked").textContent(), sound);
});

test("every screenshot is a thumbnail that decodes and enlarges on a click", async () => {
  const images = page.locator(".shot img");
  assert.equal(await images.count(), shots.length);
  const sizes = await images.evaluateAll((imgs) => imgs.map((img) => img.naturalWidth * img.naturalHeight));
  assert.ok(sizes.every((pixels) => pixels > 0), `undecoded thumbnails: ${sizes}`);
  const names = await page.locator(".shot img").evaluateAll((imgs) => imgs.map((img) => img.alt));
  assert.deepEqual(names.sort(), shots.sort());
  const small = await images.first().boundingBox();
  await images.first().click();
  const big = await images.first().boundingBox();
  assert.ok(big.height > 3 * small.height, `${small.height} -> ${big.height}`);
});
