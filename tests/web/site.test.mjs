// The site (build-web/site, scripts/build-web.sh) in headless Chromium,
// opened from disk and from a static server: scripted runs through the main
// menu into lessons and back, each screen compared with the headless run of
// the same keys and seed at every pixel and in the text mirror; every topic
// of the course map (vlab-run --list-topics --with-keys) opened and left; a
// reload resuming the topic; keyboard focus, the hint, the page's buttons,
// and the mirror announcing only what changed.
//
// Needs build-web/site and the native build's vlab-run (build/course/vlab-run
// or VLAB_RUN). Chromium: /usr/bin/chromium or CHROMIUM.
// Run: node --test tests/web/site.test.mjs (scripts/test.sh does).
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { Patience,
  Height, Site, VlabRun, Width, assertShows, browserSession, courseDirectory, differingPixels, handOverStorage,
  headless, mirrorOf, mirrorText, openPage, press, settled, shownScreen, storedHandOver,
} from "./screens.mjs";

let served, scratch;
const session = browserSession({
  needs: [["the site", join(Site, "index.html")], ["the course module", join(Site, "vlab-course.js")],
          ["vlab-run", VlabRun]],
  scratchPrefix: "vlab-site-test-", serve: Site,
  ready: ({ url, scratch: dir }) => { served = url; scratch = dir; },
});

const FromDisk = pathToFileURL(Site).href + "/";

// A fresh browser at `address`, settled on its first screen; `handOver`:
// the served site's VLABPATH.TXT to begin with (none when undefined).
const openSite = (address, handOver) => openPage(session, address, { storage: handOverStorage(handOver) });

// Until the screen has stayed as shown for about half a second: past any
// short animation a key sets off.
async function still(page) {
  await page.waitForFunction(() => window.vlabPage && vlabPage.keys.length === 0 && vlabPage.quiet >= 20, null,
                             { timeout: Patience, polling: 20 });
}

// Until the page of `program` has loaded and settled.
async function arrivedAt(page, program, query = "") {
  await page.waitForURL((url) => url.pathname.endsWith(`/${program}.html`) && url.search === query, { timeout: Patience });
  await settled(page);
}

// Browser key names beside the same keys as vlab-run tokens.
const Keys = {
  menuToSeriesParallel: [["ArrowDown", "Down"], ["ArrowDown", "Down"], ["ArrowDown", "Down"], ["ArrowDown", "Down"],
                         ["ArrowDown", "Down"], ["Enter", "Enter"]],
  values: [["+", "+"], ["+", "+"], ["ArrowDown", "Down"], ["*", "*"]],
  selfTestAnswer: [["s", "s"], ["A", "A"]],
  anotherNoThenMenu: [["n", "n"], ["M", "M"]],
};
const browserKeys = (keys) => keys.map(([key]) => key);
const tokens = (keys) => keys.map(([, token]) => token);

test("from disk: the menu's cursor keys and Enter start a lesson; value keys, a self-test answer and M back match the headless runs", async () => {
  const dir = courseDirectory(scratch), seed = 7;
  const { page, context, errors } = await openSite(FromDisk + "index.html?seed=7");
  await assertShows(page, headless("VLABMENU", { dir, seed }), "the main menu");

  // The menu writes the hand-over file and starts the lesson, in both.
  const menu = headless("VLABMENU", { dir, seed, keys: tokens(Keys.menuToSeriesParallel) });
  assert.equal(menu.started, "VLABA001");
  await press(page, browserKeys(Keys.menuToSeriesParallel));
  await arrivedAt(page, "VLABA001", "?seed=7");
  assert.equal(await storedHandOver(page), readFileSync(join(dir, "VLABPATH.TXT"), "latin1"));
  const first = await shownScreen(page);
  await assertShows(page, headless("VLABA001", { dir, seed }), "the lesson's first screen");

  let keys = Keys.values;
  await press(page, browserKeys(keys));
  assert.ok(differingPixels(await shownScreen(page), first) > 100, "the value keys changed the screen");
  await assertShows(page, headless("VLABA001", { dir, seed, keys: tokens(keys) }), "after the value keys");

  keys = [...keys, ...Keys.selfTestAnswer];
  await press(page, browserKeys(Keys.selfTestAnswer));
  const answered = headless("VLABA001", { dir, seed, keys: tokens(keys) });
  assert.match(answered.text, /ANSWER = /);
  await assertShows(page, answered, "the self-test's answer");

  keys = [...keys, ...Keys.anotherNoThenMenu];
  assert.equal(headless("VLABA001", { dir, seed, keys: tokens(keys) }).started, "VLABMENU");
  await press(page, browserKeys(Keys.anotherNoThenMenu));
  await arrivedAt(page, "VLABMENU", "?seed=7");
  await assertShows(page, headless("VLABMENU", { dir, seed }), "the main menu again");
  assert.deepEqual(errors, []);
  await context.close();
});

test("from a server: a reload resumes the topic in VLABPATH.TXT, in the lesson and in the menu", async () => {
  // The waveform topic draws a random waveform: one seed for both.
  const dir = courseDirectory(scratch), seed = 5;
  const { page, context, errors } = await openSite(served + "?seed=5");  // the server's index.html
  await assertShows(page, headless("VLABMENU", { dir, seed }), "the main menu");
  assert.equal(headless("VLABMENU", { dir, seed, keys: ["Down", "Enter"] }).started, "VLABB001");
  await press(page, ["ArrowDown", "Enter"]);
  await arrivedAt(page, "VLABB001", "?seed=5");
  const lesson = headless("VLABB001", { dir, seed });
  assert.match(lesson.text, /FREQUENCY/, "the second row's topic");
  await assertShows(page, lesson, "the lesson");

  await press(page, ["ArrowDown", "+", "+"]);
  assert.ok(differingPixels(await shownScreen(page), lesson.rgb) > 100, "the keys changed the screen");
  await page.reload();
  await settled(page);
  await assertShows(page, lesson, "the lesson after a reload");

  await page.goto(served + "index.html?seed=5");
  await settled(page);
  await assertShows(page, headless("VLABMENU", { dir, seed }), "the main menu after a reload");
  assert.deepEqual(errors, []);
  await context.close();
});

// The course map: { program, line (the topic line, null for none), title,
// name, enter and leave (key tokens) } a topic, in the course's order.
function courseMap() {
  const words = (text) => text.split(" ").filter((word) => word !== "");
  return execFileSync(VlabRun, ["--list-topics", "--with-keys"], { encoding: "utf8" }).trimEnd().split("\n").map((row) => {
    const [program, line, title, name, enter, leave] = row.split("\t");
    return { program, line: line === "-" ? null : line, title, name, enter: words(enter), leave: words(leave) };
  });
}

// vlab-run's key tokens as the browser's key names.
const BrowserKey = {
  Up: "ArrowUp", Down: "ArrowDown", Left: "ArrowLeft", Right: "ArrowRight", PgUp: "PageUp", PgDn: "PageDown",
  Esc: "Escape", Del: "Delete", Ins: "Insert",
};
const browserKey = (token) => BrowserKey[token] || token;

// Headless runs of a topic at moments over its first ten seconds: the text
// cells that change between them (and their neighbours) are its moving
// part, which a browser shows at moments of its own; the rest must match.
const Moments = Array.from({ length: 24 }, (_, k) => k * 0.437);  // 437 ms: every phase of a 4-digit multiplex
function steadyScreen(program, options, keys) {
  const at = (seconds) => headless(program, { ...options, keys: seconds ? [...keys, `wait:${seconds}`] : keys });
  const first = at(0);
  const moving = new Uint8Array(25 * 80);
  const look = (run) => {
    for (let i = 0; i < Width * Height; ++i)
      if (run.rgb[i * 3] !== first.rgb[i * 3] || run.rgb[i * 3 + 1] !== first.rgb[i * 3 + 1] ||
          run.rgb[i * 3 + 2] !== first.rgb[i * 3 + 2])
        moving[Math.floor(i / Width / 14) * 80 + Math.floor((i % Width) / 8)] = 1;
  };
  // Most topics stand still: a few moments tell.
  for (const k of [1, 3, 6]) look(at(Moments[k]));
  if (moving.every((cell) => cell === 0)) return { run: first, still: true };
  for (const seconds of Moments.slice(1)) look(at(seconds));
  const masked = new Uint8Array(25 * 80);
  for (let row = 0; row < 25; ++row)
    for (let column = 0; column < 80; ++column)
      if (moving[row * 80 + column])
        for (let r = Math.max(0, row - 1); r <= Math.min(24, row + 1); ++r)
          for (let c = Math.max(0, column - 1); c <= Math.min(79, column + 1); ++c) masked[r * 80 + c] = 1;
  return { run: first, still: false, masked };
}

// Asserts the page shows the steady part of a topic as the headless runs do:
// every pixel of a still screen, and of a moving one the cells outside its
// moving part and the text rows that hold none of it.
async function assertShowsSteady(page, steady, what) {
  if (steady.still) {
    await still(page);
    await assertShows(page, steady.run, what);
    return;
  }
  await page.waitForFunction(() => window.vlabPage && vlabPage.keys.length === 0, null, { timeout: Patience });
  await page.waitForTimeout(1500);
  const shown = await shownScreen(page), expected = steady.run.rgb;
  let differing = 0;
  for (let i = 0; i < Width * Height; ++i)
    if (!steady.masked[Math.floor(i / Width / 14) * 80 + Math.floor((i % Width) / 8)] &&
        (shown[i * 3] !== expected[i * 3] || shown[i * 3 + 1] !== expected[i * 3 + 1] ||
         shown[i * 3 + 2] !== expected[i * 3 + 2]))
      ++differing;
  assert.equal(differing, 0, `${what}: pixels outside the moving part differ from the headless run`);
  const moving = (row) => steady.masked.subarray(row * 80, row * 80 + 80).some((cell) => cell);
  const movingRows = Array.from({ length: 25 }, (_, row) => row).filter(moving).map((row) => row + 1);
  const [rows, expectedRows] = [(await mirrorText(page, movingRows)).split("\n"), mirrorOf(steady.run.text).split("\n")];
  let compared = 0;
  for (let row = 0; row < 25; ++row) {
    if (moving(row)) continue;
    assert.equal(rows[row], expectedRows[row], `${what}: text row ${row + 1}`);
    ++compared;
  }
  assert.ok(compared > 0, `${what}: some text row stands still`);
}

test("every topic of the course map opens in the site as in the headless run, and its first leave key goes where it goes there", async () => {
  const topics = courseMap();
  assert.ok(topics.length > 0);
  const seed = 3;
  for (const topic of topics) {
    const what = `${topic.program} ${topic.title}`;
    const line = topic.line ?? "0";
    // One course directory for the chain of headless runs, holding the
    // hand-over file the page starts with.
    const dir = courseDirectory(scratch);
    writeFileSync(join(dir, "VLABPATH.TXT"), line + "\n");
    const { page, context, errors } = await openSite(`${served}${topic.program}.html?seed=${seed}`, line + "\n");
    for (const token of topic.enter) await page.keyboard.press(browserKey(token));
    await assertShowsSteady(page, steadyScreen(topic.program, { dir, seed }, topic.enter), what);

    const leave = topic.leave[0];
    await page.keyboard.press(browserKey(leave));
    const left = headless(topic.program, { dir, seed, keys: [...topic.enter, leave] });
    if (left.started) {
      await arrivedAt(page, left.started, `?seed=${seed}`);
      await still(page);
      await assertShows(page, headless(left.started, { dir, seed }), `${what}: ${leave} starts ${left.started}`);
    } else {
      await still(page);
      await assertShows(page, left, `${what}: ${leave} goes back to the menu`);
    }
    assert.deepEqual(errors, [], what);
    await context.close();
  }
});

// A few topics of the map with some of their keys: browser key names beside
// the same keys as vlab-run tokens.
const LessonRuns = [
  ["VLABB001", "sine_values", [["+", "+"], ["ArrowDown", "Down"], ["*", "*"]]],
  ["VLABA001", "capacitor_charge", [["+", "+"], ["+", "+"]]],
  ["VLABC001", "gates", [["ArrowDown", "Down"]]],
  ["VLABC001", "converter", [["+", "+"]]],
  ["VLABK001", "integration", [["+", "+"]]],
  ["VLABD001", "principle", [["+", "+"]]],
  ["VLABH001", "segment_principle", [["6", "6"]]],
  // (The op-amps' first topics keep a trace moving: the comparator stands still.)
  ["VLABG001", "comparator", [["+", "+"]]],
];

test("lessons in the site draw and read as in the headless run, before and after their keys", async () => {
  const topics = courseMap();
  for (const [program, name, keys] of LessonRuns) {
    const topic = topics.find((t) => t.program === program && t.name === name);
    assert.ok(topic, `${program} ${name} is in the course map`);
    const what = `${program} ${topic.title}`;
    const topicLine = topic.line ?? "0";
    const { page, context, errors } = await openSite(`${served}${program}.html?seed=3`, topicLine + "\n");
    for (const token of topic.enter) await page.keyboard.press(browserKey(token));
    await still(page);
    const first = headless(program, { topicLine, seed: 3, keys: topic.enter });
    await assertShows(page, first, what);
    for (const [key] of keys) await page.keyboard.press(key);
    await still(page);
    const after = headless(program, { topicLine, seed: 3, keys: [...topic.enter, ...tokens(keys)] });
    assert.ok(differingPixels(after.rgb, first.rgb) > 0, `${what}: the keys change the headless screen`);
    await assertShows(page, after, `${what}, after ${tokens(keys).join(" ")}`);
    assert.deepEqual(errors, [], what);
    await context.close();
  }
});

// Whether the focus hint shows, and where the keyboard focus is, once the
// page has looked at the focus after it moved.
const focusState = (page) =>
  page.evaluate(() => new Promise((done) => setTimeout(() => done({
    hint: !document.getElementById("hint").hidden, onScreen: document.activeElement === document.getElementById("screen"),
  }), 20)));

test("the page takes the keyboard focus, hints when it is lost, and its buttons show the text and go full screen", async () => {
  const { page, context, errors } = await openSite(served + "VLABMENU.html");
  assert.deepEqual(await focusState(page), { hint: false, onScreen: true }, "focused on loading");
  const menu = await shownScreen(page);

  // Keys typed on a button are not the program's; the hint says what to do.
  await page.focus("#show-text");
  assert.deepEqual(await focusState(page), { hint: true, onScreen: false });
  assert.match(await page.textContent("#hint"), /click the screen/i);
  await page.keyboard.press("ArrowDown");
  await settled(page);
  assert.equal(differingPixels(await shownScreen(page), menu), 0, "a key on a button leaves the menu alone");
  await page.click("#screen");
  assert.deepEqual(await focusState(page), { hint: false, onScreen: true }, "a click on the screen gives it the focus");
  await press(page, ["ArrowDown"]);
  const moved = await shownScreen(page);
  assert.ok(differingPixels(moved, menu) > 0, "keys reach the program again");
  // With nothing focused (a click on the page's bar) keys reach it too, and no hint shows.
  const bar = await page.locator("#bar").boundingBox();
  await page.mouse.click(bar.x + 5, bar.y + bar.height / 2);
  assert.ok(await page.evaluate(() => document.activeElement === document.body), "nothing focused");
  assert.equal((await focusState(page)).hint, false);
  await press(page, ["ArrowUp"]);
  assert.equal(differingPixels(await shownScreen(page), menu), 0, "the highlight went back up");

  // The mirror is in the page for screen readers, and shown on request.
  const box = () => page.evaluate(() => document.getElementById("text").getBoundingClientRect().height);
  assert.ok((await box()) <= 1, "visually hidden at first");
  await page.click("#show-text");
  assert.ok((await box()) > 100, "shown by the button");
  assert.equal(await page.getAttribute("#show-text", "aria-pressed"), "true");
  assert.deepEqual(await focusState(page), { hint: false, onScreen: true }, "the focus goes back to the screen");
  const selected = await page.evaluate(() => {
    const range = document.createRange();
    range.selectNodeContents(document.getElementById("text"));
    getSelection().removeAllRanges();
    getSelection().addRange(range);
    return getSelection().toString();
  });
  assert.match(selected, /BENCHLAB PLUS ELECTRONICS COURSE[^]*OHM'S LAW AND POWER/, "the text can be selected");

  await page.click("#fullscreen");
  await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: Patience });
  assert.deepEqual(await focusState(page), { hint: false, onScreen: true });
  await page.click("#fullscreen");
  await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: Patience });
  assert.deepEqual(errors, []);
  await context.close();
});

test("the text mirror is a polite live region that changes only the rows that changed", async () => {
  const { page, context, errors } = await openSite(served + "index.html");
  assert.equal(await page.getAttribute("#text", "aria-live"), "polite");
  const dir = courseDirectory(scratch);
  assert.equal(headless("VLABMENU", { dir, keys: ["Enter"] }).started, "VLABB001");
  await press(page, ["Enter"]);  // the first row: Ohm's law
  await arrivedAt(page, "VLABB001");
  const before = headless("VLABB001", { dir });
  await assertShows(page, before, "the lesson");

  await page.evaluate(() => {
    window.changedRows = new Set();
    const rows = [...document.getElementById("text").children];
    new MutationObserver((records) => {
      for (const record of records) {
        const row = record.target.nodeType === Node.TEXT_NODE ? record.target.parentNode : record.target;
        window.changedRows.add(rows.indexOf(row));
      }
    }).observe(document.getElementById("text"), { childList: true, subtree: true, characterData: true });
  });
  await press(page, ["+"]);
  const afterKey = headless("VLABB001", { dir, keys: ["+"] });
  await assertShows(page, afterKey, "after the key");
  const expected = [];
  const [was, now] = [before.text.split("\n"), afterKey.text.split("\n")];
  for (let i = 0; i < 25; ++i) if (was[i] !== now[i]) expected.push(i);
  assert.ok(expected.length > 0 && expected.length < 25, `the key changes some rows: ${expected}`);
  assert.deepEqual(await page.evaluate(() => [...window.changedRows].sort((a, b) => a - b)), expected);
  assert.equal((await mirrorText(page)).split("\n").length, 26, "25 rows");
  assert.deepEqual(errors, []);
  await context.close();
});
