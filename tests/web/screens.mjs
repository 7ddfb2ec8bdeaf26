// What the browser checks share: Chromium and a server for the site, fresh
// pages, headless runs of the same programs and keys (vlab-run), the screen
// and the text mirror as a page shows them, and comparing the two; the
// keyboard focus and the accessibility audit.
import { after, before } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { readPng } from "./png.mjs";
import { startServer } from "./serve.mjs";

export const Root = fileURLToPath(new URL("../..", import.meta.url));
export const WebCourse = join(Root, "build-web", "course");
export const Site = join(Root, "build-web", "site");
export const VlabRun = process.env.VLAB_RUN || join(Root, "build", "course", "vlab-run");
export const ChromiumPath = process.env.CHROMIUM || "/usr/bin/chromium";
export const Width = 640, Height = 350;
// How long a wait for the page may take before it fails: long, as a
// machine running every browser check at once is slow; a fault still fails.
export const Patience = 60000;

export function assertPresent(...paths) {
  for (const [what, path] of paths) assert.ok(existsSync(path), `${what} is missing: ${path}`);
}

// A browser check's set-up, registered as its before and after hooks:
// before its tests, what it needs is checked present (`needs`: [what, path]
// pairs, Chromium added), a scratch directory made (`scratchPrefix`; none
// when absent), `serve` served over HTTP (a folder, or a function of the
// scratch directory giving one; nothing when absent) and Chromium launched;
// after them all, each closed or removed again. The returned session's
// fields (browser, server, url, scratch) are set once the before hook has
// run, which then calls `ready` with the session.
export function browserSession({ needs = [], scratchPrefix, serve, ready } = {}) {
  const session = { browser: null, server: null, url: null, scratch: null };
  before(async () => {
    assertPresent(...needs, ["Chromium", ChromiumPath]);
    if (scratchPrefix) session.scratch = mkdtempSync(join(tmpdir(), scratchPrefix));
    if (serve) {
      const root = typeof serve === "function" ? await serve(session.scratch) : serve;
      ({ server: session.server, url: session.url } = await startServer(root));
    }
    session.browser = await chromium.launch({ executablePath: ChromiumPath });
    if (ready) ready(session);
  });
  after(async () => {
    if (session.browser) await session.browser.close();
    if (session.server) session.server.close();
    if (session.scratch) rmSync(session.scratch, { recursive: true, force: true });
  });
  return session;
}

// A fresh page in a browser context of its own (a 1000 x 760 viewport, and
// `contextOptions`), its uncaught errors kept in `errors`: { page, context,
// errors }. `origin`: the storage holds `storage` (name: text) in that
// origin's localStorage and nothing else (none given: the context's own
// fresh storage). `initScripts` run, in order, before each page's scripts.
export async function newPage(browser, { origin, storage = {}, contextOptions = {}, initScripts = [] } = {}) {
  const options = { viewport: { width: 1000, height: 760 }, ...contextOptions };
  if (origin) {
    const localStorage = Object.entries(storage).map(([name, value]) => ({ name, value }));
    options.storageState = { cookies: [], origins: [{ origin, localStorage }] };
  }
  const context = await browser.newContext(options);
  context.setDefaultTimeout(Patience);
  for (const script of initScripts) await context.addInitScript(script);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  return { page, context, errors };
}

// newPage at `address` in the storage of the session's server, settled on
// its first screen.
export async function openPage(session, address, options = {}) {
  const opened = await newPage(session.browser, { origin: new URL(session.url).origin, ...options });
  await opened.page.goto(address);
  await settled(opened.page);
  return opened;
}

// The storage of a page given `handOver` as VLABPATH.TXT (none when undefined
// or null).
export const handOverStorage = (handOver) => handOver == null ? {} : { "VLABPATH.TXT": handOver };

// A scratch course directory holding the data files the web build has
// built in (the files beside the pages that are not pages or scripts), and
// no VLABPATH.TXT: the headless side of a browser run that starts afresh.
export function courseDirectory(parent) {
  const dir = mkdtempSync(join(parent || tmpdir(), "course-"));
  for (const name of readdirSync(WebCourse))
    if (/^VLAB[A-Z0-9]*(\.TXT)?$/.test(name) && name !== "VLABPATH.TXT") copyFileSync(join(WebCourse, name), join(dir, name));
  return dir;
}

// A headless run: { rgb (the final screen, RGB bytes row by row), text (the
// 25 rows as --text prints them), started (the program it started, or
// null) }. Options: dir (the course files; a chain of runs over one
// directory hands VLABPATH.TXT on as the pages do), topicLine, seed, keys.
let shots = 0;
export function headless(program, { dir, topicLine, seed, keys = [] } = {}) {
  const shotDir = join(tmpdir(), "vlab-web-shots");
  mkdirSync(shotDir, { recursive: true });
  const png = join(shotDir, `shot-${process.pid}-${++shots}.png`);
  const args = [program, "--png", png, "--text"];
  if (dir) args.push("--dir", dir);
  if (topicLine !== undefined) args.push("--topic-line", topicLine);
  if (seed !== undefined) args.push("--seed", String(seed));
  if (keys.length) args.push("--keys", keys.join(" "));
  const out = execFileSync(VlabRun, args, { encoding: "utf8", stdio: ["ignore", "pipe", "inherit"] });
  const lines = out.split("\n");
  let started = null;
  if (lines.length >= 2 && lines[lines.length - 2].startsWith("started ")) {
    started = lines[lines.length - 2].slice("started ".length);
    lines.splice(lines.length - 2, 1);
  }
  const picture = readPng(readFileSync(png));
  assert.equal(picture.width, Width);
  assert.equal(picture.height, Height);
  return { rgb: picture.rgb, text: lines.join("\n"), started };
}

// Until every key is taken and the screen has stayed as shown for a while
// (the text mirror follows at the first look that finds nothing new).
export async function settled(page) {
  await page.waitForFunction(() => window.vlabPage && vlabPage.keys.length === 0 && vlabPage.quiet >= 3, null,
                             { timeout: Patience, polling: 20 });
}

// Presses each of `keys` (browser key names) on the page, then waits until
// it has settled.
export async function press(page, keys) {
  for (const key of keys) await page.keyboard.press(key);
  await settled(page);
}

// The page's VLABPATH.TXT in its storage (null when there is none).
export const storedHandOver = (page) => page.evaluate(() => localStorage.getItem("VLABPATH.TXT"));

// The screen as the canvas shows it, read at the centre of every screen
// pixel's k x k block: RGB bytes row by row.
export async function shownScreen(page) {
  const rgb = await page.evaluate(([width, height]) => {
    const canvas = document.getElementById("screen");
    const k = canvas.width / width, half = Math.floor(k / 2);
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let text = "";
    for (let y = 0; y < height; ++y)
      for (let x = 0; x < width; ++x) {
        const at = ((y * k + half) * canvas.width + x * k + half) * 4;
        text += String.fromCharCode(data[at], data[at + 1], data[at + 2]);
      }
    return btoa(text);
  }, [Width, Height]);
  return new Uint8Array(Buffer.from(rgb, "base64"));
}

// The id of the element with the keyboard focus (its tag name if it has none).
export const focused = (page) => page.evaluate(() => document.activeElement.id || document.activeElement.tagName);

// The accessibility audit's (axe-core) serious and critical findings on the
// page, each with the elements it names.
export async function seriousFindings(page) {
  await page.addScriptTag({ path: createRequire(import.meta.url).resolve("axe-core/axe.min.js") });
  const violations = await page.evaluate(async () => (await axe.run(document, { resultTypes: ["violations"] })).violations);
  return violations.filter((violation) => violation.impact === "serious" || violation.impact === "critical")
    .map((violation) => `${violation.id}: ${violation.nodes.map((node) => node.target.join(" ")).join(", ")}`);
}

// Until the text mirror shows the screen as it stands: the page paces its
// changes (at most one a second, a row that keeps changing held back).
// `movingRows`: text rows (from 1) of a moving part, left out of the wait
// (a row that keeps changing reads "(changing)" for as long as it does).
export async function mirrorSettled(page, movingRows = []) {
  await page.waitForFunction((rows) => window.vlabPage && vlabPage.textCurrent(rows), movingRows,
                             { timeout: Patience, polling: 20 });
}

// The text mirror's rows as one text, a line each, without the marker of a
// highlighted row (compare with mirrorOf a vlab-run --text).
export async function mirrorText(page, movingRows = []) {
  await mirrorSettled(page, movingRows);
  return page.evaluate(() => [...document.getElementById("text").children].map((row) =>
    (row.querySelector(".marker") ? row.textContent.slice(2) : row.textContent) + "\n").join(""));
}

// What the mirror shows for a vlab-run --text: drawings (U+FFFD) as blanks.
export function mirrorOf(text) {
  return text.split("\n").map((row) => row.replaceAll("\uFFFD", " ").replace(/ +$/, "")).join("\n");
}

export function pixel(rgb, x, y) {
  const at = (y * Width + x) * 3;
  return [rgb[at], rgb[at + 1], rgb[at + 2]];
}

export function differingPixels(a, b) {
  let n = 0;
  for (let i = 0; i < a.length; i += 3) if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++n;
  return n;
}

// Asserts two screens are the same, naming the first differing pixel.
export function assertSameScreen(actual, expected, what) {
  let differing = 0, first = null;
  for (let i = 0; i < Width * Height; ++i)
    if (actual[i * 3] !== expected[i * 3] || actual[i * 3 + 1] !== expected[i * 3 + 1] || actual[i * 3 + 2] !== expected[i * 3 + 2]) {
      if (!first) first = [i % Width, Math.floor(i / Width)];
      ++differing;
    }
  assert.equal(differing, 0, differing ? `${what}: ${differing} pixels differ from the headless run, the first at ` +
    `(${first}): browser ${pixel(actual, ...first)}, headless ${pixel(expected, ...first)}` : "");
}

// Asserts the page shows what the headless run shows: pixels and text.
export async function assertShows(page, run, what) {
  assertSameScreen(await shownScreen(page), run.rgb, what);
  assert.equal(await mirrorText(page), mirrorOf(run.text), `${what}: the text mirror`);
}
