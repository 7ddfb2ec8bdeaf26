// The browser figures of the course site (build-web/site, from
// scripts/build-web.sh) in headless Chromium:
//  - the site's size: every file's bytes, and gzip-compressed as a web
//    server would send them;
//  - page load to the first drawn screen of VLABMENU (from disk and from a
//    local server, a fresh browser context each time);
//  - one key's effect to the canvas (the keydown event to the drawing of
//    the screen it changed);
//  - the processor time of an idle page waiting for a key over 5 s (every
//    process of the browser, in percent of one core);
//  - the page's main thread during the animations over 5 s: the current
//    flow (VLABB001 "c"), the op-amp traces (VLABG001 topics 1 to 3) and
//    FAST multiplexing (VLABH001 topic 3), in a 1000 x 760 and a 1920 x
//    1080 window. The main thread's busy time is Chromium's own account of
//    it (DevTools Protocol Performance.getMetrics: TaskDuration, every task
//    the page's main thread ran, the lesson's WebAssembly included;
//    ScriptDuration, the part running script), in percent of the wall time;
//    beside it the canvas draws a second and the screen rows (of 350) each
//    uploaded.
//
//   node bench/web_bench.mjs [SITE_DIR]      (scripts/bench.sh runs it)
//
// Chromium: /usr/bin/chromium or CHROMIUM; playwright-core from tests/web.
import { readdirSync, readFileSync, statSync } from "node:fs";
import { join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";
import { chromium } from "../tests/web/node_modules/playwright-core/index.mjs";
import { startServer } from "../tests/web/serve.mjs";

const Root = fileURLToPath(new URL("..", import.meta.url));
const SiteDir = resolve(process.argv[2] || join(Root, "build-web", "site"));
const ChromiumPath = process.env.CHROMIUM || "/usr/bin/chromium";
const Loads = 7, Keys = 30, IdleSeconds = 5, AnimationSeconds = 5;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const ms = (value) => `${value.toFixed(1)} ms`;

function siteSize() {
  let raw = 0, gzip = 0, files = 0;
  for (const name of readdirSync(SiteDir)) {
    const path = join(SiteDir, name);
    if (!statSync(path).isFile()) continue;
    const bytes = readFileSync(path);
    raw += bytes.length;
    gzip += gzipSync(bytes, { level: 9 }).length;
    ++files;
  }
  return { raw, gzip, files };
}

async function untilSettled(page) {
  await page.waitForFunction(() => window.vlabPage && vlabPage.keys.length === 0 && vlabPage.quiet >= 3, null,
                             { timeout: 15000, polling: 10 });
}

// Milliseconds from the page's start (navigation) to its first drawn screen.
async function firstScreen(browser, address) {
  const context = await browser.newContext({ viewport: { width: 1000, height: 760 } });
  const page = await context.newPage();
  await page.goto(address);
  await page.waitForFunction(() => window.vlabPage && vlabPage.firstShownAt !== null, null, { timeout: 15000, polling: 5 });
  const shownAt = await page.evaluate(() => vlabPage.firstShownAt);
  await context.close();
  return shownAt;
}

// Milliseconds from each keydown to the drawing it caused: the menu's
// highlight moved down and up again.
async function keyToCanvas(browser, address) {
  const context = await browser.newContext({ viewport: { width: 1000, height: 760 } });
  const page = await context.newPage();
  await page.goto(address);
  await untilSettled(page);
  const times = [];
  for (let i = 0; i < Keys; ++i) {
    await page.evaluate(() => { vlabPage.keyToCanvas = null; });
    await page.keyboard.press(i % 2 === 0 ? "ArrowDown" : "ArrowUp");
    await page.waitForFunction(() => vlabPage.keyToCanvas !== null, null, { timeout: 5000, polling: 5 });
    times.push(await page.evaluate(() => vlabPage.keyToCanvas));
    await untilSettled(page);
  }
  await context.close();
  return times;
}

// Seconds of processor time every process of the browser has used so far.
async function browserCpuSeconds(session) {
  const { processInfo } = await session.send("SystemInfo.getProcessInfo");
  return processInfo.reduce((sum, process) => sum + process.cpuTime, 0);
}

// Processor use over IdleSeconds of a page left alone, in percent of one
// core: every browser process, and the page's main thread. `address` null:
// an empty page, the browser's own share.
async function idleCpu(browser, address) {
  const context = await browser.newContext({ viewport: { width: 1000, height: 760 } });
  const page = await context.newPage();
  if (address) {
    await page.goto(address);
    await untilSettled(page);
  } else {
    await page.setContent("<p>An empty page</p>");
  }
  await new Promise((done) => setTimeout(done, 500));
  const session = await browser.newBrowserCDPSession();
  const pageSession = await context.newCDPSession(page);
  await pageSession.send("Performance.enable");
  const taskSeconds = async () =>
    (await pageSession.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const [cpu0, task0, t0] = [await browserCpuSeconds(session), await taskSeconds(), performance.now()];
  await new Promise((done) => setTimeout(done, IdleSeconds * 1000));
  const [cpu1, task1, t1] = [await browserCpuSeconds(session), await taskSeconds(), performance.now()];
  const wall = (t1 - t0) / 1000;
  await context.close();
  return { browser: (100 * (cpu1 - cpu0)) / wall, page: (100 * (task1 - task0)) / wall };
}

// The animations: a page, its hand-over file and the keys that start it;
// each in the window of the other figures and in a full-HD one (the canvas
// 3 times enlarged).
const AnimationViewports = [{ width: 1000, height: 760 }, { width: 1920, height: 1080 }];
const Animations = [
  ["current flow (VLABB001 c)", "VLABB001", "0\n", ["c"]],
  ["op-amp inverting (VLABG001 topic 1)", "VLABG001", null, ["Enter"]],
  ["op-amp mixer (VLABG001 topic 2)", "VLABG001", null, ["ArrowDown", "Enter"]],
  ["op-amp non-inverting (VLABG001 topic 3)", "VLABG001", null, ["ArrowDown", "ArrowDown", "Enter"]],
  ["FAST multiplexing (VLABH001 topic 3)", "VLABH001", null, ["ArrowDown", "ArrowDown", "Enter"]],
];

// The page's main thread over AnimationSeconds of an animation: TaskDuration
// and ScriptDuration in percent of the wall time; canvas draws a second and
// the screen rows each uploaded.
async function animationCpu(browser, base, program, handOver, keys, viewport) {
  const localStorage = handOver === null ? [] : [{ name: "VLABPATH.TXT", value: handOver }];
  const context = await browser.newContext({
    viewport,
    storageState: { cookies: [], origins: [{ origin: new URL(base).origin, localStorage }] },
  });
  const page = await context.newPage();
  await page.goto(base + program + ".html");
  await untilSettled(page);
  for (const key of keys) await page.keyboard.press(key);
  await new Promise((done) => setTimeout(done, 1000));  // into the animation
  const session = await context.newCDPSession(page);
  await session.send("Performance.enable");
  const sample = async () => {
    const { metrics } = await session.send("Performance.getMetrics");
    const value = (name) => metrics.find((m) => m.name === name).value;
    const [draws, rows] = await page.evaluate(() => [vlabPage.draws, vlabPage.uploadedRows]);
    return { task: value("TaskDuration"), script: value("ScriptDuration"), draws, rows, at: performance.now() };
  };
  const first = await sample();
  await new Promise((done) => setTimeout(done, AnimationSeconds * 1000));
  const last = await sample();
  await context.close();
  const wall = (last.at - first.at) / 1000;
  return { task: (100 * (last.task - first.task)) / wall, script: (100 * (last.script - first.script)) / wall,
           draws: (last.draws - first.draws) / wall, rows: (last.rows - first.rows) / Math.max(1, last.draws - first.draws) };
}

const size = siteSize();
console.log(`Web site ${SiteDir}`);
console.log(`  size                  ${size.raw} bytes in ${size.files} files, ${size.gzip} bytes gzip-compressed` +
            `   (aim: under 2 MB, under 1 MB compressed)`);

const browser = await chromium.launch({ executablePath: ChromiumPath });
const { server, url } = await startServer(SiteDir);
try {
  const fromDisk = pathToFileURL(join(SiteDir, "index.html")).href;
  for (const [what, address] of [["from disk", fromDisk], ["from a server", url]]) {
    const times = [];
    for (let i = 0; i < Loads; ++i) times.push(await firstScreen(browser, address));
    console.log(`  first screen ${what.padEnd(14)} median ${ms(median(times))}, slowest ${ms(Math.max(...times))}` +
                ` of ${Loads} loads   (aim: well under 1 s)`);
  }
  const keys = await keyToCanvas(browser, url);
  console.log(`  key to canvas         median ${ms(median(keys))}, slowest ${ms(Math.max(...keys))} of ${Keys} keys` +
              `   (aim: within one frame, 16.7 ms)`);
  const idle = await idleCpu(browser, url), empty = await idleCpu(browser, null);
  console.log(`  idle page, ${IdleSeconds} s         ${idle.browser.toFixed(1)} % of one core (all browser processes;` +
              ` an empty page ${empty.browser.toFixed(1)} %), ${idle.page.toFixed(2)} % on the page's main thread` +
              `   (aim: near zero)`);
  console.log(`  the page's main thread during the animations, ${AnimationSeconds} s: DevTools TaskDuration (of it` +
              ` ScriptDuration), draws a second of rows each   (aim: at most 10 %)`);
  for (const [what, program, handOver, keys] of Animations) {
    const figures = [];
    for (const viewport of AnimationViewports) {
      const cpu = await animationCpu(browser, url, program, handOver, keys, viewport);
      figures.push(`${viewport.width} x ${viewport.height}: ${cpu.task.toFixed(1).padStart(4)} % (${cpu.script.toFixed(1)} %),` +
                   ` ${cpu.draws.toFixed(0).padStart(2)}/s of ${cpu.rows.toFixed(0).padStart(3)} rows`);
    }
    console.log(`    ${what.padEnd(40)} ${figures.join("   ")}`);
  }
} finally {
  await browser.close();
  server.close();
}
