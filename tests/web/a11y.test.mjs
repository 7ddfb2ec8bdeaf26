// The site (build-web/site) for every student, in headless Chromium: the
// text mirror read without drawings and with the highlight marked, its
// announcements paced in moving topics, the keyboard reaching the page's
// buttons, an accessibility audit (axe-core), the pages' titles, and links
// to a topic (NAME.html?topic=K, index.html?lesson=NAME).
//
// Needs build-web/site and the native build's vlab-run (build/course/vlab-run
// or VLAB_RUN). Chromium: /usr/bin/chromium or CHROMIUM.
// Run: node --test tests/web/a11y.test.mjs (scripts/test.sh does).
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { Patience,
  Site, VlabRun, assertShows, browserSession, courseDirectory, differingPixels, focused, handOverStorage, headless,
  mirrorSettled, mirrorText, openPage, press, seriousFindings, settled, shownScreen, storedHandOver,
} from "./screens.mjs";

const FromDisk = pathToFileURL(Site).href + "/";

let served, scratch;
const session = browserSession({
  needs: [["the site", join(Site, "index.html")], ["vlab-run", VlabRun]], scratchPrefix: "vlab-a11y-test-", serve: Site,
  ready: ({ url, scratch: dir }) => { served = url; scratch = dir; },
});

// A fresh browser at `address`, settled on its first screen; `handOver`:
// the served site's VLABPATH.TXT to begin with (none when undefined).
const openSite = (address, handOver) => openPage(session, address, { storage: handOverStorage(handOver) });

// The mirror's highlighted rows: each one's marked characters, and whether
// its shown text starts with the marker.
async function markedRows(page) {
  await mirrorSettled(page);
  return page.evaluate(() => [...document.querySelectorAll("#text > div")].flatMap((row, i) =>
    row.getAttribute("aria-current") === "true"
      ? [{ row: i + 1, marked: row.querySelector("mark").textContent.trim(), shown: row.textContent.slice(0, 2) }]
      : []));
}

// Records each change of the mirror (one batch of DOM mutations, which a
// screen reader hears as one announcement): when, and the rows it changed.
function watchAnnouncements(page) {
  return page.evaluate(() => {
    const mirror = document.getElementById("text");
    window.announcements = [];
    new MutationObserver((records) => {
      const rows = new Set();
      for (const record of records) {
        let node = record.target;
        while (node && node.parentNode !== mirror) node = node.parentNode;
        if (node) rows.add(node.textContent.trim());
      }
      window.announcements.push({ at: performance.now(), rows: [...rows] });
    }).observe(mirror, { childList: true, subtree: true, characterData: true, attributes: true });
  });
}

const announcements = (page) => page.evaluate(() => window.announcements);

test("the mirror of the main menu and of lessons reads as the headless runs with drawings as blanks", async () => {
  const runs = [
    ["VLABMENU", undefined, []],
    ["VLABB001", "0", []],
    ["VLABA001", "2", []],
    // The comparator: a trace that stands still.
    ["VLABG001", "0", ["Down", "Down", "Down", "Enter"]],
  ];
  for (const [program, topicLine, keys] of runs) {
    const what = `${program} at topic line ${topicLine}`;
    const { page, context, errors } = await openSite(`${served}${program}.html?seed=3`,
                                                     topicLine === undefined ? undefined : topicLine + "\n");
    await press(page, keys.map((key) => (key === "Down" ? "ArrowDown" : key)));
    const run = headless(program, topicLine === undefined ? { dir: courseDirectory(scratch), seed: 3, keys }
                                                          : { topicLine, seed: 3, keys });
    assert.match(run.text, /\uFFFD/, `${what}: the screen holds drawings`);
    await assertShows(page, run, what);
    assert.doesNotMatch(await mirrorText(page), /\uFFFD/, what);
    // A row of nothing but drawing is not read out.
    const hidden = await page.evaluate(() => [...document.querySelectorAll("#text > div")].map((row, i) =>
      row.getAttribute("aria-hidden") === "true" ? i + 1 : 0).filter((row) => row));
    const drawingOnly = run.text.split("\n").slice(0, 25).flatMap((row, i) =>
      /[^\s\uFFFD\u2500-\u259f]/.test(row) ? [] : [i + 1]);
    assert.deepEqual(hidden, drawingOnly, `${what}: the rows hidden from screen readers`);
    assert.deepEqual(errors, [], what);
    await context.close();
  }
});

test("moving the highlight in the main menu and in a lesson moves the mark, and the change is announced", async () => {
  const { page, context, errors } = await openSite(served + "index.html");
  assert.deepEqual(await markedRows(page), [{ row: 5, marked: "OHM'S LAW AND POWER", shown: "> " }]);
  await watchAnnouncements(page);
  await press(page, ["ArrowDown"]);
  assert.deepEqual(await markedRows(page), [{ row: 6, marked: "FREQUENCY AND WAVEFORMS", shown: "> " }]);
  await press(page, ["ArrowRight"]);
  assert.deepEqual(await markedRows(page), [{ row: 6, marked: "EIGHT-BIT LOGIC OPERATIONS", shown: "> " }]);
  const heard = (await announcements(page)).flatMap((announcement) => announcement.rows);
  assert.ok(heard.some((row) => /^> +FREQUENCY AND WAVEFORMS/.test(row)), `announced: ${heard}`);
  assert.ok(heard.some((row) => /EIGHT-BIT LOGIC OPERATIONS/.test(row)), `announced: ${heard}`);
  await context.close();

  // The Ohm's-law lesson: the formula the arrow keys select, and the
  // quantity it works out.
  const lesson = await openSite(served + "VLABB001.html", "0\n");
  const formula = async () => (await markedRows(lesson.page)).filter((row) => row.row >= 17).map((row) => row.marked);
  assert.deepEqual(await formula(), ["V = I x R"]);
  await press(lesson.page, ["ArrowDown"]);
  assert.deepEqual(await formula(), ["I = V / R"]);
  assert.deepEqual([...errors, ...lesson.errors], []);
  await lesson.context.close();
});

// Ten seconds of a moving topic: no two changes of the mirror less than a
// second apart, while the screen keeps changing. (Each change is seen in
// the observer once the task that made it ends: a few ms of leeway.)
async function assertPacedOverTenSeconds(page, what) {
  await watchAnnouncements(page);
  const presents = await page.evaluate(() => vlabPage.presents);
  await page.waitForTimeout(10000);
  assert.ok((await page.evaluate(() => vlabPage.presents)) - presents > 20, `${what}: the screen kept moving`);
  const heard = await announcements(page);
  const gaps = heard.slice(1).map((announcement, i) => announcement.at - heard[i].at);
  assert.ok(heard.length <= 11, `${what}: ${heard.length} announcements in 10 s`);
  assert.ok(gaps.every((gap) => gap >= 950), `${what}: announcements ${gaps.map(Math.round)} ms apart`);
  return heard;
}

test("moving topics announce at most once a second, and a row that keeps changing is summarised", async () => {
  // The op-amp mixer: its traces run on for ever.
  const opAmp = await openSite(served + "VLABG001.html");
  await press(opAmp.page, ["ArrowDown", "Enter"]);
  await assertPacedOverTenSeconds(opAmp.page, "the op-amp mixer");
  await opAmp.context.close();

  // Current flow: an arrow runs round the circuit, over its labels; the
  // message above it is said.
  const flow = await openSite(served + "VLABB001.html", "0\n");
  await flow.page.keyboard.press("c");
  const heard = await assertPacedOverTenSeconds(flow.page, "the current flow");
  assert.ok(heard.some((announcement) => announcement.rows.some((row) => /CURRENT FLOWS FROM \+VE TO -VE/.test(row))),
            "the message is announced");
  await flow.context.close();

  // Multiplexed digits: their row reads "(changing)" and is said once; the
  // rest of the screen as ever.
  const multiplex = await openSite(served + "VLABH001.html");
  await press(multiplex.page, ["ArrowDown", "ArrowDown", "Enter"]);
  const shown = await assertPacedOverTenSeconds(multiplex.page, "multiplexing");
  const rows = await multiplex.page.evaluate(() => [...document.querySelectorAll("#text > div")].map((row) => row.textContent));
  assert.ok(rows.includes("(changing)"), "the digits' row is summarised");
  assert.ok(rows.some((row) => /7-SEGMENT LED DISPLAY - MULTIPLEX/.test(row)), "the title is read");
  assert.ok(shown.filter((announcement) => announcement.rows.includes("(changing)")).length <= 1);
  assert.deepEqual([...opAmp.errors, ...flow.errors, ...multiplex.errors], []);
  await multiplex.context.close();
});

test("Tab and F6 take the keyboard from the screen to the page's buttons, which work from the keyboard alone", async () => {
  const { page, context, errors } = await openSite(served + "index.html");
  const menu = await shownScreen(page);
  assert.equal(await focused(page), "screen");
  await page.keyboard.press("Tab");
  assert.equal(await focused(page), "show-text");
  await page.keyboard.press("Tab");
  assert.equal(await focused(page), "fullscreen");
  await page.keyboard.press("Shift+Tab");
  await page.keyboard.press("Shift+Tab");
  assert.equal(await focused(page), "screen");
  await page.keyboard.press("F6");
  assert.equal(await focused(page), "show-text");
  await page.keyboard.press("F6");
  assert.equal(await focused(page), "screen");
  await settled(page);
  assert.equal(differingPixels(await shownScreen(page), menu), 0, "Tab and F6 are not the program's keys");

  // "Show text" from the keyboard: shown, and the keys go to the screen again.
  await page.keyboard.press("Tab");
  await page.keyboard.press("Enter");
  assert.equal(await page.getAttribute("#show-text", "aria-pressed"), "true");
  assert.ok(await page.evaluate(() => document.getElementById("text").getBoundingClientRect().height > 100));
  assert.equal(await focused(page), "screen");
  await press(page, ["ArrowDown"]);
  assert.ok(differingPixels(await shownScreen(page), menu) > 0, "keys reach the program");
  // Shown, the text scrolls: Tab reaches it after the buttons.
  await page.keyboard.press("Tab");
  await page.keyboard.press("Tab");
  await page.keyboard.press("Tab");
  assert.equal(await focused(page), "results");
  await page.keyboard.press("Tab");
  assert.equal(await focused(page), "text");

  // "Full screen" with Space, and out again.
  await page.keyboard.press("Shift+Tab");
  await page.keyboard.press("Shift+Tab");
  assert.equal(await focused(page), "fullscreen");
  await page.keyboard.press("Space");
  await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: Patience });
  assert.equal(await focused(page), "screen");
  await page.keyboard.press("Tab");
  await page.keyboard.press("Tab");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: Patience });
  assert.deepEqual(errors, []);
  await context.close();
});

test("the accessibility audit finds nothing serious or critical on the main menu and a lesson", async () => {
  for (const [program, handOver] of [["index", undefined], ["VLABB001", "0\n"]]) {
    const { page, context, errors } = await openSite(`${served}${program}.html`, handOver);
    await mirrorSettled(page);
    assert.deepEqual(await seriousFindings(page), [], `${program}, text hidden`);
    await page.click("#show-text");
    assert.deepEqual(await seriousFindings(page), [], `${program}, text shown`);
    // Keyboard focus off the screen shows the hint.
    await page.focus("#fullscreen");
    await page.waitForFunction(() => !document.getElementById("hint").hidden);
    assert.deepEqual(await seriousFindings(page), [], `${program}, the hint shown`);
    assert.deepEqual(errors, [], program);
    await context.close();
  }
});

test("each page's title names its program's subject", async () => {
  const titles = Object.fromEntries(readdirSync(Site).filter((name) => name.endsWith(".html")).map((name) =>
    [name, /<title>([^<]*)<\/title>/.exec(readFileSync(join(Site, name), "utf8"))[1]]));
  assert.equal(titles["VLABB001.html"], "Ohm's law and power - VLABB001");
  assert.equal(titles["index.html"], titles["VLABMENU.html"]);
  for (const [name, title] of Object.entries(titles)) {
    const program = name === "index.html" ? "VLABMENU" : name.replace(".html", "");
    assert.match(title, new RegExp(`^[A-Z].*[a-z].* - ${program}$`), name);
  }
  const { page, context } = await openSite(served + "VLABB001.html", "0\n");
  assert.equal(await page.title(), "Ohm's law and power - VLABB001");
  await context.close();
});

test("NAME.html?topic=K opens the lesson at its topic K (topic line K - 1), with ?seed= alongside, from a server and from disk", async () => {
  for (const base of [served, FromDisk]) {
    const where = base === served ? "from a server" : "from disk";
    const dir = courseDirectory(scratch);
    const { page, context, errors } = await openSite(base + "VLABB001.html?topic=2&seed=5", "2\nVLABB001\n");
    const lesson = headless("VLABB001", { dir, topicLine: "1", seed: 5 });
    assert.match(lesson.text, /FREQUENCY/);
    await assertShows(page, lesson, `${where}: the waveform topic`);
    assert.equal(await storedHandOver(page), "1\nVLABB001\n", where);
    // "M": the menu highlights the linked topic; the seed goes on, the link does not.
    await page.keyboard.press("m");
    await page.waitForURL((url) => url.pathname.endsWith("/VLABMENU.html") && url.search === "?seed=5", { timeout: Patience });
    await settled(page);
    assert.deepEqual((await markedRows(page)).map((row) => row.marked), ["FREQUENCY AND WAVEFORMS"], where);
    assert.deepEqual(errors, [], where);
    await context.close();
  }
  // Topic 3 (line 2) and one that names no topic, as the lesson reads them.
  const sine = await openSite(served + "VLABB001.html?topic=3");
  assert.match(await mirrorText(sine.page), /SINE WAVE VALUE RELATIONSHIPS/);
  await sine.context.close();
  const none = headless("VLABB001", { dir: courseDirectory(scratch), topicLine: "3" });
  assert.equal(none.started, "VLABMENU");
  const beyond = await openSite(served + "VLABB001.html?topic=4");
  await beyond.page.waitForURL(/\/VLABMENU\.html$/, { timeout: Patience });
  await settled(beyond.page);
  assert.equal(await storedHandOver(beyond.page), "3\nVLABB001\n");
  await beyond.context.close();
});

test("index.html?lesson=NAME opens the main menu on that lesson, or on its topic with &topic=K", async () => {
  const cases = [
    ["?lesson=VLABA001", "RESISTOR COLOUR CODES"],
    ["?lesson=vlaba001&topic=3", "RESISTORS IN SERIES & PARALLEL"],
    ["?lesson=VLABG001&seed=3", "OP.AMP AMPLIFIERS & COMPARATORS"],
    ["?lesson=VLABZ001", "OHM'S LAW AND POWER"],  // no such lesson: the menu as ever
  ];
  for (const [query, marked] of cases) {
    const { page, context, errors } = await openSite(served + "index.html" + query);
    assert.deepEqual((await markedRows(page)).map((row) => row.marked), [marked], query);
    assert.deepEqual(errors, [], query);
    if (query.includes("seed")) {
      await page.keyboard.press("Enter");
      await page.waitForURL((url) => url.pathname.endsWith("/VLABG001.html") && url.search === "?seed=3",
                            { timeout: Patience });
    }
    await context.close();
  }
});
