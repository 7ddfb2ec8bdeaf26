// The self-tests' results in the browser (build-web/site) in headless
// Chromium: answers kept in the page's storage across a reload, the Results
// view's table and its download compared with what vlab-run keeps for the
// same keys and seed, a damaged last line, clearing with and without
// confirmation, the view from the keyboard and in the accessibility audit,
// a storage that refuses, and the vlab-result and vlab-handover events.
//
// Needs build-web/site and the native build's vlab-run (build/course/vlab-run
// or VLAB_RUN). Chromium: /usr/bin/chromium or CHROMIUM.
// Run: node --test tests/web/results.test.mjs (scripts/test.sh does).
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { Patience,
  Site, VlabRun, browserSession, courseDirectory, differingPixels, focused, headless, mirrorText,
  openPage as openServedPage, seriousFindings, settled, shownScreen, storedHandOver,
} from "./screens.mjs";

const Heading = "date,time,program,topic_line,topic,question,answer,right,shown\r\n";
const Bands = "RESISTOR VALUES & COLOUR BANDS";
const Seed = 7;

let served, scratch;
const session = browserSession({
  needs: [["the site", join(Site, "index.html")], ["vlab-run", VlabRun]], scratchPrefix: "vlab-results-test-",
  serve: Site,
  ready: ({ url, scratch: dir }) => { served = url; scratch = dir; },
});

// Run in a page before its scripts: every vlab-result and vlab-handover
// event of the page is kept in its window.told, in order.
function keepTold() {
  window.told = [];
  for (const name of ["vlab-result", "vlab-handover"])
    window.addEventListener(name, (event) => window.told.push({ name, detail: event.detail }));
}

// A fresh browser whose storage holds `files` (name: text, the bytes of a
// file as character codes), at `address`, settled on its first screen, its
// events kept (keepTold); `beforeStart` runs in the page after keepTold.
function openPage(address, files = {}, { beforeStart } = {}) {
  const initScripts = beforeStart ? [keepTold, beforeStart] : [keepTold];
  return openServedPage(session, address, { storage: files, contextOptions: { acceptDownloads: true }, initScripts });
}

// Types a vlab-run key script's tokens on the page: "type:TEXT" types TEXT
// (characters the test keyboard has not, such as "µ", as keydown events on
// the screen), any other token is a key.
async function typeScript(page, keys) {
  for (const key of keys) {
    if (!key.startsWith("type:")) {
      await page.keyboard.press(key);
      continue;
    }
    for (const character of key.slice(5)) {
      if (character.charCodeAt(0) < 128) await page.keyboard.type(character);
      else await page.evaluate((typed) => document.getElementById("screen").dispatchEvent(
        new KeyboardEvent("keydown", { key: typed, bubbles: true, cancelable: true })), character);
    }
  }
  await settled(page);
}

// A course directory of the data files, opening topic line `topicLine`,
// with RESULTS.CSV holding `results` (latin1: the bytes as character codes)
// when given.
function courseWith(topicLine, results) {
  const dir = courseDirectory(scratch);
  writeFileSync(join(dir, "VLABPATH.TXT"), topicLine + "\n");
  if (results !== undefined) writeFileSync(join(dir, "RESULTS.CSV"), Buffer.from(results, "latin1"));
  return dir;
}

const keptFile = (dir) => readFileSync(join(dir, "RESULTS.CSV")).toString("latin1");
const resultsTable = (dir) => execFileSync(VlabRun, ["--results", "--dir", dir], { encoding: "utf8" });
const stored = (page) => page.evaluate(() => localStorage.getItem("RESULTS.CSV"));

// Lines with their date and time (a record's first two fields) as DATE,TIME,
// and a table with its dates as DATE: what two runs at different moments share.
const undated = (text) => text.replace(/^\d{4}-\d\d-\d\d,\d\d:\d\d:\d\d,/gm, "DATE,TIME,");
const undatedTable = (text) => text.replace(/\d{4}-\d\d-\d\d$/gm, "DATE");

// The fields of one CSV line (its line end dropped), quotes undone.
function csvFields(line) {
  const fields = [];
  const field = /("(?:[^"]|"")*"|[^,]*)(,|$)/y;
  for (let found; (found = field.exec(line)) && fields.length < 9;) {
    const text = found[1];
    fields.push(text.startsWith('"') ? text.slice(1, -1).replaceAll('""', '"') : text);
  }
  return fields;
}

// What a vlab-result event carries for a line of the file (UTF-8 bytes as
// character codes).
function detailOf(line) {
  const names = ["date", "time", "program", "topicLine", "topic", "question", "answer", "right", "shown"];
  const fields = csvFields(Buffer.from(line, "latin1").toString("utf8"));
  return Object.fromEntries(names.map((name, i) => [name, fields[i]]));
}

const recordLines = (text) => text.split("\r\n").slice(1, -1);  // the heading and the final empty piece aside

async function openResults(page) {
  await page.click("#results");
  await page.waitForFunction(() => document.getElementById("results-view").open);
}

const viewTable = (page) => page.textContent("#results-table");

// The file the view's "Download RESULTS.CSV" gives, as latin1 text (the
// bytes as character codes), and its suggested name.
async function downloaded(page) {
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#results-download")]);
  return { name: download.suggestedFilename(), text: readFileSync(await download.path()).toString("latin1") };
}

test("answers are kept across a reload, and the Results view shows vlab-run's table and downloads its file", async () => {
  // A wrong answer with a comma, a double quote and a micro sign, Enter
  // alone to show the answer; after a reload (the same question) the
  // right one.
  const wrong = ["s", 'type:4µ,"x"', "Enter", "Enter"];
  const dir = courseWith("1");
  const first = headless("VLABA001", { dir, seed: Seed, keys: ["S", ...wrong.slice(1)] });
  const right = /ANSWER = *(\S+)/.exec(first.text)[1];
  headless("VLABA001", { dir, seed: Seed, keys: ["S", "type:" + right, "Enter"] });
  const expected = keptFile(dir);
  assert.equal(recordLines(expected).length, 3);

  const { page, context, errors } = await openPage(`${served}VLABA001.html?seed=${Seed}`, { "VLABPATH.TXT": "1\n" });
  await typeScript(page, wrong);
  assert.match(await mirrorText(page), new RegExp(`ANSWER = *${right}`));
  const firstLines = recordLines(await stored(page));
  assert.deepEqual(await page.evaluate(() => window.told),
                   firstLines.map((line) => ({ name: "vlab-result", detail: detailOf(line) })), "one event an answer");
  const { date, time, ...fields } = detailOf(firstLines[0]);
  assert.match(`${date} ${time}`, /^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$/);
  assert.deepEqual(fields, { program: "VLABA001", topicLine: "1", topic: Bands, question: "value from bands",
                             answer: '4µ,"x"', right: "0", shown: "0" });
  await page.reload();
  await settled(page);
  await typeScript(page, ["s", "type:" + right, "Enter"]);
  assert.equal((await page.evaluate(() => window.told))[0].detail.right, "1");

  await page.reload();
  await settled(page);
  await openResults(page);
  assert.equal(undatedTable(await viewTable(page)), undatedTable(resultsTable(dir)));
  assert.match(await viewTable(page), new RegExp(`^VLABA001 ${Bands} +2 +1 +1 `, "m"));
  const file = await downloaded(page);
  assert.equal(file.name, "RESULTS.CSV");
  assert.equal(undated(file.text), undated(expected), "the desktop file's lines, byte for byte");
  assert.ok(file.text.startsWith(Heading));
  assert.equal(file.text, await stored(page));
  assert.match(await page.textContent("#results-status"), /3 answers/);
  assert.deepEqual(errors, []);
  await context.close();
});

test("a last line cut short is skipped, and the next answer starts a line of its own, as on the desktop", async () => {
  const dir = courseWith("1");
  headless("VLABA001", { dir, seed: Seed, keys: ["S", "type:5", "Enter"] });
  const damaged = keptFile(dir) + "2025-03-14,10:23:05,VLABA001,1,RESIS";
  writeFileSync(join(dir, "RESULTS.CSV"), Buffer.from(damaged, "latin1"));
  const { page, context, errors } = await openPage(`${served}VLABA001.html?seed=${Seed}`,
                                                   { "VLABPATH.TXT": "1\n", "RESULTS.CSV": damaged });
  await openResults(page);
  assert.equal(undatedTable(await viewTable(page)), undatedTable(resultsTable(dir)));
  await page.keyboard.press("Escape");
  await typeScript(page, ["s", "type:7", "Enter"]);
  headless("VLABA001", { dir, seed: Seed, keys: ["S", "type:7", "Enter"] });
  const expected = keptFile(dir);
  assert.match(expected, /RESIS\r\n\d{4}/);
  assert.equal(undated(await stored(page)), undated(expected));
  await openResults(page);
  assert.equal(undatedTable(await viewTable(page)), undatedTable(resultsTable(dir)));
  assert.match(await viewTable(page), new RegExp(`^VLABA001 ${Bands} +2 +0 +0 `, "m"));
  assert.deepEqual(errors, []);
  await context.close();
});

test('"Clear results" asks first: declined, the results stay; accepted, they are gone', async () => {
  const dir = courseWith("1");
  headless("VLABA001", { dir, seed: Seed, keys: ["S", "type:5", "Enter", "Enter"] });
  const { page, context, errors } = await openPage(served + "index.html", { "RESULTS.CSV": keptFile(dir) });
  const asked = [];
  let reply = "dismiss";
  page.on("dialog", async (dialog) => {
    asked.push(`${dialog.type()}: ${dialog.message()}`);
    await dialog[reply]();
  });
  await openResults(page);
  const table = await viewTable(page);
  assert.equal(table, resultsTable(dir));
  await page.click("#results-clear");
  assert.deepEqual(asked, ["confirm: Clear the results kept in this browser (2 answers)? They cannot be brought back."]);
  assert.equal(await stored(page), keptFile(dir), "declined: kept");
  assert.equal(await viewTable(page), table);
  assert.equal(await page.textContent("#results-status"), "Nothing was cleared.");

  reply = "accept";
  await page.click("#results-clear");
  assert.equal(asked.length, 2);
  assert.equal(await stored(page), null, "accepted: gone");
  assert.equal(await viewTable(page), resultsTable(courseWith("1")), "the table of no results");
  assert.match(await viewTable(page), /NO SELF-TEST ANSWERS KEPT YET/);
  assert.equal(await page.textContent("#results-status"), "The results are cleared.");
  // Nothing kept: nothing to ask; the download is the heading alone.
  await page.click("#results-clear");
  assert.equal(asked.length, 2);
  assert.match(await page.textContent("#results-status"), /nothing to clear/);
  assert.equal((await downloaded(page)).text, Heading);

  // The main menu's RESULTS screen reads the same storage.
  await page.keyboard.press("Escape");
  await page.keyboard.press("r");
  await settled(page);
  assert.match(await mirrorText(page), /NO SELF-TEST ANSWERS KEPT YET/);
  assert.deepEqual(errors, []);
  await context.close();
});

const viewOpen = (page) => page.evaluate(() => document.getElementById("results-view").open);

test("the keyboard opens the Results view after Full screen, the view keeps the program's keys, and closing gives the keyboard back to the screen", async () => {
  const dir = courseWith("1");
  headless("VLABA001", { dir, seed: Seed, keys: ["S", "type:5", "Enter"] });
  const { page, context, errors } = await openPage(served + "index.html", { "RESULTS.CSV": keptFile(dir) });
  const menu = await shownScreen(page);
  for (const id of ["show-text", "fullscreen", "results"]) {
    await page.keyboard.press("Tab");
    assert.equal(await focused(page), id);
  }
  await page.keyboard.press("Enter");
  assert.ok(await viewOpen(page));
  assert.equal(await focused(page), "results-table");
  assert.match(await viewTable(page), /^VLABA001 /m);
  assert.deepEqual(await seriousFindings(page), [], "the view open");
  // Keys typed in the view do not reach the program, nor do they with the
  // focus on nothing in particular while it is open.
  await page.keyboard.press("ArrowDown");
  await page.evaluate(() => document.activeElement.blur());
  await page.keyboard.press("r");
  await settled(page);
  assert.equal(differingPixels(await shownScreen(page), menu), 0);
  await page.focus("#results-table");
  for (const id of ["results-download", "results-clear", "results-close"]) {
    await page.keyboard.press("Tab");
    assert.equal(await focused(page), id);
  }
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => document.activeElement.id === "screen");
  assert.equal(await viewOpen(page), false);

  // Esc closes it; so does F6, which reaches the buttons as ever.
  for (const close of ["Escape", "F6"]) {
    await page.keyboard.press("F6");
    assert.equal(await focused(page), "show-text");
    await page.keyboard.press("Tab");
    await page.keyboard.press("Tab");
    await page.keyboard.press("Space");
    assert.ok(await viewOpen(page), close);
    await page.keyboard.press(close);
    await page.waitForFunction(() => document.activeElement.id === "screen");
    assert.equal(await viewOpen(page), false, close);
  }
  // The keys reach the program again.
  await page.keyboard.press("ArrowDown");
  await settled(page);
  assert.ok(differingPixels(await shownScreen(page), menu) > 0);
  assert.deepEqual(errors, []);
  await context.close();
});

test("where the storage refuses the results, the lesson says so and goes on, and the answer is still told", async () => {
  const refuse = () => {
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (name, value) {
      if (name === "RESULTS.CSV") throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
      return setItem.call(this, name, value);
    };
  };
  const { page, context, errors } = await openPage(`${served}VLABA001.html?seed=${Seed}`, { "VLABPATH.TXT": "1\n" },
                                                   { beforeStart: refuse });
  await typeScript(page, ["s", "type:5", "Enter"]);
  const rows = (await mirrorText(page)).split("\n");
  assert.equal(rows[24].trim(), "RESULTS ARE NOT BEING KEPT: RESULTS.CSV CANNOT BE WRITTEN");
  assert.match(rows.join("\n"), /TRY AGAIN/);
  const told = await page.evaluate(() => window.told);
  assert.deepEqual(told.map((event) => [event.name, event.detail.answer, event.detail.right]), [["vlab-result", "5", "0"]]);
  assert.equal(await stored(page), null);
  await openResults(page);
  assert.match(await viewTable(page), /NO SELF-TEST ANSWERS KEPT YET/);
  assert.deepEqual(errors, []);
  await context.close();
});

test("each hand-over file written is told with its text: a link's and the main menu's", async () => {
  const link = await openPage(served + "VLABB001.html?topic=2", { "VLABPATH.TXT": "0\n" });
  assert.deepEqual(await link.page.evaluate(() => window.told),
                   [{ name: "vlab-handover", detail: { text: "1\nVLABB001\n" } }]);
  await link.context.close();

  // The menu writes the file and goes to the lesson's page at once: its
  // event is passed on as it happens.
  const menu = await openPage(served + "index.html");
  const handed = [];
  await menu.page.exposeFunction("handedOver", (text) => handed.push(text));
  await menu.page.evaluate(() => window.addEventListener("vlab-handover", (event) => handedOver(event.detail.text)));
  await menu.page.keyboard.press("ArrowDown");
  await menu.page.keyboard.press("Enter");
  await menu.page.waitForURL(/\/VLABB001\.html$/, { timeout: Patience });
  await settled(menu.page);
  const kept = await storedHandOver(menu.page);
  assert.match(kept, /^1\r?\nVLABB001/);
  assert.deepEqual(handed, [kept]);
  assert.deepEqual([...link.errors, ...menu.errors], []);
  await menu.context.close();
});
