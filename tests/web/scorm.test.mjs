// The learning-platform package (build-web/vlab-course-scorm.zip,
// scripts/package-scorm.sh) against a real SCORM 1.2 run-time: the
// manifest checked against the content-packaging rules and the schema files
// it ships; the package's launch page in a frame of a stand-in for a
// platform's player (scorm-host.html), with scorm-again as the API in the
// parent window, in headless Chromium: what the run-time holds after the
// course's answers (interactions, score, status, suspend data), across the
// course's pages, after the course ends or is closed, and on a second
// launch; and the course outside a platform.
//
// Needs build-web/vlab-course-scorm.zip, build-web/site, the native build's
// vlab-run (build/course/vlab-run or VLAB_RUN), unzip and xmllint.
// Chromium: /usr/bin/chromium or CHROMIUM.
// Run: node --test tests/web/scorm.test.mjs (scripts/test.sh does).
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { copyFileSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import { join, relative, sep } from "node:path";
import { pathToFileURL } from "node:url";
import { Patience, Root, Site, VlabRun, assertShows, browserSession, courseDirectory, handOverStorage, headless, mirrorSettled,
  mirrorText, newPage, settled, storedHandOver } from "./screens.mjs";

const Package = join(Root, "build-web", "vlab-course-scorm.zip");
const RunTime = join(Root, "tests", "web", "node_modules", "scorm-again", "dist", "scorm12.min.js");
const Host = join(Root, "tests", "web", "scorm-host.html");
const Schemas = ["imscp_rootv1p1p2.xsd", "imsmd_rootv1p2p1.xsd", "adlcp_rootv1p2.xsd", "ims_xml.xsd"];

let served, otherOrigin, browser, scratch, unpacked;

// The stand-in platform served: the package unpacked in pkg/ beside the
// player and the run-time.
function platform(dir) {
  const root = join(dir, "platform");
  unpacked = join(root, "pkg");
  mkdirSync(unpacked, { recursive: true });
  execFileSync("unzip", ["-q", Package, "-d", unpacked]);
  copyFileSync(Host, join(root, "host.html"));
  copyFileSync(RunTime, join(root, "scorm12.min.js"));
  return root;
}

browserSession({
  needs: [["the package", Package], ["the site", join(Site, "index.html")], ["vlab-run", VlabRun],
          ["scorm-again", RunTime]],
  scratchPrefix: "vlab-scorm-test-", serve: platform,
  ready: (session) => {
    ({ url: served, browser, scratch } = session);
    otherOrigin = served.replace("127.0.0.1", "localhost");
  },
});

// ---- The package ---------------------------------------------------------------

// Every file of the site, by its path from the site's root.
function siteFiles() {
  return readdirSync(Site, { recursive: true, withFileTypes: true }).filter((entry) => entry.isFile())
    .map((entry) => relative(Site, join(entry.parentPath ?? entry.path, entry.name)).split(sep).join("/"));
}

test("the package: imsmanifest.xml at the root, valid against the schema files it ships; one organisation whose one item launches the main menu's page; every listed file in the zip and every file of the site listed", async () => {
  const entries = execFileSync("unzip", ["-Z1", Package], { encoding: "utf8" }).split("\n").filter(Boolean);
  for (const name of ["imsmanifest.xml", ...Schemas]) assert.ok(entries.includes(name), `${name} at the zip's root`);

  // The manifest against the three namespaces' schemas, as shipped.
  const all = join(unpacked, "all-schemas.xsd");
  writeFileSync(all, `<?xml version="1.0" encoding="UTF-8"?>
<xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <xsd:import namespace="http://www.imsproject.org/xsd/imscp_rootv1p1p2" schemaLocation="imscp_rootv1p1p2.xsd"/>
  <xsd:import namespace="http://www.adlnet.org/xsd/adlcp_rootv1p2" schemaLocation="adlcp_rootv1p2.xsd"/>
  <xsd:import namespace="http://www.imsglobal.org/xsd/imsmd_rootv1p2p1" schemaLocation="imsmd_rootv1p2p1.xsd"/>
</xsd:schema>
`);
  const lint = spawnSync("xmllint", ["--noout", "--schema", all, join(unpacked, "imsmanifest.xml")], { encoding: "utf8" });
  assert.equal(lint.status, 0, `xmllint: ${lint.stderr}`);
  assert.match(lint.stderr, /imsmanifest\.xml validates/);

  const xml = execFileSync("unzip", ["-p", Package, "imsmanifest.xml"], { encoding: "utf8" });
  const page = await browser.newPage();
  const manifest = await page.evaluate((text) => {
    const doc = new DOMParser().parseFromString(text, "application/xml");
    const parseError = doc.getElementsByTagName("parsererror").length > 0;
    const cp = "http://www.imsproject.org/xsd/imscp_rootv1p1p2", adlcp = "http://www.adlnet.org/xsd/adlcp_rootv1p2";
    const all = (name, within = doc) => [...within.getElementsByTagNameNS(cp, name)];
    const textOf = (name) => all(name).map((e) => e.textContent.trim());
    const organizations = all("organizations")[0];
    const organization = all("organization");
    const items = all("item");
    const resources = all("resource").map((r) => ({
      identifier: r.getAttribute("identifier"), type: r.getAttribute("type"),
      scormType: r.getAttributeNS(adlcp, "scormtype"), href: r.getAttribute("href"),
      files: all("file", r).map((f) => f.getAttribute("href")),
    }));
    return {
      parseError, root: doc.documentElement.localName, schema: textOf("schema"), schemaVersion: textOf("schemaversion"),
      defaultOrganization: organizations && organizations.getAttribute("default"),
      organizations: organization.map((o) => o.getAttribute("identifier")),
      items: items.map((i) => ({ ref: i.getAttribute("identifierref"), children: all("item", i).length })),
      resources,
    };
  }, xml);
  await page.close();

  assert.equal(manifest.parseError, false, "well-formed");
  assert.equal(manifest.root, "manifest");
  assert.deepEqual(manifest.schema, ["ADL SCORM"]);
  assert.deepEqual(manifest.schemaVersion, ["1.2"]);
  assert.equal(manifest.organizations.length, 1, "one organisation");
  assert.equal(manifest.defaultOrganization, manifest.organizations[0]);
  assert.equal(manifest.items.length, 1, "one item");
  assert.equal(manifest.resources.length, 1, "one resource");
  const [resource] = manifest.resources;
  assert.equal(manifest.items[0].ref, resource.identifier, "the item launches the resource");
  assert.deepEqual([resource.type, resource.scormType, resource.href], ["webcontent", "sco", "index.html"]);
  assert.ok(resource.files.includes(resource.href), "the launch file is listed");
  for (const file of resource.files) assert.ok(entries.includes(file), `listed ${file} is in the zip`);
  for (const file of siteFiles()) assert.ok(resource.files.includes(file), `the site's ${file} is listed`);
  for (const file of ["scorm.js", "vlab-course.js", "VLABA001.html"]) assert.ok(resource.files.includes(file));
});

// ---- The course in a platform's frame --------------------------------------------

// A fresh browser on the stand-in player, the course launched in its frame
// at `href` (the package's main menu page, fixed random numbers). Options:
// runtime (false: no API in the parent), state (the cmi an earlier session
// left, as the platform hands it to the next), handOver (the browser's
// VLABPATH.TXT to begin with), host (the player's address).
async function launch({ runtime = true, state = null, handOver, host = served, href = "pkg/index.html?seed=7" } = {}) {
  const { page, context, errors } = await newPage(browser, { origin: new URL(served).origin,
                                                              storage: handOverStorage(handOver) });
  await page.goto(host + "host.html");
  if (runtime) {
    // Every commit the course asks for, counted on the platform's side.
    await page.evaluate(([href, state]) => {
      launch(href, { state });
      window.commits = 0;
      window.API.on("LMSCommit", () => { window.commits += 1; });
    }, [new URL(href, served).href, state]);
  } else {
    await page.evaluate((href) => launch(href, { runtime: false }), new URL(href, served).href);
  }
  const course = await (await page.waitForSelector("#course", { state: "attached" })).contentFrame();
  await arrived(course, "index");
  return { page, context, errors, course };
}

// Until the frame shows `program`'s page, settled, with the keyboard on its screen.
async function arrived(course, program) {
  await course.waitForURL((url) => url.pathname.endsWith(`/${program}.html`), { timeout: Patience });
  await settled(course);
  await course.click("#screen");
}

async function press(page, course, keys) {
  for (const key of keys) await page.keyboard.press(key);
  await settled(course);
}

// What the run-time holds: its cmi (write-only elements too), and whether
// the session is open or finished.
const runTime = (page) => page.evaluate(() => ({
  cmi: JSON.parse(JSON.stringify(window.API.cmi)),
  open: window.API.isInitialized(),
  finished: window.API.isTerminated(),
  commits: window.commits,
}));

const interactionsOf = (cmi) => Object.keys(cmi.interactions).sort((a, b) => a - b).map((n) => {
  const { id, type, student_response: response, result, time } = cmi.interactions[n];
  return { id, type, response, result, time };
});

const suspended = (cmi) => JSON.parse(cmi.suspend_data);

// The text mirror's highlighted row (the menu's choice).
async function highlightedRow(course) {
  await mirrorSettled(course);
  return course.evaluate(() => document.querySelector("#text [aria-current]").textContent);
}

// The answers of the page's contract, as the page sends them.
function result(fields) {
  return { date: "2025-03-14", time: "10:23:05", program: "VLABA001", topicLine: "1",
           topic: "RESISTOR VALUES & COLOUR BANDS", question: "value from bands", answer: "", right: "0", shown: "0",
           ...fields };
}
const dispatchResult = (course, detail) =>
  course.evaluate((detail) => window.dispatchEvent(new CustomEvent("vlab-result", { detail })), detail);
const dispatchHandOver = (course, text) =>
  course.evaluate((text) => window.dispatchEvent(new CustomEvent("vlab-handover", { detail: { text } })), text);

const ColourBandsId = "VLABA001.RESISTOR_VALUES_COLOUR_BANDS.value_from_bands";
const HandOverColourBands = "1\r\nVLABA001\r\n";
const MenuToColourBands = ["ArrowDown", "ArrowDown", "ArrowDown", "ArrowDown", "Enter"];

test("in a platform, the page's answers: interactions with their results, the score over the answers right or wrong, \"incomplete\" until one is, shown answers neutral and uncounted, each committed; the count goes on across the course's pages", async () => {
  const { page, context, errors, course } = await launch();
  let held = await runTime(page);
  assert.equal(held.open, true, "LMSInitialize");
  assert.equal(held.cmi.core.lesson_status, "incomplete");
  assert.deepEqual([held.cmi.core.score.min, held.cmi.core.score.max, held.cmi.core.score.raw], ["0", "100", ""]);
  assert.equal(held.cmi.core.exit, "suspend");

  // An answer shown on request: neutral, no score, not yet a finished self-test.
  const before = held.commits;
  await dispatchResult(course, result({ answer: "", shown: "1" }));
  held = await runTime(page);
  assert.deepEqual(interactionsOf(held.cmi),
                   [{ id: ColourBandsId, type: "fill-in", response: "", result: "neutral", time: "10:23:05" }]);
  assert.equal(held.cmi.core.score.raw, "");
  assert.equal(held.cmi.core.lesson_status, "incomplete");
  assert.ok(held.commits > before, "committed");

  // Wrong, then right: the score over those two; the self-test finished.
  for (const [answer, right] of [["5", "0"], ["9100", "1"]]) {
    const commits = (await runTime(page)).commits;
    await dispatchResult(course, result({ answer, right, time: "10:24:00" }));
    assert.ok((await runTime(page)).commits > commits, `answer ${answer} committed`);
  }
  held = await runTime(page);
  assert.deepEqual(interactionsOf(held.cmi).map(({ response, result }) => [response, result]),
                   [["", "neutral"], ["5", "wrong"], ["9100", "correct"]]);
  assert.equal(held.cmi.core.score.raw, "50");
  assert.equal(held.cmi.core.lesson_status, "completed");
  assert.deepEqual(suspended(held.cmi), { handOver: null, right: 1, answered: 2 });

  // The menu starts the lesson: a page of its own, the same session, the count going on.
  await press(page, course, MenuToColourBands);
  await arrived(course, "VLABA001");
  held = await runTime(page);
  assert.equal(held.open, true, "the session stays open across the course's pages");
  assert.equal(await course.evaluate(() => window.vlabScorm.active), true);
  await dispatchResult(course, result({ answer: "4K7", right: "1", program: "VLABA001" }));
  await dispatchResult(course, result({ answer: "1", right: "1", program: "VLABA001" }));
  held = await runTime(page);
  assert.equal(interactionsOf(held.cmi).length, 5);
  assert.deepEqual(interactionsOf(held.cmi).slice(3).map(({ result }) => result), ["correct", "correct"]);
  assert.equal(held.cmi.core.score.raw, "75", "3 right of 4");
  assert.deepEqual([suspended(held.cmi).right, suspended(held.cmi).answered], [3, 4]);
  assert.deepEqual(errors, []);
  await context.close();
});

test("in a platform, the hand-over and the odd answer: suspend data within 4,096 characters, ids without blanks, a clock time for a time that is none, a status the platform set kept", async () => {
  const state = { core: { lesson_status: "passed" } };
  const { page, context, errors, course } = await launch({ state });
  let held = await runTime(page);
  assert.equal(held.cmi.core.lesson_status, "passed", "\"incomplete\" never undoes a status already reached");

  await dispatchHandOver(course, HandOverColourBands);
  assert.equal(suspended((await runTime(page)).cmi).handOver, HandOverColourBands);
  const long = "3\r\n" + "X".repeat(5000);
  await dispatchHandOver(course, long);
  held = await runTime(page);
  assert.ok(held.cmi.suspend_data.length <= 4096, `suspend data of ${held.cmi.suspend_data.length} characters`);
  assert.deepEqual(suspended(held.cmi), { right: 0, answered: 0 }, "a hand-over too long for it is left out");

  const cases = [
    [{ topic: "OP.AMP - COMPARATOR + HYSTERISIS", topicLine: "-", program: "VLABG001", question: "switching level" },
     "VLABG001.OP_AMP_COMPARATOR_HYSTERISIS.switching_level"],
    [{ topic: "", topicLine: "2", question: "R total" }, "VLABA001.2.R_total"],
    [{ topic: "T".repeat(300) }, `VLABA001.${"T".repeat(246)}`],
  ];
  for (const [fields] of cases) await dispatchResult(course, result({ ...fields, answer: "1K", right: "1", time: "soon" }));
  held = await runTime(page);
  const recorded = interactionsOf(held.cmi);
  assert.deepEqual(recorded.map(({ id }) => id), cases.map(([, id]) => id));
  for (const { id, time } of recorded) {
    assert.ok(id.length <= 255 && /^[\x21-\x7e]+$/.test(id), id);
    assert.match(time, /^([01]\d|2[0-3]):[0-5]\d:[0-5]\d$/);
  }
  assert.equal(held.cmi.core.score.raw, "100");
  assert.equal(held.cmi.core.lesson_status, "passed");
  assert.deepEqual(errors, []);
  await context.close();
});

test("in a platform, the course ends (Esc in the main menu) or its frame is closed: LMSFinish, with exit \"suspend\" and the session's time; a key after the end starts the menu again outside the finished session", async () => {
  for (const leave of ["end", "close"]) {
    const { page, context, errors, course } = await launch();
    await dispatchResult(course, result({ answer: "9100", right: "1" }));
    if (leave === "end") {
      await page.keyboard.press("Escape");
      await course.waitForFunction(() => window.vlabPage.exitStatus !== null);
    } else {
      await page.evaluate(() => closeCourse());
    }
    const held = await runTime(page);
    assert.equal(held.finished, true, `${leave}: LMSFinish`);
    assert.equal(held.cmi.core.exit, "suspend");
    assert.match(held.cmi.core.session_time, /^\d{2,4}:[0-5]\d:[0-5]\d$/);
    assert.equal(held.cmi.core.score.raw, "100", "the values set before it stay");
    if (leave === "end") {
      await page.keyboard.press("x");
      await arrived(course, "VLABMENU");
      assert.equal(await course.evaluate(() => window.vlabScorm.active), false);
      await dispatchResult(course, result({ answer: "5", right: "0" }));
      assert.equal(interactionsOf((await runTime(page)).cmi).length, 1, "nothing recorded after the end");
    }
    assert.deepEqual(errors, [], leave);
    await context.close();
  }
});

test("a second launch, on another machine: the hand-over kept in the suspend data opens the main menu on the topic last started, as the menu shows it with that VLABPATH.TXT; its answers add to the score and the interactions", async (t) => {
  const state = {
    suspend_data: JSON.stringify({ handOver: HandOverColourBands, right: 1, answered: 2 }),
    core: { entry: "resume", lesson_status: "completed", score: { raw: "50", min: "0", max: "100" } },
    interactions: { 0: { id: ColourBandsId, type: "fill-in", student_response: "5", result: "wrong", time: "10:23:05" },
                    1: { id: ColourBandsId, type: "fill-in", student_response: "9100", result: "correct",
                         time: "10:23:41" } },
  };
  const { page, context, errors, course } = await launch({ state });
  assert.equal(await storedHandOver(course), HandOverColourBands);
  const dir = courseDirectory(scratch);
  writeFileSync(join(dir, "VLABPATH.TXT"), HandOverColourBands, "latin1");
  await assertShows(course, headless("VLABMENU", { dir, seed: 7 }), "the main menu on the topic last started");
  assert.match(await mirrorText(course), /RESISTOR VALUES & COLOUR BANDS/);
  assert.match(await highlightedRow(course), /RESISTOR VALUES & COLOUR BANDS/);

  await press(page, course, ["Enter"]);
  await arrived(course, "VLABA001");
  await assertShows(course, headless("VLABA001", { topicLine: "1", seed: 7 }), "the topic resumed");
  await dispatchResult(course, result({ answer: "470", right: "1" }));
  const held = await runTime(page);
  assert.deepEqual(interactionsOf(held.cmi).map(({ response, result }) => [response, result]),
                   [["5", "wrong"], ["9100", "correct"], ["470", "correct"]]);
  assert.equal(held.cmi.core.score.raw, "67", "2 right of 3");
  assert.equal(held.cmi.core.lesson_status, "completed");
  assert.deepEqual(errors, []);
  await context.close();
});

// The page sends its answers only once the course module dispatches them.
const PageSendsResults = readFileSync(join(Site, "vlab-course.js"), "utf8").includes("vlab-result");

test("in a platform, a self-test played with keys: the course's own answers reach the run-time (wrong, right, shown), the topic in the suspend data, the score and the status; a second launch resumes the topic", {
  skip: PageSendsResults ? false : "the course module does not dispatch vlab-result yet",
}, async () => {
  const right = /ANSWER = (\d+)/.exec(headless("VLABA001", { topicLine: "1", seed: 7, keys: ["s", "Enter"] }).text)[1];
  const { page, context, errors, course } = await launch();
  await press(page, course, MenuToColourBands);
  await arrived(course, "VLABA001");
  assert.equal(suspended((await runTime(page)).cmi).handOver,
               await storedHandOver(course));
  await press(page, course, ["s", "5", "Enter", ...right, "Enter", "y", "Enter"]);
  let held = await runTime(page);
  assert.deepEqual(interactionsOf(held.cmi).map(({ id, type, response, result }) => [id, type, response, result]),
                   [[ColourBandsId, "fill-in", "5", "wrong"], [ColourBandsId, "fill-in", right, "correct"],
                    [ColourBandsId, "fill-in", "", "neutral"]]);
  for (const { time } of interactionsOf(held.cmi)) assert.match(time, /^\d\d:\d\d:\d\d$/);
  assert.equal(held.cmi.core.score.raw, "50");
  assert.equal(held.cmi.core.lesson_status, "completed");
  const kept = suspended(held.cmi);
  assert.deepEqual([kept.right, kept.answered], [1, 2]);
  assert.match(kept.handOver, /^1\r?\nVLABA001/);

  await press(page, course, ["m"]);
  await arrived(course, "VLABMENU");
  await page.keyboard.press("Escape");
  await course.waitForFunction(() => window.vlabPage.exitStatus !== null);
  held = await runTime(page);
  assert.equal(held.finished, true);
  assert.deepEqual(errors, []);
  await context.close();

  // What a platform gives the next launch.
  const next = await launch({ state: {
    suspend_data: held.cmi.suspend_data,
    core: { entry: "resume", lesson_status: held.cmi.core.lesson_status, score: held.cmi.core.score },
  } });
  assert.match(await highlightedRow(next.course), /RESISTOR VALUES & COLOUR BANDS/);
  await press(next.page, next.course, ["Enter"]);
  await arrived(next.course, "VLABA001");
  assert.match(await mirrorText(next.course), /RESISTOR VALUES & COLOUR BANDS/);
  assert.deepEqual(next.errors, []);
  await next.context.close();
});

// ---- Outside a platform ------------------------------------------------------------

test("outside a platform (no API above the page, a player of another origin, the site opened from disk) the bridge stays out: the menu as ever, the stored hand-over untouched, the page's events ignored", async () => {
  // A frame of another site than its player's has no storage of the
  // player's site (none at all here): no hand-over there.
  const places = [
    ["no API in the parent", { runtime: false, handOver: HandOverColourBands }],
    ["a player of another origin", { host: otherOrigin }],
  ];
  for (const [what, options] of places) {
    const dir = courseDirectory(scratch);
    if (options.handOver) writeFileSync(join(dir, "VLABPATH.TXT"), options.handOver, "latin1");
    const { page, context, errors, course } = await launch(options);
    const stored = () => course.evaluate(() => {
      try {
        return localStorage.getItem("VLABPATH.TXT");
      } catch (e) {
        return "(no storage)";
      }
    });
    const before = await stored();
    if (options.handOver) assert.equal(before, options.handOver);
    assert.equal(await course.evaluate(() => window.vlabScorm.active), false, what);
    await assertShows(course, headless("VLABMENU", { dir, seed: 7 }), what);
    await dispatchHandOver(course, "0\r\nVLABB001\r\n");
    await dispatchResult(course, result({ answer: "9100", right: "1" }));
    assert.equal(await stored(), before, what);
    if (options.host) {
      const held = await runTime(page);
      assert.equal(held.open, false, `${what}: the run-time never hears of it`);
      assert.deepEqual(held.cmi.interactions, {});
    }
    assert.deepEqual(errors, [], what);
    await context.close();
  }

  const { page, context, errors } = await newPage(browser);
  await page.goto(pathToFileURL(join(Site, "index.html")).href + "?seed=7");
  await settled(page);
  assert.equal(await page.evaluate(() => window.vlabScorm.active), false, "from disk");
  assert.deepEqual(errors, []);
  await context.close();
});
