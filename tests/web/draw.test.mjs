// How the page draws an animation (build-web/site in headless Chromium):
// the canvas is drawn in animation frames only, at most once a frame; each
// upload of the screen to the canvas (putImageData with a dirty rectangle)
// is exactly the rectangle of the pixels that changed since the last one;
// an animation that changes one text row uploads that row alone; and the
// canvas shows what the headless run shows, during the animation and after.
//
// The page's canvas calls are watched from outside (requestAnimationFrame,
// putImageData and drawImage wrapped before the page loads), beside the
// page's own counters (vlabPage.draws, vlabPage.lastUpload).
//
// Needs build-web/site and the native build's vlab-run (build/course/vlab-run
// or VLAB_RUN). Chromium: /usr/bin/chromium or CHROMIUM.
// Run: node --test tests/web/draw.test.mjs (scripts/test.sh does).
import { test } from "node:test";
import assert from "node:assert/strict";
import {
  Height, Site, VlabRun, Width, assertSameScreen, browserSession, headless, openPage as openServedPage, settled,
  shownScreen,
} from "./screens.mjs";
import { join } from "node:path";

const session = browserSession({ needs: [["the site", join(Site, "index.html")], ["vlab-run", VlabRun]], serve: Site });

// Runs in the page before its scripts. Every putImageData and drawImage is
// logged with the animation frame it ran in (the frame's time, as every
// callback of one frame is given; null outside frame callbacks). Each
// upload is compared with the image last uploaded: `changed` is the
// rectangle of the pixels that differ, `rect` the dirty rectangle given.
function watchCanvas() {
  const watch = { calls: [], frame: null, shadow: null, hidden: false };
  window.canvasWatch = watch;
  // The page's visibility as the test sets it (a headless page is never hidden).
  Object.defineProperty(Document.prototype, "hidden", { get: () => watch.hidden, configurable: true });
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    watch.frame = time;
    try {
      callback(time);
    } finally {
      watch.frame = null;
    }
  });
  function changedRect(image) {
    const now = new Uint32Array(image.data.buffer), was = watch.shadow;
    if (!was || was.length !== now.length) return { x: 0, y: 0, width: image.width, height: image.height };
    let top = -1, bottom = -1, left = image.width, right = -1;
    for (let y = 0; y < image.height; ++y)
      for (let x = 0; x < image.width; ++x)
        if (now[y * image.width + x] !== was[y * image.width + x]) {
          if (top < 0) top = y;
          bottom = y;
          left = Math.min(left, x);
          right = Math.max(right, x);
        }
    return top < 0 ? null : { x: left, y: top, width: right - left + 1, height: bottom - top + 1 };
  }
  const proto = CanvasRenderingContext2D.prototype;
  const put = proto.putImageData, draw = proto.drawImage;
  proto.putImageData = function (image, dx, dy, ...dirty) {
    const [x, y, width, height] = dirty.length === 4 ? dirty : [0, 0, image.width, image.height];
    watch.calls.push({ call: "put", frame: watch.frame, rect: { x, y, width, height }, changed: changedRect(image) });
    watch.shadow = new Uint32Array(image.data.buffer).slice();
    return put.call(this, image, dx, dy, ...dirty);
  };
  proto.drawImage = function (...args) {
    if (this.canvas.id === "screen") watch.calls.push({ call: "draw", frame: watch.frame });
    return draw.apply(this, args);
  };
}

function openPage(program, handOver) {
  return openServedPage(session, session.url + program + ".html",
                        { storage: { "VLABPATH.TXT": handOver }, initScripts: [watchCanvas] });
}

// The canvas calls of `ms` of the animation, and the page's draw count over them.
async function watchFor(page, ms) {
  const draws0 = await page.evaluate(() => { canvasWatch.calls.length = 0; return vlabPage.draws; });
  await page.waitForTimeout(ms);
  return page.evaluate((draws0) => ({ calls: canvasWatch.calls.splice(0), draws: vlabPage.draws - draws0 }), draws0);
}

// The text rows (from 1) and columns holding every pixel that differs
// between headless runs at moments of an animation, and the distinct
// screens seen.
function movingPart(program, topicLine, keys, moments) {
  const screens = moments.map((seconds) => headless(program, { topicLine, keys: [...keys, `wait:${seconds}`] }).rgb);
  const first = screens[0];
  let top = Height, bottom = -1, left = Width, right = -1;
  for (const rgb of screens)
    for (let i = 0; i < Width * Height; ++i)
      if (rgb[i * 3] !== first[i * 3] || rgb[i * 3 + 1] !== first[i * 3 + 1] || rgb[i * 3 + 2] !== first[i * 3 + 2]) {
        const x = i % Width, y = Math.floor(i / Width);
        [top, bottom, left, right] = [Math.min(top, y), Math.max(bottom, y), Math.min(left, x), Math.max(right, x)];
      }
  const distinct = screens.filter((rgb, i) => screens.findIndex((other) => Buffer.compare(other, rgb) === 0) === i);
  return { rows: [Math.floor(top / 14) + 1, Math.floor(bottom / 14) + 1], columns: [Math.floor(left / 8) + 1,
           Math.floor(right / 8) + 1], screens: distinct };
}

const sameRect = (a, b) => a.x === b.x && a.y === b.y && a.width === b.width && a.height === b.height;
const rectText = (r) => (r ? `${r.width} x ${r.height} at (${r.x}, ${r.y})` : "none");

// What every animation's canvas calls must be: in frame callbacks only, at
// most one upload and one draw a frame, each upload exactly the changed
// rectangle, and as many draws as the page counted. A slow machine gives
// fewer frames, so "kept moving" asks only for a few uploads.
function assertFramePaced({ calls, draws }, what) {
  const puts = calls.filter((c) => c.call === "put"), drawn = calls.filter((c) => c.call === "draw");
  assert.ok(puts.length >= 3, `${what}: ${puts.length} uploads, the screen kept moving`);
  assert.equal(drawn.length, draws, `${what}: the page counts its draws`);
  assert.deepEqual(calls.filter((c) => c.frame === null).map((c) => c.call), [], `${what}: drawn outside a frame`);
  for (const kind of [puts, drawn]) {
    const frames = kind.map((c) => c.frame);
    assert.equal(new Set(frames).size, frames.length, `${what}: at most one ${kind[0].call} a frame`);
  }
  for (const { rect, changed } of puts)
    assert.ok(changed && sameRect(rect, changed), `${what}: uploaded ${rectText(rect)}, changed ${rectText(changed)}`);
}

test("FAST multiplexing uploads only the changing digit-on row, once a frame at most, and shows the headless screens", async () => {
  // Browser key names beside the same keys as vlab-run tokens.
  const keys = [["Home", "Home"], ["ArrowDown", "Down"], ["ArrowDown", "Down"], ["Enter", "Enter"]];
  const tokens = keys.map(([, token]) => token);
  const moving = movingPart("VLABH001", "0", tokens, Array.from({ length: 12 }, (_, k) => (k + 1) * 0.437));
  // In the headless runs only the digit-on pattern of text row 6 moves.
  assert.deepEqual(moving.rows, [6, 6], "the moving part's text rows");
  assert.ok(moving.screens.length >= 2, "the headless screens change");

  const { page, context, errors } = await openPage("VLABH001", "0\n");
  for (const [key] of keys) await page.keyboard.press(key);
  await page.waitForTimeout(500);  // into the animation
  const watched = await watchFor(page, 2000);
  assertFramePaced(watched, "FAST multiplexing");
  const [rowTop, rowBottom] = [(moving.rows[0] - 1) * 14, moving.rows[1] * 14];
  for (const { rect } of watched.calls.filter((c) => c.call === "put"))
    assert.ok(rect.y >= rowTop && rect.y + rect.height <= rowBottom, `uploaded ${rectText(rect)}, outside row 6`);
  const last = await page.evaluate(() => vlabPage.lastUpload);
  assert.ok(last.y >= rowTop && last.y + last.height <= rowBottom, `the page's last upload ${rectText(last)}`);

  // At any moment the canvas shows one of the headless screens.
  for (let look = 0; look < 3; ++look) {
    const shown = await shownScreen(page);
    const match = moving.screens.find((rgb) => Buffer.compare(Buffer.from(rgb), Buffer.from(shown)) === 0);
    if (!match) assertSameScreen(shown, moving.screens[0], `during the animation, look ${look + 1}`);
    await page.waitForTimeout(137);
  }
  // Back to the menu: the canvas equals the headless screen after "M".
  await page.keyboard.press("m");
  await settled(page);
  assertSameScreen(await shownScreen(page), headless("VLABH001", { topicLine: "0", keys: [...tokens, "M"] }).rgb,
                   "the menu after the animation");
  assert.deepEqual(errors, []);
  await context.close();
});

test("the current flow and the op-amp traces draw once a frame at most, each upload the rectangle that changed", async () => {
  const cases = [
    ["the current flow", "VLABB001", "0\n", ["c"]],
    ["the op-amp mixer", "VLABG001", "0\n", ["ArrowDown", "Enter"]],
  ];
  for (const [what, program, handOver, keys] of cases) {
    const { page, context, errors } = await openPage(program, handOver);
    for (const key of keys) await page.keyboard.press(key);
    await page.waitForTimeout(500);
    const watched = await watchFor(page, 2000);
    assertFramePaced(watched, what);
    assert.deepEqual(errors, [], what);
    await context.close();
  }
});

test("a hidden page, which gets no animation frames, draws each look at once, and the backend goes on looking", async () => {
  const { page, context, errors } = await openPage("VLABB001", "0\n");
  await page.keyboard.press("c");
  await page.waitForTimeout(300);
  await page.evaluate(() => {
    canvasWatch.hidden = true;
    document.dispatchEvent(new Event("visibilitychange"));
  });
  const presents = await page.evaluate(() => vlabPage.presents);
  const { calls, draws } = await watchFor(page, 1000);
  assert.ok((await page.evaluate(() => vlabPage.presents)) - presents >= 3, "the backend kept looking");
  const drawn = calls.filter((c) => c.call === "draw");
  assert.ok(drawn.length >= 3 && drawn.length === draws, `${drawn.length} draws`);
  assert.deepEqual(drawn.filter((c) => c.frame !== null), [], "drawn at once, not in a frame");
  await page.evaluate(() => { canvasWatch.hidden = false; });
  assertFramePaced(await watchFor(page, 1000), "visible again");
  assert.deepEqual(errors, []);
  await context.close();
});
