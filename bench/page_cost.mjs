// The page's CPU on a running board in headless Chromium, beside a minimal page that puts the
// same changed pieces on a canvas of the same size at the same moments: the renderer and GPU
// processes' CPU over the same window, on a desktop viewport and on a phone.
//   node bench/page_cost.mjs            (after tools/web-test.sh, or tools/web-build.sh and
//                                         npm ci in tests/web)
//   SECONDS_EACH=10 (the measured window), ROUNDS=3 (program and minimal page interleaved)
// Prints one line per viewport and round, then the medians.
import { launchBrowser, serve, site, sleep } from "../tests/web/web_support.mjs";
import { childCpu } from "./browser_cpu.mjs";

const SECONDS_EACH = Number(process.env.SECONDS_EACH ?? 10);
const ROUNDS = Number(process.env.ROUNDS ?? 3);
const VIEWPORTS = [
  { name: "desktop 1280x960", viewport: { width: 1280, height: 960 }, deviceScaleFactor: 1 },
  { name: "phone 390x844 dpr 3", viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
    hasTouch: true },
];

// Records every frame the program sends to the page: when, and which rectangles.
function recordFrames() {
  window.__trace = [];
  let module;
  Object.defineProperty(window, "Module", {
    configurable: true,
    get: () => module,
    set: (value) => {
      module = value;
      const present = value.lifePage.present;
      value.lifePage.present = (heap, address, width, height, heap32, first, count) => {
        if (window.__tracing) {
          window.__trace.push([performance.now(), Array.from(heap32.subarray(first, first + 4 * count))]);
        }
        return present(heap, address, width, height, heap32, first, count);
      };
    },
  });
}

// The minimal page: the same canvas at the same size on the page, the recorded pieces put
// from one picture at the recorded moments.
function minimalPage({ trace, box, rendering }) {
  document.body.style.cssText = "margin:0;background:#000";
  const canvas = document.createElement("canvas");
  canvas.width = 640;
  canvas.height = 480;
  canvas.style.cssText = `position:absolute;left:${box.x}px;top:${box.y}px;width:${box.width}px;` +
    `height:${box.height}px;image-rendering:${rendering}`;
  document.body.appendChild(canvas);
  const context = canvas.getContext("2d");
  const picture = new ImageData(640, 480);
  for (let i = 0; i < picture.data.length; i += 4) picture.data.set([85, 255, 85, 255], i);
  const start = performance.now();
  const t0 = trace[0][0];
  let next = 0;
  const tick = () => {
    const at = performance.now() - start;
    while (next < trace.length && trace[next][0] - t0 <= at) {
      const rects = trace[next++][1];
      for (let i = 0; i < rects.length; i += 4) {
        context.putImageData(picture, 0, 0, rects[i], rects[i + 1], rects[i + 2] - rects[i], rects[i + 3] - rects[i + 1]);
      }
    }
    if (next < trace.length) setTimeout(tick, Math.max(0, trace[next][0] - t0 - (performance.now() - start)));
  };
  tick();
}

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchBrowser();
// The browser runs under this process: its renderer and GPU processes are found below it.
const browserPid = process.pid;

for (const setup of VIEWPORTS) {
  const programMs = [];
  const minimalMs = [];
  for (let round = 0; round < ROUNDS; ++round) {
    // The program: past the help screen, 50 at the prompt, the board running.
    const context = await browser.newContext(setup);
    const page = await context.newPage();
    await page.addInitScript(recordFrames);
    await page.goto(url);
    await page.waitForFunction(() => window.lifeFirstFrameMillis !== undefined);
    await page.keyboard.press("Space");
    await sleep(300);
    await page.keyboard.type("50");
    await page.keyboard.press("Enter");
    await sleep(2000);
    await page.evaluate(() => { window.__tracing = true; });
    let before = childCpu(browserPid);
    await sleep(SECONDS_EACH * 1000);
    programMs.push((childCpu(browserPid) - before) / 1e6);
    const trace = await page.evaluate(() => { window.__tracing = false; return window.__trace; });
    const box = await page.locator("#screen").boundingBox();
    const rendering = await page.evaluate(() => getComputedStyle(document.getElementById("screen")).imageRendering);
    await context.close();

    const floorContext = await browser.newContext(setup);
    const floorPage = await floorContext.newPage();
    await floorPage.goto("about:blank");
    await sleep(500);
    before = childCpu(browserPid);
    await floorPage.evaluate(minimalPage, { trace, box, rendering });
    await sleep(SECONDS_EACH * 1000);
    minimalMs.push((childCpu(browserPid) - before) / 1e6);
    await floorContext.close();
    const pieces = trace.reduce((sum, frame) => sum + frame[1].length / 4, 0);
    console.log(`${setup.name} round ${round + 1}: program ${programMs.at(-1).toFixed(0)} ms CPU in ` +
      `${SECONDS_EACH} s, minimal page ${minimalMs.at(-1).toFixed(0)} ms (${trace.length} frames, ${pieces} pieces)`);
  }
  const p = median(programMs);
  const m = median(minimalMs);
  console.log(`-- figures: ${setup.name}: the page's renderer and GPU ${p.toFixed(0)} ms CPU in ${SECONDS_EACH} s, ` +
    `the minimal page ${m.toFixed(0)} ms, ${(p / m).toFixed(2)}x`);
}
await browser.close();
server.close();
