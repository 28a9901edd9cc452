// Drives the browser build in headless Chromium as a person at a keyboard would
// (session.keys) and compares every marked screen, pixel for pixel, with what life_replay
// renders for the same keys on the headless device. Also reports the figures of the
// browser build. Environment: see web_support.mjs.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync, readdirSync, statSync } from "node:fs";
import { join } from "node:path";
import {
  SCREEN_TIMEOUT_MILLIS, TICK_MILLIS, boardColours, dropFile, expectScreen, expectedBoard, here, holdClockAtNoon, launchBrowser,
  readScript, runReplay, serve, site, sleep, waitForBoard,
} from "./web_support.mjs";

const scriptPath = join(here, "session.keys");

// ---- the page -----------------------------------------------------------------------------

// Records every tone the page starts and every key's fate, without touching the page.
function recordTonesAndKeys() {
  window.__toneLog = [];
  const start = OscillatorNode.prototype.start;
  const stop = OscillatorNode.prototype.stop;
  OscillatorNode.prototype.start = function (when) {
    this.__record = { frequency: this.frequency.value, type: this.type, from: when ?? 0, millis: null };
    window.__toneLog.push(this.__record);
    return start.apply(this, arguments);
  };
  OscillatorNode.prototype.stop = function (when) {
    if (this.__record) this.__record.millis = ((when ?? 0) - this.__record.from) * 1000;
    return stop.apply(this, arguments);
  };
  window.__keyLog = [];
  // Registered after the page's own listener (on load), so it sees the page's decision.
  window.addEventListener("load", () =>
    window.addEventListener("keydown", (event) => window.__keyLog.push([event.key, event.defaultPrevented])),
  );
}

async function playSteps(page, steps, replay) {
  for (const step of steps) {
    if (step.kind === "key") await page.keyboard.press(step.key);
    else if (step.kind === "type") await page.keyboard.type(step.text);
    else await expectScreen(page, step.name, replay);
  }
}

// CPU seconds (user + system) of the renderer processes started under this test, from /proc.
function rendererCpuSeconds(ancestorPid) {
  const children = new Map();
  const stats = new Map();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      const pid = Number(entry);
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(pid);
      stats.set(pid, Number(fields[11]) + Number(fields[12]));
    } catch {
      // The process ended while the table was read.
    }
  }
  let ticks = 0;
  const queue = [ancestorPid];
  while (queue.length > 0) {
    const pid = queue.shift();
    for (const child of children.get(pid) ?? []) {
      queue.push(child);
      let command = "";
      try {
        command = readFileSync(`/proc/${child}/cmdline`, "utf8");
      } catch {
        continue;
      }
      if (command.includes("--type=renderer") && !command.includes("--extension-process")) ticks += stats.get(child);
    }
  }
  const hertz = Number(execFileSync("getconf", ["CLK_TCK"], { encoding: "utf8" }));
  return ticks / hertz;
}

// ---- the tests ----------------------------------------------------------------------------

let server;
let browser;
let baseUrl;
let replay;

before(async () => {
  browser = await launchBrowser();
  replay = runReplay(scriptPath);
  server = await serve(site);
  baseUrl = `http://127.0.0.1:${server.address().port}/`;
});

after(async () => {
  await browser?.close();
  server?.close();
});

// Every text the note line shows, in order.
function recordNotes() {
  window.__notes = [];
  document.addEventListener("DOMContentLoaded", () => {
    const note = document.getElementById("note");
    new MutationObserver(() => window.__notes.push(note.textContent)).observe(note, { childList: true });
  });
}

test("a session in the browser shows what the headless device shows, the page in Polish", async () => {
  const steps = readScript(scriptPath);
  // A Polish reader: the page's words and the program's messages in Polish.
  const context = await browser.newContext({ locale: "pl-PL", timezoneId: "UTC", viewport: { width: 1024, height: 768 } });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  await page.addInitScript(recordTonesAndKeys);
  await page.addInitScript(recordNotes);
  await holdClockAtNoon(page);
  await page.goto(baseUrl);

  await playSteps(page, steps, replay);

  // The last key ended the program: the page says so and offers to start again.
  await page.locator("#ending").waitFor({ state: "visible", timeout: SCREEN_TIMEOUT_MILLIS });
  assert.equal(await page.locator("#status").textContent(), "Program zakończył działanie.");
  assert.equal(await page.locator("#open-pattern").textContent(), "Otwórz wzór…");
  assert.equal(await page.evaluate(() => document.documentElement.lang), "pl");
  // The refused 0 of the script: the screen asks again, the note says what it takes.
  const notes = await page.evaluate(() => window.__notes);
  assert.ok(notes.includes("p musi być większe od 0 i mniejsze od 100, np. 50 albo 12.5 (z kropką)"), notes.join(" | "));
  assert.ok(replay.ended, "life_replay should have seen the program end too");

  const tones = await page.evaluate(() => window.__toneLog);
  assert.deepEqual(
    tones.map((t) => [t.frequency, t.type]),
    replay.tones.map((t) => [t.frequency, "square"]),
    "the page sounds the tones the headless device recorded",
  );
  tones.forEach((t, i) => assert.ok(Math.abs(t.millis - replay.tones[i].millis) < 1, `tone ${i} lasts ${t.millis} ms`));

  // Every key the program took was kept from the browser (no scrolling, no shortcuts).
  const keys = await page.evaluate(() => window.__keyLog);
  const pressed = steps.reduce((n, s) => n + (s.kind === "key" ? 1 : s.kind === "type" ? s.text.length : 0), 0);
  assert.equal(keys.length, pressed);
  for (const [key, prevented] of keys) assert.ok(prevented, `key ${JSON.stringify(key)} reached the browser`);

  await page.locator("#restart").click();
  await expectScreen(page, "help", replay);
  assert.deepEqual(errors, []);
  await context.close();
});

test("the page's keys become the program's key texts; chords stay the browser's", async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(baseUrl);
  await page.waitForFunction(() => window.Module?.lifePage?.packKey !== undefined);
  // [event init, key text as [character] or [0, scan code], or null for no key]
  const cases = [
    [{ key: "x", code: "KeyX" }, [0x78]],
    [{ key: "Q", code: "KeyQ", shiftKey: true }, [0x51]],
    [{ key: " ", code: "Space" }, [0x20]],
    [{ key: "Enter", code: "NumpadEnter" }, [13]],
    [{ key: "Backspace" }, [8]],
    [{ key: "Escape" }, [27]],
    [{ key: "ArrowUp" }, [0, 72]],
    [{ key: "ArrowDown", code: "Numpad2" }, [0, 80]],
    [{ key: "Delete" }, [0, 83]],
    [{ key: "F1" }, [0, 59]],
    [{ key: "F10" }, [0, 68]],
    [{ key: "F12" }, [0, 134]],
    [{ key: "ą", code: "KeyA", modifierAltGraph: true }, [0xa5]],
    [{ key: "Ż", code: "KeyZ", shiftKey: true, ctrlKey: true, altKey: true }, [0xbd]],
    [{ key: "ó" }, [0xa2]],
    // Ctrl, Alt and Meta chords are the browser's: reload, find, back, ...
    [{ key: "c", code: "KeyC", ctrlKey: true }, null],
    [{ key: "r", code: "KeyR", ctrlKey: true }, null],
    [{ key: "x", code: "KeyX", altKey: true }, null],
    [{ key: "ArrowLeft", code: "ArrowLeft", altKey: true }, null],
    [{ key: "F5", code: "F5", ctrlKey: true }, null],
    [{ key: "Shift", code: "ShiftLeft", shiftKey: true }, null],
    [{ key: "Dead", code: "BracketLeft" }, null],
    [{ key: "€" }, null],
    [{ key: "r", code: "KeyR", metaKey: true }, null],
  ];
  const packed = await page.evaluate(
    (all) => all.map(([init]) => Module.lifePage.packKey(new KeyboardEvent("keydown", init))),
    cases,
  );
  cases.forEach(([init, text], i) => {
    const expected = text === null ? -1 : text.length === 1 ? 0x100 + text[0] : 0x200 + text[1];
    assert.equal(packed[i], expected, `key ${JSON.stringify(init)}`);
  });
  await context.close();
});

test("figures: sizes, load time, pace and the CPU share of a 5-s pause", async () => {
  const wasmBytes = statSync(join(site, "life.wasm")).size;
  const jsBytes = statSync(join(site, "life.js")).size;
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = await context.newPage();
  const started = Date.now();
  await page.goto(baseUrl);
  await expectScreen(page, "help", replay);
  const loadMillis = Date.now() - started;
  const firstFrameMillis = await page.evaluate(() => window.lifeFirstFrameMillis);

  await page.keyboard.press("x");
  await page.keyboard.type("50");
  await page.keyboard.press("Enter");
  // Left alone, the board shows one generation a clock tick: one frame each.
  await sleep(500);
  const framesBefore = await page.evaluate(() => window.lifeFrameCount);
  await sleep(2000);
  const framesPerSecond = ((await page.evaluate(() => window.lifeFrameCount)) - framesBefore) / 2;
  await page.keyboard.press("z");
  await sleep(300);
  const frameBefore = await page.evaluate(() => {
    const c = document.getElementById("screen");
    return Array.from(c.getContext("2d").getImageData(0, 0, c.width, 16).data.filter((_, i) => i % 4 === 0)).join();
  });
  const cpuBefore = rendererCpuSeconds(process.pid);
  const wallBefore = Date.now();
  await sleep(4500);
  const cpuSeconds = rendererCpuSeconds(process.pid) - cpuBefore;
  const wallSeconds = (Date.now() - wallBefore) / 1000;
  const frameAfter = await page.evaluate(() => {
    const c = document.getElementById("screen");
    return Array.from(c.getContext("2d").getImageData(0, 0, c.width, 16).data.filter((_, i) => i % 4 === 0)).join();
  });
  assert.equal(frameAfter, frameBefore, "the status line must stand still during the pause");
  const share = cpuSeconds / wallSeconds;
  console.log(`figure life.wasm ${wasmBytes} bytes, life.js ${jsBytes} bytes`);
  console.log(`figure page load to help screen ${loadMillis} ms (first frame at ${Math.round(firstFrameMillis)} ms after navigation)`);
  console.log(`figure unpaused board ${framesPerSecond.toFixed(1)} frames a second (a clock tick is ${TICK_MILLIS.toFixed(1)} ms)`);
  console.log(`figure renderer CPU during the pause ${(100 * share).toFixed(2)} % over ${wallSeconds.toFixed(2)} s`);
  await context.close();
});

// ---- pattern files and the palette ----------------------------------------------------------


test("pattern files dropped or opened load on the board only, and the palette changes the rings", async () => {
  const glider = ".O\n..O\nOOO\n";
  const gunArt = [
    "........................O", "......................O.O",
    "............OO......OO............OO", "...........O...O....OO............OO",
    "OO........O.....O...OO", "OO........O...O.OO....O.O", "..........O.....O.......O",
    "...........O...O", "............OO",
  ].join("\n");
  const gunRle = "#N Gosper glider gun\nx = 36, y = 9, rule = B3/S23\n24bo$22bobo$12b2o6b2o12b2o$11bo3bo4b2o12b2o$2o8bo5bo3b2o$2o8bo3bob2o4b\nobo$10bo5bo7bo$11bo3bo$12b2o!\n";
  const standard = { live: [85, 255, 85], dead: [255, 85, 85] };
  const deuteranopia = { live: [86, 180, 233], dead: [213, 94, 0] };

  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  await page.goto(baseUrl);
  await expectScreen(page, "help", replay);

  // Off the board a file is refused with one line, and the open button is not offered.
  assert.ok(await page.locator("#open-pattern").isDisabled());
  await page.evaluate(dropFile, { name: "glider.cells", text: "!Name: Glider\n" + glider });
  await page.locator("#note").filter({ hasText: "life: glider.cells: dropped files load only on the board screen; ignored" }).waitFor();

  // The board, paused; then the glider chosen with the open button.
  await page.keyboard.press("x");
  await page.keyboard.type("50");
  await page.keyboard.press("Enter");
  await page.keyboard.press("z");
  await page.locator("#open-pattern:enabled").waitFor();
  await page.locator("#pattern-file").setInputFiles({ name: "glider.cells", mimeType: "text/plain",
                                                      buffer: Buffer.from("!Name: Glider\n" + glider) });
  await waitForBoard(page, expectedBoard(glider), standard, "the opened glider");

  // A bad drop says why in the note and the title; the board stays.
  await page.evaluate(dropFile, { name: "zero.rle", text: "x = 3, y = 1\n0o!\n" });
  await page.locator("#note").filter({ hasText: "life: zero.rle:2: a run count of 0" }).waitFor();
  assert.match(await page.title(), /zero\.rle:2: a run count of 0/);
  assert.equal(await page.evaluate(boardColours, standard), expectedBoard(glider));

  // A good drop loads at once; the palette, chosen during the pause, shows at once too.
  await page.evaluate(dropFile, { name: "gun.rle", text: gunRle });
  await waitForBoard(page, expectedBoard(gunArt), standard, "the dropped glider gun");
  await page.locator("#palette").selectOption("deuteranopia");
  await waitForBoard(page, expectedBoard(gunArt), deuteranopia, "the gun in the colour-blind palette");
  assert.deepEqual(errors, []);
  await context.close();
});
