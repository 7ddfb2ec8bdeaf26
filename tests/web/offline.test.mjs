// The site (build-web/site) served and then offline, in headless Chromium:
// the service worker keeps every file of the site on the first visit, so
// that with the network gone a reload still starts the main menu and the
// menu starts a lesson (each screen compared with the headless run at every
// pixel and in the text mirror); a new version of the site served replaces
// the kept one on the next visit; the web app manifest makes the site
// installable; from disk there is no worker.
//
// Needs build-web/site and the native build's vlab-run (build/course/vlab-run
// or VLAB_RUN). Chromium: /usr/bin/chromium or CHROMIUM.
// Run: node --test tests/web/offline.test.mjs (scripts/test.sh does).
import { after, test } from "node:test";
import assert from "node:assert/strict";
import { cpSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { chromium } from "playwright-core";
import { startServer } from "./serve.mjs";
import {
  ChromiumPath, Patience, Site, VlabRun, assertShows, browserSession, courseDirectory, headless, newPage, settled,
} from "./screens.mjs";

const Worker = "service-worker.js";
let browser, scratch;
const servers = [];

browserSession({
  needs: [["the site", join(Site, "index.html")], ["the service worker", join(Site, Worker)], ["vlab-run", VlabRun]],
  scratchPrefix: "vlab-offline-test-", ready: (session) => ({ browser, scratch } = session),
});

after(() => {
  for (const server of servers) server.close();
});

// A copy of the site of its own, served (a web address of its own, so the
// browser keeps a worker and caches for it alone): { dir, url }.
async function servedCopy(name) {
  const dir = join(scratch, name);
  cpSync(Site, dir, { recursive: true });
  const { server, url } = await startServer(dir);
  servers.push(server);
  return { dir, url };
}

// The version and the file list the worker holds.
function workerOf(text) {
  const version = /^const Version = "([^"]*)";$/m.exec(text);
  const files = /^const Files = \[(.*)\];$/m.exec(text);
  assert.ok(version && files, "the worker names its version and its files");
  return { version: version[1], files: JSON.parse(`[${files[1]}]`) };
}

// A fresh browser at `address`, settled on its first screen once the worker
// is active and controls the page.
async function openControlled(address) {
  const { page, context, errors } = await newPage(browser);
  await page.goto(address);
  await page.waitForFunction(() => navigator.serviceWorker.controller?.state === "activated", null,
                             { timeout: Patience, polling: 50 });
  await settled(page);
  return { page, context, errors };
}

// The page's caches: { name: [the file names it holds, relative to `base`] }.
function cachedFiles(page, base) {
  return page.evaluate(async (base) => {
    const found = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      found[name] = (await cache.keys()).map((request) => request.url.slice(base.length)).sort();
    }
    return found;
  }, base);
}

// The text of `file` in the cache `name`.
function cachedText(page, name, file) {
  return page.evaluate(async ([name, file]) => (await (await caches.open(name)).match(file)).text(), [name, file]);
}

test("the worker keeps every file of the site, and the manifest makes the site installable", async () => {
  const { version, files } = workerOf(readFileSync(join(Site, Worker), "utf8"));
  assert.match(version, /^[0-9a-f]{16}$/);
  assert.deepEqual([...files].sort(), readdirSync(Site).filter((name) => name !== Worker).sort(),
                   "the worker's list is the site's files but itself");

  const manifest = JSON.parse(readFileSync(join(Site, "manifest.webmanifest"), "utf8"));
  for (const field of ["name", "short_name", "start_url", "display"])
    assert.equal(typeof manifest[field], "string", `the manifest's ${field}`);
  assert.ok(files.includes(manifest.start_url), "start_url is a page of the site, relative to it");
  assert.ok(manifest.icons.length > 0);
  for (const icon of manifest.icons) assert.ok(files.includes(icon.src), `the icon ${icon.src} is in the site`);

  // Chromium's own verdict (it refuses a private window: a profile on disk).
  const { url } = await servedCopy("install");
  const context = await chromium.launchPersistentContext(join(scratch, "profile"), { executablePath: ChromiumPath });
  try {
    const page = await context.newPage();
    await page.goto(url + "VLABB001.html?topic=2");
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: Patience });
    const session = await context.newCDPSession(page);
    const shown = await session.send("Page.getAppManifest");
    assert.equal(shown.url, url + "manifest.webmanifest");
    assert.deepEqual(shown.errors, []);
    assert.deepEqual((await session.send("Page.getInstallabilityErrors")).installabilityErrors, []);
  } finally {
    await context.close();
  }
});

test("offline after the first visit: a reload starts the main menu, the menu a lesson, and a topic link its topic", async () => {
  const { url } = await servedCopy("offline");
  const dir = courseDirectory(scratch), seed = 7;
  const { version, files } = workerOf(readFileSync(join(Site, Worker), "utf8"));
  const { page, context, errors } = await openControlled(url + "index.html?seed=7");
  const kept = await cachedFiles(page, url);
  assert.deepEqual(Object.values(kept), [[...files].sort()], "one cache holding every file of the site");
  assert.ok(Object.keys(kept)[0].endsWith(" " + version), "the cache is named for the site's version");

  await context.setOffline(true);
  assert.equal(await page.evaluate(() => fetch("index.html", { cache: "no-store" }).then(() => "fetched", () => "none")),
               "fetched", "the worker answers the page's own files");
  assert.equal(await page.evaluate(() => fetch("none.html").then(() => "fetched", () => "none")), "none",
               "other addresses go to the network, which is away");
  const reloaded = await page.reload();
  assert.ok(reloaded.fromServiceWorker());
  await settled(page);
  await assertShows(page, headless("VLABMENU", { dir, seed }), "the main menu, offline");

  const menuKeys = [["ArrowDown", "Down"], ["ArrowDown", "Down"], ["Enter", "Enter"]];
  assert.equal(headless("VLABMENU", { dir, seed, keys: menuKeys.map(([, token]) => token) }).started, "VLABB001");
  for (const [key] of menuKeys) await page.keyboard.press(key);
  await page.waitForURL((address) => address.pathname.endsWith("/VLABB001.html") && address.search === "?seed=7",
                        { timeout: Patience });
  await settled(page);
  await assertShows(page, headless("VLABB001", { dir, seed }), "the lesson the menu started, offline");

  const link = await page.goto(url + "VLABA001.html?topic=3&seed=7");
  assert.ok(link.fromServiceWorker());
  await settled(page);
  await assertShows(page, headless("VLABA001", { dir, seed, topicLine: "2" }), "the topic link's topic, offline");
  assert.deepEqual(errors, []);
  await context.close();
});

test("a new version of the site served replaces the kept one on the next visit", async () => {
  const { dir, url } = await servedCopy("update");
  const old = workerOf(readFileSync(join(dir, Worker), "utf8"));
  const { page, context, errors } = await openControlled(url + "index.html");
  const oldTitle = await page.title();
  const [oldCache] = Object.keys(await cachedFiles(page, url));
  assert.ok(oldCache.endsWith(" " + old.version));

  // The next build: another version, a page that reads otherwise.
  const next = "0123456789abcdef", nextTitle = "The next version - VLABMENU";
  assert.notEqual(next, old.version);
  const worker = readFileSync(join(dir, Worker), "utf8");
  writeFileSync(join(dir, Worker), worker.replace(`const Version = "${old.version}";`, `const Version = "${next}";`));
  assert.equal(workerOf(readFileSync(join(dir, Worker), "utf8")).version, next);
  const index = readFileSync(join(dir, "index.html"), "utf8");
  writeFileSync(join(dir, "index.html"), index.replace(`<title>${oldTitle}</title>`, `<title>${nextTitle}</title>`));
  assert.notEqual(readFileSync(join(dir, "index.html"), "utf8"), index);

  // The visit with the network: the page comes from the kept version while
  // the new worker fills its cache and deletes the old one.
  await page.reload();
  await settled(page);
  assert.equal(await page.title(), oldTitle, "the page shown meanwhile is the kept one");
  const nextCache = oldCache.slice(0, -old.version.length) + next;
  for (let tries = 0; (await page.evaluate(() => caches.keys())).join("|") !== nextCache; ++tries) {
    assert.ok(tries < 150, "the new version's cache in place of the old within 15 s");
    await page.waitForTimeout(100);
  }
  assert.match(await cachedText(page, nextCache, "index.html"), new RegExp(`<title>${nextTitle}</title>`));

  // From then on the new version, with the network or without.
  await context.setOffline(true);
  await page.reload();
  await settled(page);
  assert.equal(await page.title(), nextTitle);
  assert.deepEqual(errors, []);
  await context.close();
});

test("two copies of the site in two folders of one server keep a cache each, and each works offline", async () => {
  const { dir, url } = await servedCopy("folders");
  cpSync(Site, join(dir, "a"), { recursive: true });
  cpSync(Site, join(dir, "b"), { recursive: true });
  const b = readFileSync(join(dir, "b", Worker), "utf8"), { version } = workerOf(b);
  writeFileSync(join(dir, "b", Worker), b.replace(`const Version = "${version}";`, `const Version = "fedcba9876543210";`));
  const { page, context, errors } = await openControlled(url + "a/index.html");
  await page.goto(url + "b/VLABB001.html");
  await page.waitForFunction(() => navigator.serviceWorker.controller?.scriptURL.endsWith("/b/service-worker.js"), null,
                             { timeout: Patience, polling: 50 });
  for (let tries = 0; (await page.evaluate(() => caches.keys())).length < 2; ++tries) {
    assert.ok(tries < 150, "the second folder's cache within 15 s");
    await page.waitForTimeout(100);
  }
  assert.deepEqual(Object.keys(await cachedFiles(page, url)).sort(),
                   [`vlab-course ${url}a/ ${version}`, `vlab-course ${url}b/ fedcba9876543210`]);

  await context.setOffline(true);
  for (const address of [url + "a/index.html?seed=2", url + "b/index.html?seed=2"]) {
    assert.ok((await page.goto(address)).fromServiceWorker(), address);
    await settled(page);
    await assertShows(page, headless("VLABMENU", { dir: courseDirectory(scratch), seed: 2 }), address);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

// Records the worker's registrations the page asks for, in window.registered.
const RecordRegistrations = () => {
  window.registered = [];
  const container = navigator.serviceWorker;
  if (!container) return;
  const register = container.register.bind(container);
  container.register = (script, options) => { window.registered.push(String(script)); return register(script, options); };
};

test("served, each page registers the worker; from disk none does, and the site runs as ever", async () => {
  const { url } = await servedCopy("register");
  const { page, context, errors } = await newPage(browser, { initScripts: [RecordRegistrations] });
  const requested = [];
  page.on("console", (message) => { if (message.type() === "error") errors.push(message.text()); });
  for (const program of ["index", "VLABMENU", "VLABK001"]) {
    await page.goto(`${url}${program}.html`);
    await settled(page);
    await page.waitForFunction(() => window.registered.length > 0, null, { timeout: Patience });
    assert.deepEqual(await page.evaluate(() => window.registered), [Worker], program);
  }

  const site = pathToFileURL(Site).href + "/";
  page.on("request", (request) => requested.push(request.url().slice(site.length)));
  await page.goto(site + "index.html?seed=7");
  await settled(page);
  await assertShows(page, headless("VLABMENU", { dir: courseDirectory(scratch), seed: 7 }), "the main menu from disk");
  await page.evaluate(() => new Promise((done) => setTimeout(done, 500)));  // past the page's load
  assert.deepEqual(await page.evaluate(() => window.registered), []);
  assert.deepEqual(requested, ["index.html?seed=7", "scorm.js", "vlab-course.js"], "nothing but the page, its bridge and its module");
  assert.deepEqual(errors, []);
  await context.close();
});
