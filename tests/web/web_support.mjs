// The pieces the browser tests share: the key script as life_replay reads it, life_replay's
// frames and text record, a static server on localhost that can play "network off", the
// browser, the pixel-for-pixel comparison of the page's canvas with a replayed frame, and
// pattern files dropped on the page with the board they give.
//
// Environment: LIFE_WEB_SITE (folder with the built page), LIFE_REPLAY (the life_replay
// tool), CHROMIUM (browser binary; default: chromium on PATH), LIFE_WEB_ARTEFACTS (where
// screenshots go; default: a temporary folder).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, statSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { dirname, extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

export const here = dirname(fileURLToPath(import.meta.url));
export const root = resolve(here, "../..");
export const site = resolve(process.env.LIFE_WEB_SITE ?? join(root, "build/web/site"));
const replayTool = resolve(process.env.LIFE_REPLAY ?? join(root, "build/ci/tools/life_replay"));
export const work = mkdtempSync(join(tmpdir(), "life-web-"));
export const artefacts = resolve(process.env.LIFE_WEB_ARTEFACTS ?? join(work, "artefacts"));

// The session's clock stands still at noon, UTC, as life_replay's does: the random fill is
// seeded from the clock, so both sides must read the same time.
export const NOON = new Date("2024-03-01T12:00:00Z");
export const TICK_MILLIS = 65536 / 1193.18;
export const SCREEN_TIMEOUT_MILLIS = 15000;
export const SITE_FILES = ["index.html", "life_page.js", "life_menu.js", "life_about.js", "life_version.js", "life_keys.js", "life.js", "life.wasm", "life_worker.js",
  "manifest.webmanifest"];

export const sleep = (millis) => new Promise((done) => setTimeout(done, millis));

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const folder of (process.env.PATH ?? "").split(":")) {
    const candidate = join(folder, "chromium");
    if (folder && existsSync(candidate)) return candidate;
  }
  throw new Error("chromium not found on PATH (apt-get install chromium)");
}

// ---- the script, as life_replay reads it -------------------------------------------

const PLAYWRIGHT_KEYS = {
  Enter: "Enter", Space: " ", Escape: "Escape", Backspace: "Backspace", Tab: "Tab",
  Home: "Home", End: "End", PageUp: "PageUp", PageDown: "PageDown", Insert: "Insert",
  Delete: "Delete", Up: "ArrowUp", Down: "ArrowDown", Left: "ArrowLeft", Right: "ArrowRight",
};
for (let n = 1; n <= 12; ++n) PLAYWRIGHT_KEYS["F" + n] = "F" + n;

// The steps of a script: key (with Playwright's name), type, snap.
export function readScript(path) {
  const steps = [];
  for (const line of readFileSync(path, "latin1").split("\n")) {
    const text = line.replace(/\r$/, "").replace(/^[ \t]+/, "");
    if (text === "" || text.startsWith("#")) continue;
    const space = text.indexOf(" ");
    const word = space < 0 ? text : text.slice(0, space);
    const rest = space < 0 ? "" : text.slice(space + 1);
    if (word === "type") steps.push({ kind: "type", text: rest });
    else if (word === "key") {
      const name = rest.trimEnd();
      const key = PLAYWRIGHT_KEYS[name] ?? (name.length === 1 ? name : undefined);
      assert.ok(key !== undefined, `unknown key ${name}`);
      steps.push({ kind: "key", key });
    } else if (word === "run") {
      // The page's clock stands still for the whole session, so the seed matches; a run
      // of the clock is life_replay's alone.
      throw new Error("run steps are not replayed in the browser");
    } else if (word === "snap") steps.push({ kind: "snap", name: rest.trimEnd() });
    else throw new Error(`unknown step ${word}`);
  }
  return steps;
}

// life_replay's frames of the script's snaps (palette indices), its palette and tones.
export function runReplay(scriptPath) {
  const snapDir = mkdtempSync(join(work, "expected-"));
  const out = execFileSync(replayTool, ["--raw", "--time", "12:00:00", "--snap-dir", snapDir, scriptPath], {
    encoding: "utf8",
  });
  const summary = { tones: [], palette: [], ended: false, snaps: {} };
  for (const line of out.split("\n")) {
    const words = line.split(" ");
    if (words[0] === "ended") summary.ended = words[1] === "yes";
    if (words[0] === "tone") summary.tones.push({ frequency: Number(words[1]), millis: Number(words[2]) / 1000 });
    if (words[0] === "palette") summary.palette = words.slice(1).map((rgb) => rgb.split(",").map(Number));
  }
  for (const file of readdirSync(snapDir)) {
    summary.snaps[file.replace(/\.raw$/, "")] = readFileSync(join(snapDir, file));
  }
  return summary;
}

// life_replay's text record of the same script: every snap's rows as text.
export function replayText(scriptPath) {
  const dump = join(work, "session.dump");
  execFileSync(replayTool, ["--time", "12:00:00", "--dump", dump, scriptPath]);
  const screens = {};
  let current = null;
  for (const line of readFileSync(dump, "utf8").split("\n")) {
    if (line.startsWith("== ")) screens[(current = line.slice(3))] = [];
    else if (current !== null) screens[current].push(line);
  }
  return screens;
}

// ---- a static server on localhost ------------------------------------------------------

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml", ".png": "image/png",
};

// Serves the folder. server.offline = true drops every connection as a lost network does;
// server.replace maps a path ("/index.html") to other contents, as a new build would.
export function serve(folder) {
  const server = createServer((request, response) => {
    if (server.offline) {
      request.socket.destroy();
      return;
    }
    const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    const file = normalize(join(folder, path === "/" ? "index.html" : path));
    const name = "/" + file.slice(folder.length + 1);
    if (request.method !== "GET" || !file.startsWith(folder + sep) || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    server.requests.push(name);
    response.writeHead(200, { "Content-Type": TYPES[extname(file)] ?? "application/octet-stream", "Cache-Control": "no-store" });
    response.end(server.replace.get(name) ?? readFileSync(file));
  });
  server.offline = false;
  server.replace = new Map();
  server.requests = [];
  return new Promise((done) => server.listen(0, "127.0.0.1", () => done(server)));
}

export function launchBrowser() {
  for (const file of SITE_FILES) {
    assert.ok(existsSync(join(site, file)), `${join(site, file)} is missing: build the web preset first`);
  }
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
  });
}

// The page's clock held at noon for the whole session, as life_replay's is.
export async function holdClockAtNoon(page) {
  await page.clock.install({ time: new Date(NOON.getTime() - 1000) });
  await page.clock.pauseAt(NOON);
}

// ---- the canvas against a replayed frame -------------------------------------------------

function canvasDiff({ name, expected64, palette }) {
  window.__expected = window.__expected ?? {};
  if (expected64) window.__expected[name] = Uint8Array.from(atob(expected64), (c) => c.charCodeAt(0));
  const expected = window.__expected[name];
  const canvas = document.getElementById("screen");
  const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
  if (canvas.width * canvas.height !== expected.length) {
    return { diff: expected.length, size: `${canvas.width}x${canvas.height}` };
  }
  let diff = 0;
  let first = -1;
  for (let i = 0; i < expected.length; ++i) {
    const rgb = palette[expected[i]];
    if (data[4 * i] !== rgb[0] || data[4 * i + 1] !== rgb[1] || data[4 * i + 2] !== rgb[2] || data[4 * i + 3] !== 255) {
      if (first < 0) first = i;
      ++diff;
    }
  }
  return { diff, first, size: `${canvas.width}x${canvas.height}` };
}

// Waits (on the test's own clock, never the page's) until the canvas shows the frame.
export async function expectScreen(page, name, replay) {
  const expected = replay.snaps[name];
  assert.ok(expected, `life_replay wrote no frame ${name}`);
  let result = await page.evaluate(canvasDiff, { name, expected64: expected.toString("base64"), palette: replay.palette });
  const deadline = Date.now() + SCREEN_TIMEOUT_MILLIS;
  while (result.diff !== 0 && Date.now() < deadline) {
    await sleep(25);
    result = await page.evaluate(canvasDiff, { name, palette: replay.palette });
  }
  if (result.diff !== 0) {
    const shot = join(work, `${name}-browser.png`);
    writeFileSync(shot, await page.locator("#screen").screenshot());
    assert.fail(`screen ${name}: ${result.diff} pixels differ (first at ${result.first}, canvas ${result.size}); see ${shot}`);
  }
}

// Saves a screenshot of the whole page among the test's artefacts and says where.
export async function keepScreenshot(page, name) {
  mkdirSync(artefacts, { recursive: true });
  const path = join(artefacts, `${name}.png`);
  await page.screenshot({ path });
  console.log(`screenshot ${path}`);
}

// The rings' colours, cell for cell, as "L" (live), "D" (dead) or "?" for anything else.
export function boardColours({ live, dead }) {
  const canvas = document.getElementById("screen");
  const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
  let text = "";
  for (let row = 1; row <= 90; ++row) {
    for (let column = 1; column <= 100; ++column) {
      const i = 4 * ((5 * row + 18) * canvas.width + 5 * column + 61);
      const rgb = [data[i], data[i + 1], data[i + 2]];
      text += rgb.join() === live.join() ? "L" : rgb.join() === dead.join() ? "D" : "?";
    }
  }
  return text;
}

// The board a pattern of rows of "." and "O" gives, placed in the middle, as boardColours says it.
export function expectedBoard(art) {
  const rows = art.trim().split("\n");
  const width = Math.max(...rows.map((r) => r.length));
  const top = Math.floor((90 - rows.length) / 2) + 1;
  const left = Math.floor((100 - width) / 2) + 1;
  let text = "";
  for (let row = 1; row <= 90; ++row) {
    for (let column = 1; column <= 100; ++column) {
      text += rows[row - top]?.[column - left] === "O" ? "L" : "D";
    }
  }
  return text;
}

export async function waitForBoard(page, want, colours, what) {
  const deadline = Date.now() + SCREEN_TIMEOUT_MILLIS;
  let shown = await page.evaluate(boardColours, colours);
  while (shown !== want && Date.now() < deadline) {
    await sleep(25);
    shown = await page.evaluate(boardColours, colours);
  }
  assert.equal(shown, want, `the board does not show ${what}`);
}

// Drops a file on the page as a file manager would.
export function dropFile({ name, text }) {
  const transfer = new DataTransfer();
  transfer.items.add(new File([text], name, { type: "text/plain" }));
  const target = document.getElementById("screen");
  for (const type of ["dragenter", "dragover", "drop"]) {
    target.dispatchEvent(new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }
}
