// The board's own controls on the page, on a phone by touch: the hold button, a glider by
// taps and a line by one fast drag of a finger, the pace control and the Pause key.
// Environment: see web_support.mjs.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import {
  SCREEN_TIMEOUT_MILLIS, dropFile, expectedBoard, keepScreenshot, launchBrowser, serve, site, sleep, waitForBoard,
} from "./web_support.mjs";

const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const STANDARD = { live: [85, 255, 85], dead: [255, 85, 85] };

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

// The board with these cells alive (row, column), as boardColours says it.
function boardWith(cells) {
  const live = new Set(cells.map(([row, column]) => `${row},${column}`));
  let text = "";
  for (let row = 1; row <= 90; ++row) {
    for (let column = 1; column <= 100; ++column) text += live.has(`${row},${column}`) ? "L" : "D";
  }
  return text;
}

// The rings on the canvas now, as boardColours says them.
async function boardText(page) {
  return page.evaluate(({ live, dead }) => {
    const canvas = document.getElementById("screen");
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let text = "";
    for (let row = 1; row <= 90; ++row) {
      for (let column = 1; column <= 100; ++column) {
        const i = 4 * ((5 * row + 18) * canvas.width + 5 * column + 61);
        const rgb = [data[i], data[i + 1], data[i + 2]].join();
        text += rgb === live.join() ? "L" : rgb === dead.join() ? "D" : "?";
      }
    }
    return text;
  }, STANDARD);
}

test("a phone: hold, a glider by taps and a line by a finger's drag, the pace, Pause", async () => {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  await page.goto(baseUrl);
  await page.locator("#screen").waitFor();
  await page.waitForFunction(() => (window.lifeFrameCount ?? 0) > 0);

  // To the board, then held: an empty pattern dropped on it keeps the hold.
  await page.tap("#screen");
  await page.tap("#frame");
  await page.keyboard.insertText("5");
  await page.keyboard.insertText("0");
  await page.keyboard.press("Enter");
  await page.locator("#open-pattern:enabled").waitFor({ timeout: SCREEN_TIMEOUT_MILLIS });
  await page.tap('#keybar button[data-input="pause"]');
  await page.evaluate(dropFile, { name: "empty.rle", text: "x = 1, y = 1\nb!\n" });
  await waitForBoard(page, expectedBoard(""), STANDARD, "the empty board");

  const box = await page.locator("#screen").boundingBox();
  const at = (row, column) => ({
    x: box.x + (65 + 5 * (column - 1) + 2.5) * box.width / 640,
    y: box.y + (22 + 5 * (row - 1) + 2.5) * box.height / 480,
  });
  const glider = [[10, 11], [11, 12], [12, 10], [12, 11], [12, 12]];
  for (const [row, column] of glider) {
    const point = at(row, column);
    await page.touchscreen.tap(point.x, point.y);
  }
  // One finger from column 20 to column 80 of row 60 in a single move: no ring is missed.
  const touch = await context.newCDPSession(page);
  const from = at(60, 20);
  const to = at(60, 80);
  await touch.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [from] });
  await touch.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [to] });
  await touch.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  const line = Array.from({ length: 61 }, (_, i) => [60, 20 + i]);
  const drawn = boardWith([...glider, ...line]);
  await waitForBoard(page, drawn, STANDARD, "the glider and the line");
  await keepScreenshot(page, "phone-drawn");

  // Held, the drawn board stays for two seconds.
  await sleep(2000);
  assert.equal(await boardText(page), drawn, "the held board moved");

  // The pace control at 5 a second, then the hold let go: the board runs on, and the
  // control said its step in the note.
  await page.selectOption("#pace", "5");
  await page.locator("#note").filter({ hasText: "pace: 5 generations a second" }).waitFor();
  await page.tap('#keybar button[data-input="pause"]');
  const deadline = Date.now() + SCREEN_TIMEOUT_MILLIS;
  while ((await boardText(page)) === drawn && Date.now() < deadline) await sleep(50);
  assert.notEqual(await boardText(page), drawn, "let go, the board never moved");

  // The Pause key holds it again.
  await page.keyboard.press("Pause");
  await sleep(500);
  const held = await boardText(page);
  await sleep(1500);
  assert.equal(await boardText(page), held, "Pause did not hold the board");
  assert.deepEqual(errors, []);
  await context.close();
});
