// The menu of the page's actions: on a phone by a long press on the picture (off the
// board and on it, where the ring the press flipped is flipped back and the board holds
// under the menu), its entries doing what the strip's controls do, its keys, and taps and
// drags that still draw; on a desktop by the right button; its page about the program.
// Environment: see web_support.mjs; LIFE_PROGRAM, the desktop program whose --version the
// page's must match (default: build/ci/app/life).
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { join } from "node:path";
import {
  SCREEN_TIMEOUT_MILLIS, boardColours, dropFile, expectedBoard, keepScreenshot, launchBrowser, root, serve, site, sleep,
  waitForBoard,
} from "./web_support.mjs";

const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const DESKTOP = { viewport: { width: 1280, height: 960 } };
const STANDARD = { live: [85, 255, 85], dead: [255, 85, 85] };
const BLOCK = "OO\nOO";

let server;
let browser;
let baseUrl;

before(async () => {
  browser = await launchBrowser();
  server = await serve(site);
  baseUrl = `http://127.0.0.1:${server.address().port}/`;
});

after(async () => {
  await browser?.close();
  server?.close();
});

async function openPage(options) {
  const context = await browser.newContext({ ...options, acceptDownloads: true });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  // Every context menu the browser would show over the page, and whether the page kept it.
  await page.addInitScript(() => {
    window.contextMenus = [];
    window.addEventListener("contextmenu", (event) => window.contextMenus.push(event.defaultPrevented));
  });
  await page.goto(baseUrl);
  await page.waitForFunction(() => (window.lifeFrameCount ?? 0) > 0);
  return { context, page, errors };
}

// The whole canvas, as one number that any changed pixel changes.
function canvasDigest(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById("screen");
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let hash = 2166136261;
    for (let i = 0; i < data.length; ++i) hash = Math.imul(hash ^ data[i], 16777619);
    return `${canvas.width}x${canvas.height}:${hash >>> 0}`;
  });
}

async function expectStill(page, millis, what) {
  const before = await canvasDigest(page);
  await sleep(millis);
  assert.equal(await canvasDigest(page), before, what);
}

async function expectRunning(page, what) {
  const before = await canvasDigest(page);
  const deadline = Date.now() + SCREEN_TIMEOUT_MILLIS;
  while ((await canvasDigest(page)) === before && Date.now() < deadline) await sleep(50);
  assert.notEqual(await canvasDigest(page), before, what);
}

// The menu's entries as shown: label, key, letter and whether it can be chosen; null when closed.
function menuShown(page) {
  return page.evaluate(() => {
    const cover = document.getElementById("menu-cover");
    if (!cover || cover.hidden) return null;
    return Array.from(document.querySelectorAll("#page-menu button"), (row) => ({
      label: row.querySelector(".label").textContent,
      key: row.querySelector(".key").textContent,
      letter: row.dataset.letter,
      enabled: row.getAttribute("aria-disabled") !== "true",
    }));
  });
}

async function waitForMenu(page, open) {
  await page.locator("#menu-cover").waitFor({ state: open ? "visible" : "hidden", timeout: SCREEN_TIMEOUT_MILLIS });
}

function entry(entries, label) {
  const found = entries.find((shown) => shown.label === label);
  assert.ok(found, `no entry ${label} in ${JSON.stringify(entries.map((shown) => shown.label))}`);
  return found;
}

// A ring's middle in page coordinates.
async function ringAt(page) {
  const box = await page.locator("#screen").boundingBox();
  return (row, column) => ({
    x: box.x + (65 + 5 * (column - 1) + 2.5) * box.width / 640,
    y: box.y + (22 + 5 * (row - 1) + 2.5) * box.height / 480,
  });
}

function boardWith(art, cells) {
  const board = Array.from(expectedBoard(art));
  for (const [row, column] of cells) board[(row - 1) * 100 + column - 1] = "L";
  return board.join("");
}

test("a phone: the long press's menu off the board and on it, its entries and keys; taps and drags still draw", async () => {
  const { context, page, errors } = await openPage(PHONE);
  const touch = await context.newCDPSession(page);
  const finger = (type, points) => touch.send("Input.dispatchTouchEvent", { type, touchPoints: points });

  // On the help screen: the menu opens under a finger that stays put, with the board's
  // entries greyed, and the press is no key (the help screen stays when it is lifted).
  const box = await page.locator("#screen").boundingBox();
  const middle = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  const help = await canvasDigest(page);
  await finger("touchStart", [middle]);
  await waitForMenu(page, true);
  await finger("touchEnd", []);
  let entries = await menuShown(page);
  for (const label of ["Save picture", "Full screen", "Colour-blind palette"]) {
    assert.ok(entry(entries, label).enabled, `${label} is greyed off the board`);
  }
  for (const label of ["Open pattern…", "Share", "Save pattern", "Hold the board", "Faster", "Slower"]) {
    assert.ok(!entry(entries, label).enabled, `${label} is offered off the board`);
  }
  assert.equal(entry(entries, "Hold the board").key, "Pause");
  assert.equal(entry(entries, "Faster").key, "wheel up");
  const letters = entries.map((shown) => shown.letter).filter((letter) => letter !== "");
  assert.equal(new Set(letters).size, entries.length, `letters ${letters} are not one an entry`);
  await keepScreenshot(page, "phone-menu-help");
  // Escape is the menu's: it closes it and the help screen, which any key ends, stays.
  await page.keyboard.press("Escape");
  await waitForMenu(page, false);
  await expectStill(page, 500, "the long press or Escape ended the help screen");
  assert.equal(await canvasDigest(page), help);

  // On the prompt (its field over the picture): a tap outside closes the menu, and what is
  // typed afterwards still reaches the prompt.
  await page.tap("#screen");
  await page.locator("#entry").waitFor();
  await finger("touchStart", [middle]);
  await waitForMenu(page, true);
  await finger("touchEnd", []);
  assert.ok(!entry(await menuShown(page), "Hold the board").enabled);
  await page.touchscreen.tap(4, 4);
  await waitForMenu(page, false);
  await page.keyboard.insertText("5");
  await page.keyboard.insertText("0");
  await page.keyboard.press("Enter");
  await page.locator("#open-pattern:enabled").waitFor({ timeout: SCREEN_TIMEOUT_MILLIS });
  await page.evaluate(dropFile, { name: "block.rle", text: "x = 2, y = 2\n2o$2o!\n" });
  await waitForBoard(page, expectedBoard(BLOCK), STANDARD, "the block");
  const at = await ringAt(page);

  // Held: the long press flips the ring under it, as any press, and flips it back as the
  // menu opens, so the canvas (rings, counts, status line) is what it was.
  await page.tap('#keybar button[data-input="pause"]');
  await expectStill(page, 300, "the hold button did not hold the board");
  const held = await canvasDigest(page);
  await finger("touchStart", [at(10, 10)]);
  await waitForBoard(page, boardWith(BLOCK, [[10, 10]]), STANDARD, "the press's ring");
  await waitForMenu(page, true);
  await finger("touchEnd", []);
  assert.equal(await canvasDigest(page), held, "the long press left the board changed");
  assert.ok(entry(await menuShown(page), "Let the board run").enabled);
  await page.keyboard.press("Escape");
  await waitForMenu(page, false);
  await expectStill(page, 500, "closed, the held board moved");
  assert.equal(await canvasDigest(page), held);

  // Running: under the menu the board holds (the status line's generation stands), the
  // ring is back, and once the menu closes by a tap outside (on a ring, which stays) the
  // board runs on.
  await page.tap('#keybar button[data-input="pause"]');
  await expectRunning(page, "let go, the board never ran");
  await finger("touchStart", [at(30, 30)]);
  await waitForMenu(page, true);
  await waitForBoard(page, expectedBoard(BLOCK), STANDARD, "the block with the press's ring flipped back");
  await expectStill(page, 1500, "the board ran on under the menu");
  await finger("touchEnd", []);
  await expectStill(page, 300, "lifting the finger let the board run");
  const menuBox = await page.locator("#page-menu").boundingBox();
  const outside = [[85, 5], [5, 95], [85, 95], [5, 5]].map(([row, column]) => at(row, column)).find((point) =>
    point.x < menuBox.x || point.x > menuBox.x + menuBox.width || point.y < menuBox.y || point.y > menuBox.y + menuBox.height);
  assert.ok(outside, "the menu covers every corner of the board");
  await keepScreenshot(page, "phone-menu-board");
  await page.touchscreen.tap(outside.x, outside.y);
  await waitForMenu(page, false);
  await expectRunning(page, "closed, the board never ran on");
  assert.equal(await page.evaluate(boardColours, STANDARD), expectedBoard(BLOCK), "the tap outside drew");

  // Its entries: hold, by a tap on it, holds the board as the hold button does.
  await finger("touchStart", [at(30, 30)]);
  await waitForMenu(page, true);
  await finger("touchEnd", []);
  await page.tap('#page-menu button:has-text("Hold the board")');
  await waitForMenu(page, false);
  await expectStill(page, 1500, "the menu's hold did not hold the board");

  // Keys go to the menu while it is open: 1 (a layout on the board) does nothing; the
  // arrows and Enter choose; the entry's letter chooses. "Save picture" downloads the
  // same file as the strip's button.
  await finger("touchStart", [at(30, 30)]);
  await waitForMenu(page, true);
  await finger("touchEnd", []);
  entries = await menuShown(page);
  assert.ok(entry(entries, "Let the board run").enabled);
  await page.keyboard.press("1");
  const save = entry(entries, "Save picture");
  const menuDownload = page.waitForEvent("download");
  await page.keyboard.press(save.letter);
  await waitForMenu(page, false);
  const fromMenu = await menuDownload;
  const stripDownload = page.waitForEvent("download");
  await page.tap("#save-picture");
  const fromStrip = await stripDownload;
  assert.equal(fromMenu.suggestedFilename(), "life.png");
  const [menuPng, stripPng] = await Promise.all([fromMenu, fromStrip].map(async (download) => {
    const chunks = [];
    for await (const chunk of await download.createReadStream()) chunks.push(chunk);
    return Buffer.concat(chunks);
  }));
  assert.deepEqual(menuPng, stripPng, "the menu's picture differs from the strip's");
  assert.equal(menuPng.readUInt32BE(16), 640);
  assert.equal(menuPng.readUInt32BE(20), 480);
  assert.equal(await page.evaluate(boardColours, STANDARD), expectedBoard(BLOCK), "1 reached the board under the menu");

  // The arrows skip nothing enabled and Enter chooses: down from the first entry to the
  // hold's, which lets the board run.
  await finger("touchStart", [at(30, 30)]);
  await waitForMenu(page, true);
  await finger("touchEnd", []);
  entries = await menuShown(page);
  const wanted = entries.findIndex((shown) => shown.label === "Let the board run");
  // The first enabled entry is selected as it opens.
  const steps = entries.slice(0, wanted).filter((shown) => shown.enabled).length;
  for (let i = 0; i < steps; ++i) await page.keyboard.press("ArrowDown");
  assert.equal(await page.locator("#page-menu button.selected .label").textContent(), "Let the board run");
  await page.keyboard.press("Enter");
  await waitForMenu(page, false);
  await expectRunning(page, "the menu's Let the board run did not");
  await page.tap('#keybar button[data-input="pause"]');

  // A short tap flips one ring; a drag whose first move stays within the long press's
  // slop still draws its whole line, from where it began.
  await page.touchscreen.tap(at(20, 20).x, at(20, 20).y);
  await finger("touchStart", [at(40, 10)]);
  await finger("touchMove", [{ x: at(40, 10).x + 2, y: at(40, 10).y }]);
  await sleep(100);
  for (const column of [15, 22, 30]) await finger("touchMove", [at(40, column)]);
  await finger("touchEnd", []);
  const line = Array.from({ length: 21 }, (_, i) => [40, 10 + i]);
  await waitForBoard(page, boardWith(BLOCK, [[20, 20], ...line]), STANDARD, "the tapped ring and the drawn line");
  assert.equal(await menuShown(page), null, "a tap or a drag opened the menu");

  const contextMenus = await page.evaluate(() => window.contextMenus);
  assert.ok(contextMenus.every((prevented) => prevented), `the browser's own menu was let through: ${contextMenus}`);
  assert.deepEqual(errors, []);
  await context.close();
});

test("a desktop: the right button opens the same menu at the pointer; Escape and the right button again close it", async () => {
  const { context, page, errors } = await openPage(DESKTOP);
  await page.keyboard.press(" ");
  await page.locator("#entry").waitFor();
  await page.keyboard.type("50");
  await page.keyboard.press("Enter");
  await page.locator("#open-pattern:enabled").waitFor({ timeout: SCREEN_TIMEOUT_MILLIS });
  await page.evaluate(dropFile, { name: "block.rle", text: "x = 2, y = 2\n2o$2o!\n" });
  await waitForBoard(page, expectedBoard(BLOCK), STANDARD, "the block");
  const at = await ringAt(page);
  const point = at(20, 20);

  await page.mouse.click(point.x, point.y, { button: "right" });
  await waitForMenu(page, true);
  const menuBox = await page.locator("#page-menu").boundingBox();
  assert.ok(Math.abs(menuBox.x - point.x) <= 1 && Math.abs(menuBox.y - point.y) <= 1, "the menu is not at the pointer");
  const entries = await menuShown(page);
  for (const label of ["Open pattern…", "Share", "Save pattern", "Save picture", "Hold the board", "Faster", "Slower"]) {
    assert.ok(entry(entries, label).enabled, `${label} is greyed on the board`);
  }
  await expectStill(page, 1000, "the board ran on under the menu");
  assert.equal(await page.evaluate(boardColours, STANDARD), expectedBoard(BLOCK), "the right button drew");
  await page.keyboard.press("Escape");
  await waitForMenu(page, false);
  await expectRunning(page, "closed by Escape, the board never ran on");

  await page.mouse.click(point.x, point.y, { button: "right" });
  await waitForMenu(page, true);
  await page.mouse.click(point.x - 40, point.y - 40, { button: "right" });
  await waitForMenu(page, false);
  await expectRunning(page, "closed by the right button, the board never ran on");

  // Faster steps the pace as the control does; Record starts and stops a recording as the
  // strip's button does, its label following.
  const choose = async (label) => {
    await page.mouse.click(point.x, point.y, { button: "right" });
    await waitForMenu(page, true);
    await page.click(`#page-menu button:has-text("${label}")`);
    await waitForMenu(page, false);
  };
  await choose("Faster");
  assert.equal(await page.inputValue("#pace"), "30");
  await page.locator("#note").filter({ hasText: "pace: 30 generations a second" }).waitFor();
  await choose("Record");
  await page.locator("#record", { hasText: "Stop recording" }).waitFor();
  const recording = page.waitForEvent("download");
  await choose("Stop recording");
  assert.equal((await recording).suggestedFilename(), "life-0001.gif");
  assert.equal(await page.textContent("#record"), "Record");

  // The mouse's long press too, its ring back as it was.
  await page.mouse.move(point.x, point.y);
  await page.mouse.down();
  await waitForMenu(page, true);
  await page.mouse.up();
  assert.equal(await page.evaluate(boardColours, STANDARD), expectedBoard(BLOCK), "the mouse's long press drew");
  await page.keyboard.press("Escape");
  await waitForMenu(page, false);
  assert.equal(await page.evaluate(boardColours, STANDARD), expectedBoard(BLOCK), "closing the menu drew");

  const contextMenus = await page.evaluate(() => window.contextMenus);
  assert.ok(contextMenus.length >= 2 && contextMenus.every((prevented) => prevented),
    `the browser's own menu was let through: ${contextMenus}`);
  assert.deepEqual(errors, []);
  await context.close();
});

test("the About entry: the version the desktop says, in Polish under a Polish browser; the board holds under it", async () => {
  const desktop = execFileSync(process.env.LIFE_PROGRAM ?? join(root, "build/ci/app/life"), ["--version"], { encoding: "utf8" });
  const version = /^life (\S+)\n/.exec(desktop)?.[1];
  assert.ok(version, `no version in ${JSON.stringify(desktop)}`);
  const { context, page, errors } = await openPage({ ...DESKTOP, locale: "pl-PL" });
  await page.keyboard.press(" ");
  await page.locator("#entry").waitFor();
  await page.keyboard.type("50");
  await page.keyboard.press("Enter");
  await page.locator("#open-pattern:enabled").waitFor({ timeout: SCREEN_TIMEOUT_MILLIS });
  await page.evaluate(dropFile, { name: "block.rle", text: "x = 2, y = 2\n2o$2o!\n" });
  await waitForBoard(page, expectedBoard(BLOCK), STANDARD, "the block");
  const point = (await ringAt(page))(20, 20);
  const aboutShown = () => page.evaluate(() => {
    const cover = document.getElementById("about-cover");
    return cover && !cover.hidden ? Array.from(document.querySelectorAll("#about p"), (line) => line.textContent) : null;
  });
  const waitForAbout = (open) =>
    page.locator("#about-cover").waitFor({ state: open ? "visible" : "hidden", timeout: SCREEN_TIMEOUT_MILLIS });

  // By the right button and a click on the entry: the board holds from the menu on; keys
  // are the panel's (1, a layout, does not reach the board), and Escape closes it.
  await page.mouse.click(point.x, point.y, { button: "right" });
  await waitForMenu(page, true);
  let underMenu = await canvasDigest(page);
  await page.click('#page-menu button:has-text("O programie")');
  await waitForMenu(page, false);
  await waitForAbout(true);
  assert.deepEqual(await aboutShown(), [
    `Gra w życie, wersja ${version}`,
    "Wolne oprogramowanie na licencji MIT.",
    "Obrazy, wzory i nagrania trafiają do pobranych plików przeglądarki.",
  ]);
  assert.equal(await page.textContent("#about button"), "Zamknij");
  await keepScreenshot(page, "desktop-about");
  await page.keyboard.press("1");
  await expectStill(page, 1000, "the board ran on under the panel");
  assert.equal(await canvasDigest(page), underMenu, "the board moved between the menu and the panel");
  await page.keyboard.press("Escape");
  await waitForAbout(false);
  await expectRunning(page, "closed by Escape, the board never ran on");
  assert.equal(await page.evaluate(boardColours, STANDARD), expectedBoard(BLOCK), "1 reached the board under the panel");

  // By the mouse's long press and the entry's letter: the pen the press left down stays
  // down under the panel, and a click outside it closes it with the board as it was.
  await page.mouse.move(point.x, point.y);
  await page.mouse.down();
  await waitForMenu(page, true);
  await page.mouse.up();
  await waitForBoard(page, expectedBoard(BLOCK), STANDARD, "the block with the press's ring flipped back");
  underMenu = await canvasDigest(page);
  await page.keyboard.press(entry(await menuShown(page), "O programie").letter);
  await waitForAbout(true);
  await expectStill(page, 1000, "the board ran on under the panel");
  assert.equal(await canvasDigest(page), underMenu, "the pen was let go between the menu and the panel");
  await page.mouse.click(point.x + 60, point.y);
  await waitForAbout(false);
  await expectRunning(page, "closed by a click outside, the board never ran on");
  assert.equal(await page.evaluate(boardColours, STANDARD), expectedBoard(BLOCK), "the long press or the click drew");

  // Its close button too.
  await page.mouse.click(point.x, point.y, { button: "right" });
  await waitForMenu(page, true);
  await page.click('#page-menu button:has-text("O programie")');
  await page.click("#about button");
  await waitForAbout(false);
  await expectRunning(page, "closed by its button, the board never ran on");
  assert.deepEqual(errors, []);
  await context.close();
});
