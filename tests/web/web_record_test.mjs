// The page's "Nagraj": a few seconds of a running random board recorded, the download
// decoded frame by frame by the browser's own decoder, every frame one of the screens the
// page showed, in order, and by the desktop's checker (life_gif_check): each "Zapisz obraz"
// PNG taken while it ran is one of its frames, in order; the frames last 5 and 6 hundredths
// as a clock tick does; the 16 colours are the screen's. Environment: see web_support.mjs;
// LIFE_GIF_CHECK is the checker.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { SCREEN_TIMEOUT_MILLIS, launchBrowser, serve, site, sleep, work } from "./web_support.mjs";

const gifCheck = process.env.LIFE_GIF_CHECK;
const RECORD_MILLIS = 3000;
const PICTURES = 5;

let server;
let browser;
let baseUrl;

before(async () => {
  assert.ok(gifCheck, "LIFE_GIF_CHECK names no checker");
  browser = await launchBrowser();
  server = await serve(site);
  baseUrl = `http://127.0.0.1:${server.address().port}/`;
});

after(async () => {
  await browser?.close();
  server?.close();
});

// The bytes of a PNG chunk of this type.
function pngChunk(bytes, type) {
  for (let at = 8; at + 8 <= bytes.length;) {
    const length = bytes.readUInt32BE(at);
    if (bytes.toString("latin1", at + 4, at + 8) === type) return bytes.subarray(at + 8, at + 8 + length);
    at += 12 + length;
  }
  return null;
}

// A picture's RGBA bytes as one number (FNV-1a), so that every screen shown can be kept.
function pictureHash(bytes) {
  let hash = 0x811c9dc5;
  for (let i = 0; i < bytes.length; ++i) hash = Math.imul(hash ^ bytes[i], 16777619);
  return hash >>> 0;
}

// Every screen the program shows until window.__hashing is cleared, as pictureHash of the
// whole RGBA picture the device keeps (the canvas gets only its changed pieces).
function hashScreensShown(hash) {
  window.__shown = [];
  window.__hashing = true;
  let module;
  Object.defineProperty(window, "Module", {
    configurable: true,
    get: () => module,
    set: (value) => {
      module = value;
      const present = value.lifePage.present;
      value.lifePage.present = (heap, address, width, height, ...rest) => {
        const result = present(heap, address, width, height, ...rest);
        if (window.__hashing) window.__shown.push(hash(heap.subarray(address, address + width * height * 4)));
        return result;
      };
    },
  });
}

// The GIF's frames as a viewer shows them, each as pictureHash of its RGBA.
async function gifFrames({ base64 }) {
  const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
  const decoder = new ImageDecoder({ data: bytes, type: "image/gif" });
  await decoder.completed;
  await decoder.tracks.ready;
  const canvas = new OffscreenCanvas(640, 480);
  const context = canvas.getContext("2d", { willReadFrequently: true });
  const hashes = [];
  for (let i = 0; i < decoder.tracks.selectedTrack.frameCount; ++i) {
    const { image } = await decoder.decode({ frameIndex: i });
    context.drawImage(image, 0, 0);
    image.close();
    hashes.push(window.__pictureHash(context.getImageData(0, 0, 640, 480).data));
  }
  return hashes;
}

async function download(page, click) {
  const [file] = await Promise.all([page.waitForEvent("download"), page.click(click)]);
  return file;
}

test("a recording of a running board: every frame a screen shown, every picture saved one of its frames, ticks of 5 and 6", async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 960 }, locale: "pl-PL" });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  await page.addInitScript(`window.__pictureHash = ${pictureHash}; (${hashScreensShown})(window.__pictureHash);`);
  await page.goto(baseUrl);
  await page.waitForFunction(() => window.lifeFirstFrameMillis !== undefined, null, { timeout: SCREEN_TIMEOUT_MILLIS });
  assert.equal(await page.textContent("#record"), "Nagraj");
  await page.keyboard.press("x");
  await page.keyboard.type("50");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => !document.getElementById("share").disabled, null, { timeout: SCREEN_TIMEOUT_MILLIS });

  const folder = join(work, "recording");
  mkdirSync(folder, { recursive: true });
  await page.click("#record");
  await page.waitForFunction(() => document.title === "Gra w życie — ● nagrywanie", null, { timeout: SCREEN_TIMEOUT_MILLIS });
  assert.equal(await page.textContent("#record"), "Zakończ nagrywanie");
  const pictures = [];
  for (let i = 0; i < PICTURES; ++i) {
    await sleep(RECORD_MILLIS / PICTURES);
    const shot = await download(page, "#save-picture");
    pictures.push(join(folder, `shot-${i}.png`));
    await shot.saveAs(pictures[i]);
  }
  const recording = await download(page, "#record");
  assert.equal(recording.suggestedFilename(), "life-0001.gif");
  const gif = join(folder, "life-0001.gif");
  await recording.saveAs(gif);
  const shown = await page.evaluate(() => { window.__hashing = false; return window.__shown; });
  assert.equal(await page.textContent("#record"), "Nagraj");
  await page.waitForFunction(() => !document.title.includes("●"), null, { timeout: SCREEN_TIMEOUT_MILLIS });

  // Every frame is a screen the page showed, in the order shown; screens shown less than
  // 2 hundredths apart go out as the later one.
  const frameHashes = await page.evaluate(gifFrames, { base64: readFileSync(gif).toString("base64") });
  let at = 0;
  for (const [i, hash] of frameHashes.entries()) {
    while (at < shown.length && shown[at] !== hash) ++at;
    assert.ok(at < shown.length, `frame ${i + 1} of ${frameHashes.length} is no screen shown after frame ${i}'s`);
  }

  // Every picture is a frame, in order, in the same colours.
  const report = execFileSync(gifCheck, ["frames", gif, ...pictures], { encoding: "utf8" });
  console.log(report.trim());
  const [, frames] = /^(\d+) frames/.exec(report);
  const delays = new Map([...report.matchAll(/ (\d+) x (\d+)/g)].map(([, count, delay]) => [Number(delay), Number(count)]));
  // A tick is 5.49 hundredths: 5 and 6 in about equal numbers; the last frame lasts until
  // the stop, and a browser's timer late by a few milliseconds may round one to 4 or 7.
  const ticks = (delays.get(5) ?? 0) + (delays.get(6) ?? 0);
  assert.ok(Number(frames) >= 40, `${frames} frames in ${RECORD_MILLIS} ms`);
  assert.ok(ticks >= Number(frames) * 0.9, `delays: ${[...delays].join(" ")}`);
  assert.ok(Math.abs((delays.get(5) ?? 0) - (delays.get(6) ?? 0)) <= ticks * 0.2, `delays: ${[...delays].join(" ")}`);

  // The 16 colours, once, as the screen's own.
  const bytes = readFileSync(gif);
  assert.equal(bytes.toString("latin1", 0, 6), "GIF89a");
  assert.equal(bytes[10] & 0x87, 0x83, "a global table of 16 colours");
  assert.deepEqual([...bytes.subarray(13, 13 + 48)], [...pngChunk(readFileSync(pictures[0]), "PLTE")]);

  // The next recording takes the next number.
  await page.click("#record");
  await page.waitForFunction(() => document.title.includes("●"), null, { timeout: SCREEN_TIMEOUT_MILLIS });
  await sleep(300);
  assert.equal((await download(page, "#record")).suggestedFilename(), "life-0002.gif");
  assert.deepEqual(errors, []);
  await context.close();
});
