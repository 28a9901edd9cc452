// What "Nagraj" costs on the page: a young random board (p = 50) runs in headless Chromium
// for 30 s, once plain and once recorded from its start, ROUNDS times each in turn; prints
// the renderer and GPU processes' CPU a generation over the middle 27 s of each, what
// recording adds, and the recording's size (with its frames and delays when LIFE_GIF_CHECK
// names the desktop's life_gif_check).
//   node bench/page_record_cost.mjs     (after tools/web-test.sh, or tools/web-build.sh and
//                                         npm ci in tests/web)
//   ROUNDS=3
import { execFileSync } from "node:child_process";
import { mkdtempSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { TICK_MILLIS, launchBrowser, serve, site, sleep } from "../tests/web/web_support.mjs";
import { childCpu } from "./browser_cpu.mjs";

const ROUNDS = Number(process.env.ROUNDS ?? 3);
const LEAD_MILLIS = 1500;
const MEASURED_MILLIS = 27000;
const SETUP = { viewport: { width: 1280, height: 960 }, deviceScaleFactor: 1 };

// Counts the frames the program hands the page (the board and its status line may come in
// more than one a generation).
function countFrames() {
  window.__frames = 0;
  let module;
  Object.defineProperty(window, "Module", {
    configurable: true,
    get: () => module,
    set: (value) => {
      module = value;
      const present = value.lifePage.present;
      value.lifePage.present = (...args) => {
        ++window.__frames;
        return present(...args);
      };
    },
  });
}

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchBrowser();
const work = mkdtempSync(join(tmpdir(), "life-record-cost-"));

// One 30-second run: the CPU a generation over its middle, and the recording's file.
async function run(recorded, round) {
  const context = await browser.newContext(SETUP);
  const page = await context.newPage();
  await page.addInitScript(countFrames);
  await page.goto(url);
  await page.waitForFunction(() => window.lifeFirstFrameMillis !== undefined);
  await page.keyboard.press("Space");
  await sleep(300);
  await page.keyboard.type("50");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => !document.getElementById("share").disabled);
  if (recorded) await page.click("#record");
  await sleep(LEAD_MILLIS);
  const framesBefore = await page.evaluate(() => window.__frames);
  const cpuBefore = childCpu(process.pid);
  await sleep(MEASURED_MILLIS);
  const cpu = (childCpu(process.pid) - cpuBefore) / 1e3;
  const frames = (await page.evaluate(() => window.__frames)) - framesBefore;
  await sleep(LEAD_MILLIS);
  let file = null;
  if (recorded) {
    const [download] = await Promise.all([page.waitForEvent("download"), page.click("#record")]);
    file = join(work, `round-${round}.gif`);
    await download.saveAs(file);
  }
  await context.close();
  // The board runs at a clock tick, as the recording's 18.2 frames a second show.
  return { perGeneration: cpu / (MEASURED_MILLIS / TICK_MILLIS), frames, file };
}

const plain = [];
const recorded = [];
for (let round = 1; round <= ROUNDS; ++round) {
  const without = await run(false, round);
  const withRecording = await run(true, round);
  plain.push(without.perGeneration);
  recorded.push(withRecording.perGeneration);
  const size = statSync(withRecording.file).size;
  let frames = "";
  if (process.env.LIFE_GIF_CHECK) {
    frames = execFileSync(process.env.LIFE_GIF_CHECK, ["frames", withRecording.file], { encoding: "utf8" }).trim();
  }
  console.log(`round ${round}: plain ${without.perGeneration.toFixed(0)} us a generation (${without.frames} frames shown), ` +
    `recorded ${withRecording.perGeneration.toFixed(0)} us (${withRecording.frames}); ` +
    `the 30-second recording ${(size / 1e6).toFixed(2)} MB${frames ? "; " + frames : ""}`);
}
const p = median(plain);
const r = median(recorded);
console.log(`-- figures: the page's renderer and GPU CPU a generation on a young random board: ${p.toFixed(0)} us plain, ` +
  `${r.toFixed(0)} us recording, +${(r - p).toFixed(0)} us (medians of ${ROUNDS})`);
await browser.close();
server.close();
