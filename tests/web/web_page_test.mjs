// The page on other devices than a desktop with a keyboard: a phone by touch (phone.keys,
// each screen pixel for pixel against life_replay), the picture's size in device pixels on
// desktop screens, the browser's own keys, the page opened as a file, offline after one
// visit and replaced by a new build, the manifest, and pattern files as editors and file
// managers name and write them. Reports the phone's figures and keeps
// screenshots of the phone layout among the test's artefacts. Environment: see web_support.mjs.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, readdirSync, statSync } from "node:fs";
import { join } from "node:path";
import { gzipSync, inflateSync } from "node:zlib";
import {
  SCREEN_TIMEOUT_MILLIS, dropFile, expectScreen, expectedBoard, here, holdClockAtNoon, keepScreenshot, launchBrowser,
  replayText, root, runReplay, serve, site, sleep, waitForBoard,
} from "./web_support.mjs";

const phoneScript = join(here, "phone.keys");
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const MIN_TOUCH_TARGET = 44;

let server;
let browser;
let baseUrl;
let phoneReplay;

before(async () => {
  browser = await launchBrowser();
  phoneReplay = runReplay(phoneScript);
  server = await serve(site);
  baseUrl = `http://127.0.0.1:${server.address().port}/`;
});

after(async () => {
  await browser?.close();
  server?.close();
});

// Where the picture, the bar and its buttons are, in CSS pixels, the screen's ratio, and
// where the space for the picture starts, below the strip of page controls.
function layoutOf() {
  const box = (element) => {
    const r = element.getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
  };
  const bar = document.getElementById("keybar");
  const tools = document.getElementById("tools");
  return {
    ratio: window.devicePixelRatio,
    above: tools && !tools.hidden && !tools.classList.contains("column") ? tools.getBoundingClientRect().bottom : 0,
    tools: tools && !tools.hidden ? box(tools) : null,
    viewport: { width: document.documentElement.clientWidth, height: document.documentElement.clientHeight },
    picture: box(document.getElementById("screen")),
    bar: bar.hidden ? null : box(bar),
    buttons: Array.from(bar.querySelectorAll("button:not([hidden])"),
      (button) => ({ key: button.dataset.key ?? button.dataset.named ?? button.dataset.input ?? "toggle", ...box(button) })),
  };
}

// Layout works in 1/64 CSS pixel.
const near = (actual, expected, what) => assert.ok(Math.abs(actual - expected) < 0.05, `${what}: ${actual}, not ${expected}`);
const overlaps = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

// The keys the bar offers on each kind of screen, and the toggle beside them.
const BAR_KEYS = {
  board: [" ", "1", "2", "3", "4", "5", "N", "Q", "W", "Z", "pause", "toggle"],
  prompt: ["0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "Backspace", "Enter", "toggle"],
  any: [" ", "toggle"],
  // The chart and the end screen, reached from the board: Q ends the program there.
  afterBoard: [" ", "Q", "toggle"],
};

// The bar is shown beside or below the picture, inside the screen, every key big enough.
function checkTouchLayout(layout, what, keys = BAR_KEYS.board) {
  assert.ok(layout.bar, `${what}: the bar of keys is shown`);
  assert.ok(!overlaps(layout.bar, layout.picture), `${what}: the bar lies outside the picture`);
  if (layout.tools) {
    assert.ok(!overlaps(layout.tools, layout.picture) && !overlaps(layout.tools, layout.bar), `${what}: the page controls apart`);
  }
  for (const b of [layout.bar, layout.picture]) {
    assert.ok(b.left >= 0 && b.top >= layout.above && b.right <= layout.viewport.width + 0.01 && b.bottom <= layout.viewport.height + 0.01,
      `${what}: ${JSON.stringify(b)} inside the screen`);
  }
  assert.deepEqual(layout.buttons.map((b) => b.key).sort(), [...keys].sort(), `${what}: the keys offered`);
  for (const button of layout.buttons) {
    assert.ok(button.width >= MIN_TOUCH_TARGET && button.height >= MIN_TOUCH_TARGET,
      `${what}: key ${JSON.stringify(button.key)} is ${button.width} x ${button.height}`);
  }
}

// The live and dead rings the canvas shows: each ring's top left corner, in its colour.
function ringsShown(palette) {
  const canvas = document.getElementById("screen");
  const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
  const is = (x, y, [r, g, b]) => data[4 * (y * canvas.width + x)] === r && data[4 * (y * canvas.width + x) + 1] === g &&
    data[4 * (y * canvas.width + x) + 2] === b;
  let live = 0;
  let dead = 0;
  for (let row = 1; row <= 90; ++row) {
    for (let column = 1; column <= 100; ++column) {
      const x = 5 * column + 61;
      const y = 5 * row + 18;
      if (is(x, y, palette[10])) ++live;
      else if (is(x, y, palette[12])) ++dead;
    }
  }
  return { live, dead };
}

test("a phone by touch: tap, the decimal keyboard, the bar's keys, in portrait and landscape", async () => {
  const statusLines = replayText(phoneScript);
  const context = await browser.newContext({ ...PHONE, timezoneId: "UTC" });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  await holdClockAtNoon(page);
  await page.goto(baseUrl);
  await expectScreen(page, "help", phoneReplay);

  // A dense screen: the picture fills the width it has; the bar sits below it.
  const portrait = await page.evaluate(layoutOf);
  near(portrait.picture.width, 390, "portrait: the picture's width");
  near(portrait.picture.height, 292.5, "portrait: the picture's height");
  checkTouchLayout(portrait, "portrait, the help screen", BAR_KEYS.any);
  // Upright, picture and bar sit together in the middle of the space below the controls.
  near(portrait.bar.top, portrait.picture.bottom, "portrait: the bar right below the picture");
  const [aboveGroup, belowGroup] = [portrait.picture.top - portrait.above, portrait.viewport.height - portrait.bar.bottom];
  assert.ok(aboveGroup > 100 && Math.abs(aboveGroup - belowGroup) <= 1 / portrait.ratio,
    `portrait: ${aboveGroup} above the picture, ${belowGroup} below the bar`);
  await keepScreenshot(page, "phone-help");

  // A tap on the help screen is its key; the prompt's text field opens the decimal keyboard.
  await page.tap("#screen");
  await expectScreen(page, "prompt", phoneReplay);
  await page.tap("#frame");
  const field = await page.evaluate(() => {
    const entry = document.getElementById("entry");
    return { focused: document.activeElement === entry, inputMode: entry.inputMode, opacity: getComputedStyle(entry).opacity };
  });
  assert.deepEqual(field, { focused: true, inputMode: "decimal", opacity: "0" });
  checkTouchLayout(await page.evaluate(layoutOf), "portrait, the prompt", BAR_KEYS.prompt);
  await keepScreenshot(page, "phone-prompt");

  // What the phone's keyboard types and deletes reaches the program's line editor key by
  // key; the field keeps nothing of its own. The bar's digits, deletion and Enter do the
  // same, and leave the field its focus.
  await page.keyboard.insertText("5");
  await page.tap('#keybar button[data-key="7"]');
  await page.tap('#keybar button[data-named="Backspace"]');
  await page.keyboard.insertText("0");
  assert.equal(await page.inputValue("#entry"), " ");
  assert.equal(await page.evaluate(() => document.activeElement.id), "entry", "the bar leaves the field its focus");
  await page.tap('#keybar button[data-named="Enter"]');
  await expectScreen(page, "board_50", phoneReplay);
  assert.equal(await page.evaluate(() => document.activeElement.id), "", "the field lets the keyboard close");

  // 9000 rings, as many live and dead as the status line says.
  const [, live, dead] = /Żywych komórek:\s*(\d+)\s+Martwych:\s*(\d+)/.exec(statusLines.board_50.join("\n")).map(Number);
  assert.equal(live + dead, 9000);
  assert.deepEqual(await page.evaluate(ringsShown, phoneReplay.palette), { live, dead });
  await keepScreenshot(page, "phone-board");

  for (let i = 0; i < 4; ++i) await page.tap('#keybar button[data-key=" "]');
  await expectScreen(page, "generation_5", phoneReplay);

  // Turned to landscape: the bar moves beside the picture, which takes the whole height
  // (the page controls go beside it too).
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForFunction(() => document.getElementById("keybar").className === "beside");
  const landscape = await page.evaluate(layoutOf);
  near(landscape.picture.height, 390, "landscape: the picture's height");
  near(landscape.picture.width, 520, "landscape: the picture's width");
  checkTouchLayout(landscape, "landscape");
  assert.ok(landscape.bar.left >= landscape.picture.right, "landscape: the bar is beside the picture");
  await keepScreenshot(page, "phone-landscape");

  await page.tap('#keybar button[data-key="W"]');
  await expectScreen(page, "chart", phoneReplay);
  checkTouchLayout(await page.evaluate(layoutOf), "landscape, the chart", BAR_KEYS.afterBoard);
  await keepScreenshot(page, "phone-chart");
  await page.tap('#keybar button[data-key="Q"]');
  await expectScreen(page, "end", phoneReplay);
  checkTouchLayout(await page.evaluate(layoutOf), "landscape, the end screen", BAR_KEYS.afterBoard);
  await page.tap("#keybar button.any");
  await page.locator("#ending").waitFor({ state: "visible", timeout: SCREEN_TIMEOUT_MILLIS });
  assert.ok(phoneReplay.ended, "life_replay should have seen the program end too");
  assert.deepEqual(errors, []);
  await context.close();
});

test("a comma at the page's prompt counts as the point, from a keyboard and the phone's field", async () => {
  const replay = runReplay(join(here, "comma.keys"));
  for (const phone of [false, true]) {
    const context = await browser.newContext({ ...(phone ? PHONE : {}), timezoneId: "UTC" });
    const page = await context.newPage();
    await holdClockAtNoon(page);
    await page.goto(baseUrl);
    await expectScreen(page, "help", replay);
    if (phone) {
      await page.tap("#screen");
      await expectScreen(page, "prompt", replay);
      await page.tap("#frame");
      for (const character of ["0", ",", "5"]) await page.keyboard.insertText(character);
    } else {
      await page.keyboard.press("Space");
      await expectScreen(page, "prompt", replay);
      await page.keyboard.type("0,5");
    }
    await expectScreen(page, "typed", replay);
    await page.keyboard.press("Enter");
    await expectScreen(page, "board", replay);
    await context.close();
  }
});

// A palette PNG read back: size, bit depth, colour type, the palette and the indices.
function readPalettePng(bytes) {
  assert.deepEqual([...bytes.subarray(0, 8)], [137, 80, 78, 71, 13, 10, 26, 10], "a PNG signature");
  let offset = 8;
  const chunks = {};
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset);
    const type = bytes.toString("latin1", offset + 4, offset + 8);
    chunks[type] = Buffer.concat([chunks[type] ?? Buffer.alloc(0), bytes.subarray(offset + 8, offset + 8 + length)]);
    offset += 12 + length;
  }
  const width = chunks.IHDR.readUInt32BE(0), height = chunks.IHDR.readUInt32BE(4);
  const rows = inflateSync(chunks.IDAT);
  const rowBytes = Math.ceil(width / 2);
  const pixels = Buffer.alloc(width * height);
  for (let y = 0; y < height; ++y) {
    assert.equal(rows[y * (rowBytes + 1)], 0, "rows unfiltered");
    for (let x = 0; x < width; ++x) {
      const byte = rows[y * (rowBytes + 1) + 1 + (x >> 1)];
      pixels[y * width + x] = x & 1 ? byte & 15 : byte >> 4;
    }
  }
  return { width, height, depth: chunks.IHDR[8], colourType: chunks.IHDR[9], palette: [...chunks.PLTE], pixels };
}

test("a shared link opens the board it was made from after the help screen; the saved picture and pattern are the desktop's files", async () => {
  const replay = runReplay(join(here, "comma.keys"));
  const context = await browser.newContext({ acceptDownloads: true, permissions: ["clipboard-read", "clipboard-write"] });
  const canvasOf = () => document.getElementById("screen").toDataURL();
  const page = await context.newPage();
  await holdClockAtNoon(page);
  await page.goto(baseUrl);
  await expectScreen(page, "help", replay);
  assert.ok(await page.isDisabled("#share"), "no board to share on the help screen");
  // The picture, as PrintScreen saves it: the screen's own indices in its 16 colours.
  const [shot] = await Promise.all([page.waitForEvent("download"), page.click("#save-picture")]);
  const png = readPalettePng(readFileSync(await shot.path()));
  assert.deepEqual({ ...png, pixels: undefined, palette: undefined }, { width: 640, height: 480, depth: 4, colourType: 3, pixels: undefined, palette: undefined });
  assert.deepEqual(png.palette, replay.palette.flat(), "the 16 colours, in order");
  assert.ok(png.pixels.equals(replay.snaps.help), "the help screen's indices");
  await page.keyboard.press("Space");
  await expectScreen(page, "prompt", replay);
  await page.keyboard.type("50");
  await page.keyboard.press("Enter");
  await page.keyboard.press("3");
  // Layout 3 as generation 1; the clock held at noon keeps it there.
  let rings = null;
  for (let tries = 0; tries < 200 && rings?.live !== 220; ++tries) {
    await sleep(25);
    rings = await page.evaluate(ringsShown, replay.palette);
  }
  assert.deepEqual(rings, { live: 220, dead: 8780 });
  assert.ok(!(await page.isDisabled("#share")), "the board can be shared");
  const shared = await page.evaluate(canvasOf);

  await page.click("#share");
  await page.waitForFunction(() => document.getElementById("share").dataset.link);
  const link = await page.evaluate(() => document.getElementById("share").dataset.link);
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), link, "the link is on the clipboard");
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#save-pattern")]);
  const saved = readFileSync(await download.path(), "utf8");
  assert.ok(link.startsWith(baseUrl + "#rle="), link);
  assert.equal(decodeURIComponent(link.slice(link.indexOf("#rle=") + 5)), saved, "the link holds the saved pattern");
  assert.match(saved, /^#C generation 1\nx = 100, y = 90, rule = B3\/S23:T100,90\n/);
  assert.ok(saved.split("\n").every((line) => line.length <= 70), "runs in lines of at most 70");

  // Opened, the link shows the help screen, then generation 1 of the same board.
  const opened = await context.newPage();
  await holdClockAtNoon(opened);
  await opened.goto(link);
  await expectScreen(opened, "help", replay);
  await opened.keyboard.press("Space");
  await opened.waitForFunction((expected) => document.getElementById("screen").toDataURL() === expected, shared,
    { timeout: 10000 });

  // A link whose pattern is refused says why in the note line; the program starts as ever.
  const refused = await context.newPage();
  await holdClockAtNoon(refused);
  await refused.goto(baseUrl + "#rle=" + encodeURIComponent("x = 3, y = 1\n0o!"));
  await expectScreen(refused, "help", replay);
  await refused.waitForFunction(() => /link\.rle/.test(document.getElementById("note").textContent));
  assert.match(await refused.textContent("#note"), /^life: link\.rle:/);
  await refused.keyboard.press("Space");
  await expectScreen(refused, "prompt", replay);
  await context.close();
});

test("on a phone the bar offers 0 on the board once a pattern is loaded, and 0 loads it again", async () => {
  const replay = runReplay(join(here, "comma.keys"));
  const context = await browser.newContext({ ...PHONE, timezoneId: "UTC" });
  const page = await context.newPage();
  const canvasOf = () => document.getElementById("screen").toDataURL();
  await holdClockAtNoon(page);
  await page.goto(baseUrl + "#rle=" + encodeURIComponent("x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n"));
  await expectScreen(page, "help", replay);
  checkTouchLayout(await page.evaluate(layoutOf), "a linked pattern, the help screen", BAR_KEYS.any);
  await page.tap("#screen");
  await page.waitForFunction(() => !document.querySelector("#keybar [data-reload]").hidden, null,
    { timeout: SCREEN_TIMEOUT_MILLIS });
  checkTouchLayout(await page.evaluate(layoutOf), "a linked pattern, the board", [...BAR_KEYS.board, "0"]);
  const loaded = await page.evaluate(canvasOf);
  // Two generations on the glider has moved; 0 puts it back where it was loaded.
  for (let i = 0; i < 2; ++i) await page.tap('#keybar button[data-key=" "]');
  await page.waitForFunction((first) => document.getElementById("screen").toDataURL() !== first, loaded);
  await page.tap("#keybar button[data-reload]");
  await page.waitForFunction((first) => document.getElementById("screen").toDataURL() === first, loaded,
    { timeout: SCREEN_TIMEOUT_MILLIS });
  // Off the board the bar has no 0 again.
  await page.tap('#keybar button[data-key="Q"]');
  await page.waitForFunction(() => document.querySelector("#keybar [data-reload]").hidden);
  checkTouchLayout(await page.evaluate(layoutOf), "a linked pattern, the end screen", BAR_KEYS.afterBoard);
  await context.close();
});

test("desktop screens: a whole multiple of 640 x 480 device pixels, centred, the bar on request", async () => {
  // [CSS viewport, device scale, the scale expected in device pixels, or 0: reduced to fit]
  const cases = [
    [{ width: 1920, height: 1080 }, 1, 2],
    [{ width: 1280, height: 720 }, 1, 1],
    [{ width: 1536, height: 864 }, 1.25, 2], // a 1920 x 1080 screen at 125 %
    [{ width: 1280, height: 1024 }, 1.5, 3], // 1920 x 1536 device pixels
    [{ width: 600, height: 400 }, 1, 0],
  ];
  for (const [viewport, deviceScaleFactor, scale] of cases) {
    const what = `${viewport.width} x ${viewport.height} at ${deviceScaleFactor}`;
    const context = await browser.newContext({ viewport, deviceScaleFactor });
    const page = await context.newPage();
    await page.goto(baseUrl);
    await page.waitForFunction(() => window.lifeFrameCount > 0);
    const layout = await page.evaluate(layoutOf);
    const { picture, ratio, above } = layout;
    const areaHeight = viewport.height - above;
    assert.equal(layout.bar, null, `${what}: no bar with a mouse`);
    if (scale > 0) {
      assert.ok(Math.abs(picture.width * ratio - 640 * scale) < 0.05 && Math.abs(picture.height * ratio - 480 * scale) < 0.05,
        `${what}: ${picture.width * ratio} x ${picture.height * ratio} device pixels, not ${640 * scale} x ${480 * scale}`);
      for (const edge of [picture.left, picture.top]) {
        assert.ok(Math.abs(edge * ratio - Math.round(edge * ratio)) < 0.05, `${what}: edge at ${edge * ratio} device pixels`);
      }
    } else {
      near(picture.width, (areaHeight * 4) / 3, `${what}: reduced to the largest 4:3`);
    }
    assert.ok(Math.abs(picture.left - (viewport.width - picture.width) / 2) <= 1 / ratio, `${what}: centred across`);
    assert.ok(Math.abs(picture.top - above - (areaHeight - picture.height) / 2) <= 1 / ratio, `${what}: centred down`);

    if (viewport.width === 1920) {
      await page.click("#keys-toggle");
      const withBar = await page.evaluate(layoutOf);
      checkTouchLayout(withBar, `${what} with the bar`, BAR_KEYS.any);
      assert.equal(withBar.picture.width, 1280, `${what}: the bar leaves the picture its scale`);
      await page.click("#keys-toggle");
      assert.equal((await page.evaluate(layoutOf)).bar, null, `${what}: the toggle hides the bar again`);
    }
    await context.close();
  }
});

// An 8-bit RGB or RGBA PNG (a screenshot) read back: width, height and RGB per pixel.
function readRgbPng(bytes) {
  let offset = 8;
  let header = null;
  const data = [];
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset);
    const type = bytes.toString("latin1", offset + 4, offset + 8);
    if (type === "IHDR") header = bytes.subarray(offset + 8, offset + 8 + length);
    if (type === "IDAT") data.push(bytes.subarray(offset + 8, offset + 8 + length));
    offset += 12 + length;
  }
  const width = header.readUInt32BE(0), height = header.readUInt32BE(4);
  assert.equal(header[8], 8, "8 bits a channel");
  const channels = { 2: 3, 6: 4 }[header[9]];
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const value = raw[y * (stride + 1) + 1 + x];
      const a = x >= channels ? rows[y * stride + x - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c;
      const paeth = Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c) ? a : Math.abs(p - b) <= Math.abs(p - c) ? b : c;
      rows[y * stride + x] = (value + [0, a, b, (a + b) >> 1, paeth][filter]) & 255;
    }
  }
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0; i < width * height; ++i) rows.copy(rgb, 3 * i, channels * i, channels * i + 3);
  return { width, height, rgb };
}

// The screen's canvas, and how its sharp copy differs from the canvas enlarged by whole
// numbers with hard edges: the copy's size and the number of pixels that differ.
function sharpCopyOf() {
  const screen = document.getElementById("screen");
  const sharp = document.getElementById("sharp");
  const source = screen.getContext("2d").getImageData(0, 0, screen.width, screen.height).data;
  if (sharp.hidden) return { shown: false, width: screen.width, height: screen.height, source: Array.from(source) };
  const copy = sharp.getContext("2d").getImageData(0, 0, sharp.width, sharp.height).data;
  const scaleX = sharp.width / screen.width, scaleY = sharp.height / screen.height;
  let differing = 0;
  for (let y = 0; y < sharp.height; ++y) {
    for (let x = 0; x < sharp.width; ++x) {
      const at = 4 * (y * sharp.width + x), from = 4 * (Math.floor(y / scaleY) * screen.width + Math.floor(x / scaleX));
      if (copy[at] !== source[from] || copy[at + 1] !== source[from + 1] || copy[at + 2] !== source[from + 2]) ++differing;
    }
  }
  return { shown: true, copy: [sharp.width, sharp.height], differing, width: screen.width, height: screen.height, source: Array.from(source) };
}

// The picture as shown (a screenshot of `box`, device pixels) against the screen's pixels
// filtered ideally to that size (each device pixel the area-weighted mean of the screen
// pixels it covers): the device pixels wholly inside one screen pixel that do not show its
// colour, and the mean difference; the same for hard-edged enlargement (nearest pixel).
function sharpnessOf(shot, box, { width, height, source }) {
  const sx = box.width / width, sy = box.height / height;
  const span = (j, scale, count) => {
    const pieces = [];
    for (let i = Math.floor(j / scale); i < count && i * scale < j + 1; ++i) {
      const covered = Math.min(j + 1, (i + 1) * scale) - Math.max(j, i * scale);
      if (covered > 1e-9) pieces.push([i, covered]);
    }
    return pieces;
  };
  let wrongInside = 0, error = 0, nearestError = 0, count = 0;
  for (let y = 0; y < box.height; ++y) {
    const rows = span(y, sy, height);
    for (let x = 0; x < box.width; ++x) {
      const columns = span(x, sx, width);
      const at = 3 * ((box.top + y) * shot.width + box.left + x);
      const nearest = 4 * (Math.floor((y + 0.5) / sy) * width + Math.floor((x + 0.5) / sx));
      for (let c = 0; c < 3; ++c) {
        let ideal = 0;
        for (const [row, wy] of rows) for (const [column, wx] of columns) ideal += wx * wy * source[4 * (row * width + column) + c];
        error += Math.abs(shot.rgb[at + c] - ideal);
        nearestError += Math.abs(source[nearest + c] - ideal);
        if (rows.length === 1 && columns.length === 1 && Math.abs(shot.rgb[at + c] - ideal) > 3) ++wrongInside;
      }
      ++count;
    }
  }
  return { wrongInside, meanError: error / (3 * count), nearestMeanError: nearestError / (3 * count) };
}

test("full screen fills the largest 4:3 with the sharp fill; at whole multiples the picture stays hard-edged", async () => {
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 }, timezoneId: "UTC" });
  const page = await context.newPage();
  await holdClockAtNoon(page);
  await page.goto(baseUrl);
  await page.waitForFunction(() => window.lifeFirstFrameMillis !== undefined);
  assert.equal((await page.evaluate(sharpCopyOf)).shown, false, "640 x 480 at scale 1: the screen's own canvas");

  await page.click("#full-screen");
  await page.waitForFunction(() => document.fullscreenElement !== null && document.getElementById("tools").offsetHeight === 0);
  // The page lays out again once the strip has gone, at its next rendering: give it that.
  await page.waitForFunction(() => document.getElementById("screen").getBoundingClientRect().height === 768, null,
    { timeout: 5000 }).catch(() => {});
  const layout = await page.evaluate(layoutOf);
  assert.deepEqual([layout.picture.left, layout.picture.top, layout.picture.width, layout.picture.height], [171, 0, 1024, 768],
    "full screen: the largest 4:3, centred");
  const copy = await page.evaluate(sharpCopyOf);
  assert.deepEqual({ shown: copy.shown, copy: copy.copy, differing: copy.differing }, { shown: true, copy: [1280, 960], differing: 0 },
    "1.6 times: enlarged twice with hard edges, then filtered down");
  const shot = readRgbPng(await page.screenshot());
  const box = { left: 171, top: 0, width: 1024, height: 768 };
  const sharpness = sharpnessOf(shot, box, copy);
  console.log(`figure full screen 1366 x 768: mean difference from the ideal ${sharpness.meanError.toFixed(2)}, hard-edged ${sharpness.nearestMeanError.toFixed(2)}`);
  assert.equal(sharpness.wrongInside, 0, "every device pixel inside one screen pixel shows its colour");
  assert.ok(sharpness.meanError < sharpness.nearestMeanError / 2, JSON.stringify(sharpness));

  // The help screen's key goes on to the prompt; the copy follows every change.
  await page.keyboard.press("Space");
  await expectScreen(page, "prompt", runReplay(join(here, "comma.keys")));
  const atPrompt = await page.evaluate(sharpCopyOf);
  assert.notDeepEqual(atPrompt.source, copy.source, "the prompt is another screen");
  assert.equal(atPrompt.differing, 0, "the copy follows the screen");

  await page.evaluate(() => document.exitFullscreen());
  await page.waitForFunction(() => document.fullscreenElement === null && document.getElementById("sharp").hidden);
  const back = await page.evaluate(layoutOf);
  assert.deepEqual([back.picture.width, back.picture.height], [640, 480], "back to the whole multiple");
  await context.close();

  // A phone at 3 device pixels to one: 1170 device pixels across from a copy twice the size.
  const phone = await browser.newContext({ ...PHONE, timezoneId: "UTC" });
  const phonePage = await phone.newPage();
  await holdClockAtNoon(phonePage);
  await phonePage.goto(baseUrl);
  await phonePage.waitForFunction(() => window.lifeFirstFrameMillis !== undefined);
  const phoneCopy = await phonePage.evaluate(sharpCopyOf);
  assert.deepEqual({ shown: phoneCopy.shown, copy: phoneCopy.copy, differing: phoneCopy.differing },
    { shown: true, copy: [1280, 960], differing: 0 }, "the phone's picture from the sharp copy");
  await phone.close();
});

test("the browser keeps its own keys: Ctrl, Alt and Meta chords, F5 and the other function keys", async () => {
  const context = await browser.newContext({ timezoneId: "UTC" });
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.__keyLog = [];
    // Registered after the page's own listener, so it sees the page's decision.
    window.addEventListener("load", () =>
      window.addEventListener("keydown", (event) => window.__keyLog.push([event.key, event.defaultPrevented])));
  });
  await holdClockAtNoon(page);
  await page.goto(baseUrl);
  await expectScreen(page, "help", phoneReplay);

  for (const chord of ["Control+r", "Control+f", "Control+l", "Alt+ArrowLeft", "Meta+r", "Control+Shift+i", "Alt+x"]) {
    await page.keyboard.press(chord);
  }
  // None of them reached the program: it still waits on the help screen.
  await sleep(300);
  await expectScreen(page, "help", phoneReplay);
  // F5 does reach it (any key leaves the help screen), and keeps its browser action too.
  await page.keyboard.press("F5");
  await expectScreen(page, "prompt", phoneReplay);
  await page.keyboard.press("5");
  await page.keyboard.press("Backspace");
  await page.keyboard.press("F12");

  const log = (await page.evaluate(() => window.__keyLog)).filter(([key]) => !["Control", "Alt", "Meta", "Shift"].includes(key));
  assert.deepEqual(log.map(([key, prevented]) => `${key.toLowerCase()} ${prevented ? "taken" : "left"}`), [
    "r left", "f left", "l left", "arrowleft left", "r left", "i left", "x left", "f5 left", "5 taken", "backspace taken",
    "f12 left",
  ]);
  await context.close();
});

test("opened as a file, the page says how to serve it, in English where Polish is not asked for", async () => {
  // German first, then English: there is no German catalogue, so the page speaks English.
  const context = await browser.newContext({ locale: "de-DE" });
  const page = await context.newPage();
  await page.goto("file://" + join(site, "index.html"));
  await page.locator("#served").waitFor({ state: "visible", timeout: SCREEN_TIMEOUT_MILLIS });
  const command = /^python3 -m http\.server .*$/m.exec(readFileSync(join(root, "README.md"), "utf8"))[0];
  assert.equal(await page.locator("#served code").textContent(), command, "the README's own command");
  assert.match(await page.locator("#served").textContent(), /This page must be opened over HTTP, not as a file\./);
  assert.equal(await page.locator("#open-pattern").textContent(), "Open pattern…");
  assert.equal(await page.evaluate(() => document.documentElement.lang), "en");
  assert.equal(await page.evaluate(() => document.querySelector('script[src="life.js"]')), null, "the program is not loaded");
  assert.ok(await page.locator("#note").isHidden(), "no endless loading note");
  await context.close();
});

test("after one visit the page runs offline, and a new build replaces the offline copy", async () => {
  const context = await browser.newContext({ timezoneId: "UTC" });
  const page = await context.newPage();
  await holdClockAtNoon(page);
  await page.goto(baseUrl);
  await expectScreen(page, "help", phoneReplay);
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));

  server.offline = true;
  try {
    await page.reload();
    await expectScreen(page, "help", phoneReplay);
    await page.keyboard.press("x");
    await expectScreen(page, "prompt", phoneReplay);

    // A new build on the server: the next visit shows it, and from then on so does the copy.
    server.offline = false;
    const page2 = readFileSync(join(site, "index.html"), "utf8").replace("<title>", '<meta name="life-build" content="next"><title>');
    server.replace.set("/index.html", page2);
    await page.reload();
    await expectScreen(page, "help", phoneReplay);
    const build = () => page.evaluate(() => document.querySelector('meta[name="life-build"]')?.content ?? null);
    assert.equal(await build(), "next");
    server.offline = true;
    await page.reload();
    await expectScreen(page, "help", phoneReplay);
    assert.equal(await build(), "next");
  } finally {
    server.offline = false;
    server.replace.clear();
  }
  await context.close();
});

test("installable: the browser reads the manifest and its icons without complaint", async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(baseUrl);
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  const cdp = await context.newCDPSession(page);
  const manifest = await cdp.send("Page.getAppManifest");
  assert.deepEqual(manifest.errors, []);
  // A test's browser context counts as a private window, where nothing installs; apart
  // from that the browser must find nothing missing.
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== "in-incognito"), []);
  const data = JSON.parse(manifest.data);
  assert.equal(data.display, "standalone");
  for (const icon of data.icons) {
    const response = await page.request.get(new URL(icon.src, manifest.url).href);
    assert.equal(response.status(), 200, icon.src);
    if (icon.type === "image/png") {
      const png = await response.body();
      const size = `${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`;
      assert.equal(size, icon.sizes, `${icon.src} is ${size}`);
    }
  }
  await context.close();
});

test("pattern files with a byte-order mark, long names in any script, and hostile text in the note", async () => {
  const standard = { live: [85, 255, 85], dead: [255, 85, 85] };
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  await page.goto(baseUrl);
  await expectScreen(page, "help", phoneReplay);
  await page.keyboard.press("x");
  await page.keyboard.type("50");
  await page.keyboard.press("Enter");
  await page.keyboard.press("z");
  await page.locator("#open-pattern:enabled").waitFor();

  // Saved by an editor that opens UTF-8 with a byte-order mark, with Windows line ends.
  await page.evaluate(dropFile, { name: "glider.cells", text: "\uFEFF!Name: Glider\r\n.O\r\n..O\r\nOOO\r\n" });
  await waitForBoard(page, expectedBoard(".O\n..O\nOOO\n"), standard, "the glider after a byte-order mark");
  await page.evaluate(dropFile, { name: "blinker.rle", text: "\uFEFFx = 3, y = 1\r\n3o!\r\n" });
  await waitForBoard(page, expectedBoard("OOO\n"), standard, "the RLE blinker after a byte-order mark");

  // Names past any cut: a hundred euro signs (300 bytes of UTF-8), and one whose 120th
  // UTF-16 unit is the first half of an emoji.
  const names = ["\u20ac".repeat(100) + ".rle", "a" + "\u{1F600}".repeat(70) + ".rle"];
  const boards = ["x = 2, y = 2\n2o$2o!", "x = 3, y = 2\n3o$o!"];
  const arts = ["OO\nOO\n", "OOO\nO..\n"];
  for (let i = 0; i < names.length; ++i) {
    await page.evaluate(dropFile, { name: names[i], text: boards[i] + "\n" });
    await waitForBoard(page, expectedBoard(arts[i]), standard, `the file named ${names[i].slice(0, 12)}...`);
  }

  // Values from the file and names quoted escaped, cut, on one line: in the note and the title.
  const ellipsis = "\u2026";
  const cases = [
    { name: "osc.rle", text: "x = 3, y = 1, rule = B3/S23\x1b]52;c;aGk=\x07\n3o!\n",
      note: "life: osc.rle:1: the rule 'B3/S23\\x1b]52;c;aGk=\\x07' is not Conway's B3/S23" },
    { name: "long.rle", text: "x = 3, y = 1, rule = " + "9".repeat(1000000) + "\n3o!\n",
      note: "life: long.rle:1: the rule '" + "9".repeat(119) + ellipsis + "' is not Conway's B3/S23" },
    { name: "two\nlines\u202e.rle", text: "x = 3, y = 1\n0o!\n", note: "life: two\\nlines\\u202e.rle:2: a run count of 0" },
  ];
  for (const c of cases) {
    await page.evaluate(dropFile, { name: c.name, text: c.text });
    await page.locator("#note").filter({ hasText: c.note.slice(0, 40) }).waitFor();
    assert.equal(await page.locator("#note").textContent(), c.note);
    assert.ok((await page.title()).endsWith(" \u2014 " + c.note.replace(/^life: /, "")), await page.title());
  }
  await waitForBoard(page, expectedBoard(arts[1]), standard, "the last good file after the refusals");
  assert.deepEqual(errors, []);
  await context.close();
});

test("figures on the phone: page size, load time, frames a second", async () => {
  const files = [];
  const walk = (folder) => {
    for (const name of readdirSync(folder)) {
      const path = join(folder, name);
      if (statSync(path).isDirectory()) walk(path);
      else files.push(path);
    }
  };
  walk(site);
  const bytes = files.reduce((sum, path) => sum + statSync(path).size, 0);
  const gzipped = files.reduce((sum, path) => sum + gzipSync(readFileSync(path), { level: 9 }).length, 0);

  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const started = Date.now();
  await page.goto(baseUrl);
  await page.waitForFunction(() => window.lifeFrameCount > 0);
  const loadMillis = Date.now() - started;
  await page.tap("#screen");
  await page.waitForFunction(() => !document.getElementById("entry").hidden);
  await page.keyboard.insertText("5");
  await page.keyboard.insertText("0");
  await page.keyboard.press("Enter");
  await sleep(500);
  const framesBefore = await page.evaluate(() => window.lifeFrameCount);
  await sleep(3000);
  const framesPerSecond = ((await page.evaluate(() => window.lifeFrameCount)) - framesBefore) / 3;
  assert.ok(framesPerSecond > 0, "the board runs");
  console.log(`figure page ${files.length} files, ${bytes} bytes (${gzipped} gzip'ed)`);
  console.log(`figure phone load to the first frame ${loadMillis} ms`);
  console.log(`figure phone unpaused board ${framesPerSecond.toFixed(1)} frames a second`);
  await context.close();
});
