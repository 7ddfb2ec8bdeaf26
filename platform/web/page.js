// The page's side of the web backend (linked with --pre-js into the course
// module): the canvas, the key queue, the text mirror, keyboard focus and
// full screen, the stored hand-over file and going to another program's
// page. web_backend.cpp and web.cpp call VlabPage.*.
//
// The page (page.html.in) names its program in Module.vlabProgram; the
// address may fix the random seed with ?seed=N (the same self-test
// questions on every machine), kept on the pages the course goes on to, and
// may link to a topic with ?topic=K and, on the main menu's page,
// ?lesson=NAME (web_links.h): the hand-over file is written as the link
// asks before the program starts (the pages the course goes on to have no
// link).
//
// Keys: those typed on the screen go to the program, except Tab and F6,
// which move the keyboard focus: Tab on to the page's buttons ("Show text",
// "Full screen", "Results"), F6 from the screen to the first button and
// back.
//
// Storage: the course's files VLABPATH.TXT (the hand-over file) and
// RESULTS.CSV (the self-tests' answers, the desktop file's format) are kept
// in localStorage under their names, one character a byte (each character
// code 0 to 255 one byte of the file, so RESULTS.CSV holds UTF-8 bytes with
// CR LF line ends): web_backend.h.
//
// Results: the "Results" button opens the results view (#results-view, a
// modal dialog): the table per topic of the answers kept in this browser,
// the same text as vlab-run --results prints (the module makes it), with
// "Download RESULTS.CSV" (the stored file, byte for byte; its heading alone
// when none is kept) and "Clear results", which asks first (window.confirm).
// Esc, "Close" or F6 closes it and the keyboard goes back to the screen.
//
// Events, for scripts on the page (a learning platform's bridge):
// - "vlab-result" on window, each time a self-test answer is recorded
//   (whether or not the storage kept it): event.detail holds the fields of
//   its line of RESULTS.CSV as strings: date ("2025-03-14"), time
//   ("10:23:05"), program ("VLABA001"), topicLine ("1"; "-" for a topic of
//   a lesson's own menu), topic, question (the kind of question), answer,
//   right and shown ("1" or "0").
// - "vlab-handover" on window, each time VLABPATH.TXT is written (by the
//   main menu, a lesson, or a link to a topic; whether or not the storage
//   kept it): event.detail.text is the file's text.
//
// The text mirror (#text, a polite live region) shows the rows the backend
// reads (web_mirror.h): a highlighted row is marked with "> " and
// aria-current, its highlighted characters in a <mark>; box-drawing and
// block characters are hidden from screen readers, and a row of nothing
// else is hidden whole. What it announces is paced: the mirror changes at
// most once a second (MirrorGapMs), once the reading has been still for
// MirrorGraceMs or has kept changing for a second; a row that has changed
// more than once a second for a second (changes less than RowRunGapMs apart
// for RowBusyMs: a moving picture crossing it, a value that keeps running)
// reads "(changing)" until it has been still for RowStillMs, the other rows
// as ever.
//
// Drawing: the backend hands over the screen with the rectangle that
// changed; the page keeps it and at the next animation frame uploads that
// rectangle (putImageData with it as the dirty rectangle) and draws it
// enlarged onto the canvas, so the canvas is drawn at most once a frame,
// and only where the screen changed. Until then the backend looks no more.
//
// For tests, benchmarks and for looking on by hand, window.vlabPage is the
// same object: keys (the queue), quiet (looks in a row at the screen that
// found nothing new to show), presents (frames the backend handed over),
// draws (animation frames that drew the canvas), uploadedRows (the screen
// rows they uploaded, all told), lastUpload (the last uploaded rectangle,
// { x, y, width, height } in screen pixels), texts (text mirror readings),
// textBehind (the backend has yet to read the screen shown), textCurrent(rows)
// (the mirror shows the latest reading, nothing held back, but for the
// text rows from 1 listed in `rows`, if any), mirrorChanges
// (times the mirror changed), started (the program whose page is loading),
// exitStatus (set when the program has ended; a key then loads the main
// menu's page), firstShownAt (ms after the page's start when the first
// screen was drawn on the canvas) and keyToCanvas (ms from the last key to
// the canvas drawing that followed it).
var VlabPage = (function () {
  "use strict";
  const Width = 640, Height = 350, MaxScale = 12;  // 640 x 12 stays within every canvas limit
  // Keys the browser keeps: reload, full screen, developer tools.
  const BrowserKeys = new Set(["F5", "F11", "F12"]);
  const FocusKey = "F6";  // between the screen and the page's buttons
  // The mirror's pace (see above).
  const MirrorGapMs = 1000, MirrorGraceMs = 150;
  const RowRunGapMs = 800, RowBusyMs = 1000, RowStillMs = 1500;
  const ChangingRow = "(changing)";
  const LineArt = /[\u2500-\u259f]+/g;   // box drawing, blocks and shades
  const Spoken = /[^\s\u2500-\u259f]/;
  // Keys that alone type nothing.
  const LoneModifiers = new Set(["Shift", "Control", "Alt", "AltGraph", "Meta", "OS", "CapsLock", "NumLock",
                                 "ScrollLock", "Fn", "Dead", "Unidentified"]);
  const EndedNote = "The course has ended. Press any key or reload to start again.";

  const page = {
    program: typeof Module !== "undefined" && Module.vlabProgram ? String(Module.vlabProgram) : "VLABMENU",
    seed: seedOf(typeof location === "undefined" ? "" : location.search),
    link: linkOf(typeof location === "undefined" ? "" : location.search),
    keys: [],
    quiet: 0,
    presents: 0,
    draws: 0,
    uploadedRows: 0,
    lastUpload: null,
    texts: 0,
    textBehind: false,
    mirrorChanges: 0,
    started: null,
    exitStatus: null,
    scale: 0,
    firstShownAt: null,
    keyToCanvas: null,
  };
  const ResultsFileName = "RESULTS.CSV";
  let keyAt = null;  // when the last key not yet followed by a drawing came
  let wake = null;   // ends the program's rest early (a key came)
  let canvas = null, context = null;
  // The screen at 640 x 350 (frameImage, uploaded to the frame canvas),
  // enlarged from there onto the page's canvas.
  let frame = null, frameContext = null, frameImage = null;
  let waiting = null;         // the rectangle of frameImage not yet drawn, or null
  let frameRequested = false;

  // ?seed=N (digits only) fixes the random seed; anything else: none.
  function seedOf(search) {
    const found = /(?:^[?]|&)seed=(\d{1,15})(?:&|$)/.exec(search || "");
    return found ? Number(found[1]) : null;
  }

  // ?topic=K and ?lesson=NAME as the address gives them; null when absent.
  function linkOf(search) {
    const params = new URLSearchParams(search || "");
    return { topic: params.get("topic"), lesson: params.get("lesson") };
  }

  function element(id) { return typeof document === "undefined" ? null : document.getElementById(id); }

  function setUp() {
    if (canvas) return true;
    canvas = element("screen");
    if (!canvas) return false;
    context = canvas.getContext("2d", { alpha: false });
    frame = document.createElement("canvas");
    frame.width = Width;
    frame.height = Height;
    frameContext = frame.getContext("2d", { alpha: false });
    frameImage = frameContext.createImageData(Width, Height);
    layout();
    return true;
  }

  // The largest 4:3 rectangle of the window in whole device pixels; the
  // canvas holds the screen k times enlarged (nearest), k from that height.
  function layout() {
    if (!canvas) return;
    const ratio = window.devicePixelRatio || 1;
    const room = canvas.parentElement ? canvas.parentElement.getBoundingClientRect() : null;
    const roomWidth = Math.floor((room && room.width ? room.width : window.innerWidth) * ratio);
    const roomHeight = Math.floor((room && room.height ? room.height : window.innerHeight) * ratio);
    let width, height;
    if (roomWidth * 3 >= roomHeight * 4) {
      height = roomHeight;
      width = Math.floor(height * 4 / 3);
    } else {
      width = roomWidth;
      height = Math.floor(width * 3 / 4);
    }
    width = Math.max(width, 4);
    height = Math.max(height, 3);
    const scale = Math.min(MaxScale, Math.max(1, Math.ceil(height / Height)));
    const resized = scale !== page.scale;
    if (resized) {
      canvas.width = Width * scale;
      canvas.height = Height * scale;
      page.scale = scale;
    }
    canvas.style.width = width / ratio + "px";
    canvas.style.height = height / ratio + "px";
    if (resized) {
      // A new size clears the canvas: all of it again, at once.
      frameContext.putImageData(frameImage, 0, 0);
      drawRect({ x: 0, y: 0, width: Width, height: Height });
      waiting = null;
    }
  }

  // The rectangle `rect` of the frame canvas onto the page's canvas, k times enlarged.
  function drawRect(rect) {
    const k = page.scale;
    context.imageSmoothingEnabled = false;
    context.drawImage(frame, rect.x, rect.y, rect.width, rect.height, rect.x * k, rect.y * k, rect.width * k,
                      rect.height * k);
  }

  function union(a, b) {
    if (!a) return b;
    const x = Math.min(a.x, b.x), y = Math.min(a.y, b.y);
    return { x, y, width: Math.max(a.x + a.width, b.x + b.width) - x, height: Math.max(a.y + a.height, b.y + b.height) - y };
  }

  // The frame's changed rectangle uploaded and drawn: once an animation
  // frame, whatever came since the last.
  function drawFrame() {
    frameRequested = false;
    if (!waiting || !context) return;
    const rect = waiting;
    waiting = null;
    frameContext.putImageData(frameImage, 0, 0, rect.x, rect.y, rect.width, rect.height);
    drawRect(rect);
    ++page.draws;
    page.uploadedRows += rect.height;
    page.lastUpload = rect;
    const now = performance.now();
    if (page.firstShownAt === null) {
      page.firstShownAt = now;
      const note = element("note");
      if (note) note.textContent = "";
    }
    if (keyAt !== null) {
      page.keyToCanvas = now - keyAt;
      keyAt = null;
    }
  }

  // The backend's frame, RGBA bytes of the whole screen, of which the
  // rectangle (x, y, w, h) changed: kept, and drawn at the next animation
  // frame (at once while the page is hidden: it gets no frames).
  page.show = function (rgba, width, height, x, y, w, h) {
    if (!setUp() || width !== Width || height !== Height || !(w > 0 && h > 0)) return;
    frameImage.data.set(rgba.subarray(y * Width * 4, (y + h) * Width * 4), y * Width * 4);
    waiting = union(waiting, { x, y, width: w, height: h });
    ++page.presents;
    if (document.hidden) {
      drawFrame();
    } else if (!frameRequested) {
      frameRequested = true;
      requestAnimationFrame(drawFrame);
    }
  };

  page.frameWaiting = function () { return waiting !== null; };

  // The text mirror: one element a row, each changed only when what it
  // shows does, so that a screen reader announces the rows that changed.
  const mirror = {
    latest: [],       // the backend's last reading: { text, first, last } a row
    changedAt: [],    // ms, when each row last read differently
    runFrom: [],      // ms, when each row's run of changes began
    busyUntil: [],    // ms, until when each row reads "(changing)"
    shown: [],        // what each row's element shows, as a key
    lastReadChange: -Infinity,  // when any row last read differently
    lastUpdate: -Infinity,      // when the mirror last changed
    dirtySince: null,           // when the mirror first differed from the reading
    timer: null,
  };

  const sameRow = (a, b) => a.text === b.text && a.first === b.first && a.last === b.last;

  page.showText = function (text, highlights) {
    const rows = text.split("\n");
    if (rows.length > 1 && rows[rows.length - 1] === "") rows.pop();
    const now = performance.now();
    rows.forEach(function (rowText, i) {
      const row = { text: rowText, first: highlights ? highlights[2 * i] | 0 : 0,
                    last: highlights ? highlights[2 * i + 1] | 0 : 0 };
      const was = mirror.latest[i];
      mirror.latest[i] = row;
      if (was && sameRow(was, row)) return;
      mirror.lastReadChange = now;
      if (!was) return;  // the first reading
      if (!(now - mirror.changedAt[i] < RowRunGapMs)) mirror.runFrom[i] = now;
      mirror.changedAt[i] = now;
      if (now - mirror.runFrom[i] >= RowBusyMs || busy(i, now)) mirror.busyUntil[i] = now + RowStillMs;
    });
    mirror.latest.length = rows.length;
    ++page.texts;
    paceMirror();
  };

  const busy = (i, now) => now < (mirror.busyUntil[i] || 0);

  // What row i should show now, with a key to tell it by.
  function wantedRow(i, now) {
    const row = mirror.latest[i];
    if (busy(i, now)) return { text: ChangingRow, first: 0, last: 0, key: "busy" };
    return { text: row.text, first: row.first, last: row.last, key: row.first + "," + row.last + "," + row.text };
  }

  function mirrorDiffers(now) {
    const rows = element("text");
    if (!rows || rows.children.length !== mirror.latest.length) return true;
    return mirror.latest.some((row, i) => wantedRow(i, now).key !== mirror.shown[i]);
  }

  page.textCurrent = function (exceptRows) {
    const now = performance.now(), except = new Set(exceptRows || []);
    return !page.textBehind && mirror.latest.length > 0 &&
           mirror.latest.every((row, i) => except.has(i + 1) || (!busy(i, now) && wantedRow(i, now).key === mirror.shown[i]));
  };

  // When the mirror may change next: once the reading has been still for
  // MirrorGraceMs (or has kept changing for MirrorGapMs), and MirrorGapMs
  // after its last change.
  function mirrorDue() {
    if (mirror.dirtySince === null) return Infinity;
    const settled = Math.min(mirror.lastReadChange + MirrorGraceMs, mirror.dirtySince + MirrorGapMs);
    return Math.max(settled, mirror.lastUpdate + MirrorGapMs);
  }

  // Changes the mirror when it is due; else sets a timer for then, or for
  // the end of a busy row.
  function paceMirror() {
    if (!element("text")) return;
    const now = performance.now();
    if (!mirrorDiffers(now)) mirror.dirtySince = null;
    else if (mirror.dirtySince === null) mirror.dirtySince = now;
    if (now >= mirrorDue()) updateMirror(now);
    let next = mirrorDue();
    mirror.busyUntil.forEach((until) => { if (until > now) next = Math.min(next, until); });
    if (mirror.timer !== null) clearTimeout(mirror.timer);
    mirror.timer = next === Infinity ? null : setTimeout(function () {
      mirror.timer = null;
      paceMirror();
    }, Math.max(0, next - now) + 1);
  }

  // Shows the rows that differ from the reading (paceMirror calls it only
  // when some row does).
  function updateMirror(now) {
    const rows = element("text");
    while (rows.children.length < mirror.latest.length) rows.appendChild(document.createElement("div"));
    while (rows.children.length > mirror.latest.length) rows.lastChild.remove();
    mirror.shown.length = mirror.latest.length;
    mirror.latest.forEach((row, i) => {
      const wanted = wantedRow(i, now);
      if (wanted.key === mirror.shown[i]) return;
      showRow(rows.children[i], wanted);
      mirror.shown[i] = wanted.key;
    });
    mirror.dirtySince = null;
    mirror.lastUpdate = now;
    ++page.mirrorChanges;
  }

  // Text with its line art (box drawing, blocks) hidden from screen readers.
  function spokenParts(text) {
    const parts = [];
    let at = 0;
    for (const art of text.matchAll(LineArt)) {
      if (art.index > at) parts.push(document.createTextNode(text.slice(at, art.index)));
      const hidden = document.createElement("span");
      hidden.setAttribute("aria-hidden", "true");
      hidden.textContent = art[0];
      parts.push(hidden);
      at = art.index + art[0].length;
    }
    if (at < text.length) parts.push(document.createTextNode(text.slice(at)));
    return parts;
  }

  function showRow(div, row) {
    const parts = [];
    if (row.first > 0) {
      const marker = document.createElement("span");
      marker.className = "marker";
      marker.textContent = "> ";
      const mark = document.createElement("mark");
      mark.append(...spokenParts(row.text.slice(row.first - 1, row.last)));
      parts.push(marker, ...spokenParts(row.text.slice(0, row.first - 1)), mark, ...spokenParts(row.text.slice(row.last)));
      div.setAttribute("aria-current", "true");
    } else {
      parts.push(...spokenParts(row.text));
      div.removeAttribute("aria-current");
    }
    if (Spoken.test(row.text)) div.removeAttribute("aria-hidden");
    else div.setAttribute("aria-hidden", "true");  // nothing but drawing
    div.replaceChildren(...parts);
  }

  page.unknownProgram = function (name) {
    const note = element("note");
    if (note) note.textContent = "The course has no program named " + name + ".";
  };

  // The program's rest: a promise kept after `ms` or at the next key (at
  // once when one is waiting already).
  page.rest = function (ms) {
    return new Promise(function (done) {
      if (page.keys.length > 0) {
        done();
        return;
      }
      const timer = setTimeout(finish, ms);
      function finish() {
        clearTimeout(timer);
        wake = null;
        done();
      }
      wake = finish;
    });
  };

  page.takeKey = function () {
    if (page.keys.length === 0) return null;
    page.quiet = 0;
    return page.keys.shift();
  };

  page.loadItem = function (name) {
    try {
      return window.localStorage.getItem(name);
    } catch (e) {
      return null;  // no storage (a file: page in some browsers): no hand-over, no results
    }
  };

  page.storeItem = function (name, text) {
    try {
      window.localStorage.setItem(name, text);
      return true;
    } catch (e) {
      console.warn("cannot keep " + name + ": " + e);
      return false;
    }
  };

  page.removeItem = function (name) {
    try {
      window.localStorage.removeItem(name);
      return true;
    } catch (e) {
      console.warn("cannot remove " + name + ": " + e);
      return false;
    }
  };

  function tell(name, detail) {
    if (typeof window !== "undefined") window.dispatchEvent(new CustomEvent(name, { detail: detail }));
  }

  page.recorded = function (fields) { tell("vlab-result", fields); };
  page.handedOver = function (text) { tell("vlab-handover", { text: text }); };

  page.go = function (program) {
    page.started = program;
    const seed = page.seed === null ? "" : "?seed=" + page.seed;
    window.location.href = program + ".html" + seed;
  };

  // The program has ended: the last screen stays, a note says so, and the
  // next key typed anew starts the main menu again. The window hears
  // "vlab-ended" (scorm.js ends the learning platform's session).
  page.ended = function (status) {
    page.exitStatus = status;
    page.keys.length = 0;
    const note = element("note");
    if (note) note.textContent = EndedNote;
    tell("vlab-ended", { status: String(status) });
  };

  // A held key repeats faster than an animated lesson takes keys (one a
  // frame): its repeats join the queue only while it is empty, so a value
  // that a held key steps stops within a frame of the key's release. Keys
  // typed anew always join.
  function joinsQueue(repeat) { return !repeat || page.keys.length === 0; }

  // Keys typed on the screen (or with nothing else focused) go to the
  // program; the page's buttons keep theirs, and so does the results view
  // while it is open.
  function reachesProgram(target) {
    if (resultsOpen()) return false;
    return !target || target === canvas || target === document.body || target === document.documentElement ||
           target === document;
  }

  function forTheProgram(event) { return reachesProgram(event.target); }

  // Tab (with or without Shift, no other modifier) moves the focus on as
  // the browser does; F6 jumps between the screen and the page's buttons.
  function movesFocus(event) {
    if (event.ctrlKey || event.altKey || event.metaKey) return false;
    if (event.key === "Tab") return true;
    if (event.key !== FocusKey) return false;
    event.preventDefault();
    if (resultsOpen()) {
      closeResults();
    } else if (forTheProgram(event)) {
      const first = element("show-text");
      if (first) first.focus();
    } else {
      focusScreen();
    }
    return true;
  }

  function onKeyDown(event) {
    if (event.isComposing || BrowserKeys.has(event.key) || movesFocus(event) || !forTheProgram(event)) return;
    // Browser shortcuts with Ctrl, Alt or Meta stay (AltGr is Ctrl+Alt and types).
    const shortcut = event.metaKey || (event.ctrlKey !== event.altKey);
    if (!shortcut) event.preventDefault();
    if (page.exitStatus !== null) {
      // Not the held key that ended the course, nor a modifier alone.
      if (!event.repeat && !shortcut && !LoneModifiers.has(event.key) && page.started === null) page.go("VLABMENU");
      return;
    }
    if (!joinsQueue(event.repeat)) return;
    page.keys.push({ key: event.key, ctrl: event.ctrlKey, alt: event.altKey, meta: event.metaKey });
    page.quiet = 0;
    if (keyAt === null) keyAt = event.timeStamp;
    if (wake) wake();
  }

  // The hint shows whenever typing would not reach the program.
  function showFocus() {
    const hint = element("hint");
    if (!hint || !canvas) return;
    hint.hidden = document.hasFocus() && reachesProgram(document.activeElement);
  }

  function focusScreen() {
    if (canvas) canvas.focus({ preventScroll: true });
    showFocus();
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch((e) => console.warn("no full screen: " + e));
    }
    focusScreen();
  }

  function toggleText() {
    const text = element("text"), button = element("show-text");
    const shown = text.classList.toggle("shown");
    // Shown, it scrolls: the keyboard reaches it after the buttons.
    if (shown) text.setAttribute("tabindex", "0");
    else text.removeAttribute("tabindex");
    button.setAttribute("aria-pressed", String(shown));
    button.textContent = shown ? "Hide text" : "Show text";
    layout();
    focusScreen();
  }

  // ---- The results view ------------------------------------------------------

  let moduleReady = false;  // the module's functions can be called
  let openWhenReady = false;
  let delivered = null;     // what the module's vlab_web_results last gave

  page.takeResults = function (csv, table, answers, kept) {
    delivered = { csv: csv, table: table, answers: answers, kept: kept };
  };

  // The results kept in this browser, as the module reads them: { csv
  // (bytes), table (text), answers, kept }; null before the module is ready.
  function readResults() {
    if (!moduleReady) return null;
    delivered = null;
    Module["_vlab_web_results"]();
    return delivered;
  }

  const resultsOpen = () => { const view = element("results-view"); return !!(view && view.open); };

  // The view's table and its status line.
  function showResults(status) {
    const results = readResults();
    element("results-table").textContent = results ? results.table : "";
    element("results-status").textContent = status;
    return results;
  }

  function openResults() {
    const view = element("results-view");
    if (!view || view.open) return;
    if (!moduleReady) {
      openWhenReady = true;
      return;
    }
    showResults("");
    view.showModal();
    element("results-table").focus();
  }

  function closeResults() {
    const view = element("results-view");
    if (view && view.open) view.close();  // its close event gives the screen the keyboard
  }

  const answersText = (n) => n + (n === 1 ? " answer" : " answers");

  function downloadResults() {
    const results = showResults("");
    if (!results) return;
    const url = URL.createObjectURL(new Blob([results.csv], { type: "text/csv;charset=utf-8" }));
    const link = document.createElement("a");
    link.href = url;
    link.download = ResultsFileName;
    link.click();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
    element("results-status").textContent = ResultsFileName + " is downloaded (" + answersText(results.answers) + ").";
  }

  function clearResults() {
    const results = readResults();
    if (!results) return;
    if (!results.kept) {
      showResults("No results are kept in this browser: nothing to clear.");
      return;
    }
    const asked = "Clear the results kept in this browser (" + answersText(results.answers) +
                  ")? They cannot be brought back.";
    if (!window.confirm(asked)) {
      showResults("Nothing was cleared.");
      return;
    }
    const cleared = Module["_vlab_web_clear_results"]() === 0;
    showResults(cleared ? "The results are cleared." : "The browser's storage refused: nothing was cleared.");
  }

  if (typeof Module !== "undefined") {
    const before = Module["onRuntimeInitialized"];
    Module["onRuntimeInitialized"] = function () {
      moduleReady = true;
      if (before) before();
      if (openWhenReady) {
        openWhenReady = false;
        openResults();
      }
    };
  }

  function wirePage() {
    if (!setUp()) return;
    // Looked at once the focus has moved (during a blur it is nowhere yet).
    const showFocusSoon = function () { setTimeout(showFocus, 0); };
    document.addEventListener("focusin", showFocusSoon);
    document.addEventListener("focusout", showFocusSoon);
    window.addEventListener("focus", showFocusSoon);
    window.addEventListener("blur", showFocusSoon);
    const stage = element("stage");
    if (stage) stage.addEventListener("mousedown", (event) => { event.preventDefault(); focusScreen(); });
    // A click on a button leaves the focus on the screen; Tab still reaches them.
    // (No destructuring here: Emscripten's optimizer of this version cannot read it.)
    const buttons = { "fullscreen": toggleFullScreen, "show-text": toggleText, "results": openResults };
    Object.keys(buttons).forEach(function (id) {
      const button = element(id);
      if (!button) return;
      button.addEventListener("mousedown", function (event) { event.preventDefault(); });
      button.addEventListener("click", buttons[id]);
    });
    const view = element("results-view");
    if (view) {
      view.addEventListener("close", focusScreen);
      const controls = { "results-download": downloadResults, "results-clear": clearResults, "results-close": closeResults };
      Object.keys(controls).forEach(function (id) {
        const control = element(id);
        if (control) control.addEventListener("click", controls[id]);
      });
    }
    document.addEventListener("fullscreenchange", layout);
    focusScreen();
  }

  if (typeof window !== "undefined") {
    window.addEventListener("keydown", onKeyDown, true);
    window.addEventListener("resize", layout);
    // A hidden page gets no animation frames: what waits for one is drawn now.
    document.addEventListener("visibilitychange", function () { if (document.hidden) drawFrame(); });
    window.vlabPage = page;
    if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", wirePage);
    else wirePage();
  }
  return page;
})();
