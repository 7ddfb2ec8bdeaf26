// The web build in headless Chromium, compared with the headless run of the
// same program and keys (build/course/vlab-run): the first screen, typed
// keys, "M" loading the main menu's page with the hand-over file kept in
// localStorage and the menu starting the lesson again, and a lesson started
// without a hand-over file.
//
// Needs the web preset built (build-web/course) and the native build's
// vlab-run (build/course/vlab-run, or VLAB_RUN). Chromium: /usr/bin/chromium
// or CHROMIUM. Run: node --test tests/web/web.test.mjs (scripts/test.sh does).
import { test } from "node:test";
import assert from "node:assert/strict";
import { join } from "node:path";
import { Patience,
  Height, VlabRun, WebCourse, Width, assertSameScreen, browserSession, courseDirectory, differingPixels,
  handOverStorage, headless as headlessRun, openPage, pixel, settled,
} from "./screens.mjs";

const Blue = [0x00, 0x00, 0xaa];  // StandardColours[1], what index 0 shows in a lesson

let base, scratch;
const session = browserSession({
  needs: [["the web build", join(WebCourse, "vlab-course.js")], ["vlab-run", VlabRun]], scratchPrefix: "vlab-web-test-",
  serve: WebCourse, ready: ({ url, scratch: dir }) => { base = url; scratch = dir; },
});

// The final screen of a headless run: RGB bytes, row by row. topicLine
// null: in a directory of the data files without a VLABPATH.TXT.
function headless(program, topicLine, keys) {
  const where = topicLine === null ? { dir: courseDirectory(scratch) } : { topicLine };
  return headlessRun(program, { ...where, keys }).rgb;
}

// A page of its own (fresh storage) holding `handOver` as VLABPATH.TXT
// (null: none).
function openProgram(program, handOver) {
  return openPage(session, base + program + ".html", { storage: handOverStorage(handOver) });
}

// The screen as the canvas shows it: each k x k block read back as one
// pixel, with the count of blocks that are not of one colour, and the
// canvas's shown size.
async function shownScreen(page) {
  const shown = await page.evaluate(([width, height]) => {
    const canvas = document.getElementById("screen");
    const k = canvas.width / width;
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    const rgb = new Uint8Array(width * height * 3);
    let uneven = 0;
    for (let y = 0; y < height; ++y)
      for (let x = 0; x < width; ++x) {
        const first = ((y * k) * canvas.width + x * k) * 4;
        for (let dy = 0; dy < k; ++dy)
          for (let dx = 0; dx < k; ++dx) {
            const at = ((y * k + dy) * canvas.width + x * k + dx) * 4;
            if (data[at] !== data[first] || data[at + 1] !== data[first + 1] || data[at + 2] !== data[first + 2]) ++uneven;
          }
        rgb.set(data.subarray(first, first + 3), (y * width + x) * 3);
      }
    const box = canvas.getBoundingClientRect();
    let text = "";
    for (let i = 0; i < rgb.length; ++i) text += String.fromCharCode(rgb[i]);
    return { k, canvasHeight: canvas.height, uneven, cssWidth: box.width, cssHeight: box.height, rgb: btoa(text),
             ratio: window.devicePixelRatio };
  }, [Width, Height]);
  shown.rgb = new Uint8Array(Buffer.from(shown.rgb, "base64"));
  return shown;
}

// Browser key names beside the same keys as vlab-run tokens.
const TypedKeys = [
  ["ArrowRight", "Right"], ["+", "+"], ["+", "+"], ["ArrowDown", "Down"], ["*", "*"], ["r", "r"], ["/", "/"],
];

test("the first screen of VLABB001 draws as in the headless run, k times enlarged at 4:3", async () => {
  const { page, context, errors } = await openProgram("VLABB001", "0\n");
  const shown = await shownScreen(page);
  assert.ok(Number.isInteger(shown.k) && shown.k >= 1, `canvas scale ${shown.k}`);
  assert.equal(shown.canvasHeight, Height * shown.k);
  assert.equal(shown.uneven, 0, "every screen pixel is a whole k x k block of one colour");
  assert.ok(Math.abs(shown.cssWidth / shown.cssHeight - 4 / 3) < 0.01, `shown at ${shown.cssWidth} x ${shown.cssHeight}`);
  assert.ok(shown.cssHeight * shown.ratio <= shown.canvasHeight, "the canvas is never enlarged by the browser");
  assert.deepEqual(pixel(shown.rgb, 0, 0), Blue, "the top-left corner shows index 0 as blue");
  assertSameScreen(shown.rgb, headless("VLABB001", "0", []), "first screen");
  assert.deepEqual(errors, []);
  await context.close();
});

test("typed keys change the screen as in the headless run", async () => {
  const { page, context, errors } = await openProgram("VLABB001", "0\n");
  const first = (await shownScreen(page)).rgb;
  for (const [key] of TypedKeys) await page.keyboard.press(key);
  await settled(page);
  const shown = (await shownScreen(page)).rgb;
  assert.ok(differingPixels(shown, first) > 100, "the keys changed the screen");
  assertSameScreen(shown, headless("VLABB001", "0", TypedKeys.map(([, token]) => token)), "after the keys");
  assert.deepEqual(errors, []);
  await context.close();
});

test('"M" loads the main menu\'s page, which starts the chosen lesson again', async () => {
  const { page, context, errors } = await openProgram("VLABB001", "0\n");
  await page.keyboard.press("m");  // lower case: letter commands work in either case
  await page.waitForURL(/\/VLABMENU\.html$/, { timeout: Patience });
  await settled(page);
  assert.equal(await page.evaluate(() => localStorage.getItem("VLABPATH.TXT")), "0\n", "the hand-over file is kept");
  assertSameScreen((await shownScreen(page)).rgb, headless("VLABMENU", "0", []), "the main menu");

  // The menu's second row (frequency and waveforms) hands topic index 1 over.
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("Enter");
  await page.waitForURL(/\/VLABB001\.html$/, { timeout: Patience });
  await page.waitForFunction(() => window.vlabPage && vlabPage.presents > 0, null, { timeout: Patience });
  assert.equal(await page.evaluate(() => localStorage.getItem("VLABPATH.TXT")), "1\nVLABB001\n");
  assert.deepEqual(errors, []);
  await context.close();
});

test("without a hand-over file the lesson says so and a key loads the main menu's page", async () => {
  const { page, context, errors } = await openProgram("VLABB001", null);
  assertSameScreen((await shownScreen(page)).rgb, headless("VLABB001", null, []), "the missing-file message");
  await page.keyboard.press("Space");
  await page.waitForURL(/\/VLABMENU\.html$/, { timeout: Patience });
  await settled(page);
  assert.equal(await page.evaluate(() => localStorage.getItem("VLABPATH.TXT")), null, "no hand-over file appears");
  assert.deepEqual(errors, []);
  await context.close();
});

// Keydowns of `key` dispatched on the screen in one go (the program takes
// none of them in between), each {repeat}; the length of the key queue after
// each.
function dispatchKeys(page, key, repeats) {
  return page.evaluate(([key, repeats]) => {
    const canvas = document.getElementById("screen");
    return repeats.map((repeat) => {
      canvas.dispatchEvent(new KeyboardEvent("keydown", { key, repeat, bubbles: true, cancelable: true }));
      return vlabPage.keys.length;
    });
  }, [key, repeats]);
}

test("a held key's repeats join the key queue only while it is empty; keys typed anew always do", async () => {
  const { page, context, errors } = await openProgram("VLABB001", "0\n");
  // "+" pressed and held (twenty repeats), then typed anew three times.
  const held = [false, ...Array(20).fill(true)], anew = [false, false, false];
  assert.deepEqual(await dispatchKeys(page, "+", [...held, ...anew]), [...Array(21).fill(1), 2, 3, 4]);
  await settled(page);
  // Taken, the queue is empty: the next repeat joins it.
  assert.deepEqual(await dispatchKeys(page, "+", [true, true]), [1, 1]);
  await settled(page);
  assertSameScreen((await shownScreen(page)).rgb, headless("VLABB001", "0", Array(5).fill("+")), "after five \"+\"");
  assert.deepEqual(errors, []);
  await context.close();
});

test('the main menu\'s "Q" ends the course with a note on the page; a key typed anew starts the menu again', async () => {
  const { page, context, errors } = await openProgram("VLABMENU", null);
  const menu = (await shownScreen(page)).rgb;
  await page.keyboard.down("q");
  await page.waitForFunction(() => vlabPage.exitStatus === 0, null, { timeout: Patience });
  assert.equal(await page.textContent("#note"), "The course has ended. Press any key or reload to start again.");
  // The held "q" repeating, and Shift alone, start nothing.
  await page.keyboard.down("q");
  await page.keyboard.up("q");
  await page.keyboard.press("Shift");
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => vlabPage.started), null);
  assert.ok(page.url().endsWith("/VLABMENU.html"));
  const loaded = page.waitForEvent("load", { timeout: Patience });
  await page.keyboard.press("Space");
  await loaded;
  assert.ok(page.url().endsWith("/VLABMENU.html"));
  await page.waitForFunction(() => window.vlabPage && vlabPage.presents > 0 && vlabPage.exitStatus === null, null,
                             { timeout: Patience });
  await settled(page);
  assertSameScreen((await shownScreen(page)).rgb, menu, "the main menu again");
  assert.equal(await page.textContent("#note"), "");
  assert.deepEqual(errors, []);
  await context.close();
});
