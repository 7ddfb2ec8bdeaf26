// The page's side of the web backend (linked with --pre-js into the course
// module): the canvas, the key queue, the text mirror, keyboard focus and
// full screen, the stored hand-over file and going to another program's
// page. web_backend.cpp and web.cpp call VlabPage.*.
//
// The page (page.html.in) names its program in Module.vlabProgram; the
// address may fix the random seed with ?seed=N (the same self-test
// questions on every machine), kept on the pages the course goes on to.
//
// For tests, benchmarks and for looking on by hand, window.vlabPage is the
// same object: keys (the queue), quiet (looks in a row at the screen that
// found nothing new to show), presents, texts (text mirror updates),
// started (the program whose page is loading), exitStatus (set when the
// program has ended; a key then loads the main menu's page), firstShownAt
// (ms after the page's start when the first screen was drawn) and
// keyToCanvas (ms from the last key to the drawing that followed it).
var VlabPage = (function () {
  "use strict";
  const Width = 640, Height = 350, MaxScale = 12;  // 640 x 12 stays within every canvas limit
  // Keys the browser keeps: reload, full screen, developer tools.
  const BrowserKeys = new Set(["F5", "F11", "F12"]);
  // Keys that alone type nothing.
  const LoneModifiers = new Set(["Shift", "Control", "Alt", "AltGraph", "Meta", "OS", "CapsLock", "NumLock",
                                 "ScrollLock", "Fn", "Dead", "Unidentified"]);
  const EndedNote = "The course has ended. Press any key or reload to start again.";

  const page = {
    program: typeof Module !== "undefined" && Module.vlabProgram ? String(Module.vlabProgram) : "VLABMENU",
    seed: seedOf(typeof location === "undefined" ? "" : location.search),
    keys: [],
    quiet: 0,
    presents: 0,
    texts: 0,
    started: null,
    exitStatus: null,
    scale: 0,
    firstShownAt: null,
    keyToCanvas: null,
  };
  let keyAt = null;  // when the last key not yet followed by a drawing came
  let wake = null;   // ends the program's rest early (a key came)
  let canvas = null, context = null;
  let frame = null, frameContext = null, frameImage = null;

  // ?seed=N (digits only) fixes the random seed; anything else: none.
  function seedOf(search) {
    const found = /(?:^[?]|&)seed=(\d{1,15})(?:&|$)/.exec(search || "");
    return found ? Number(found[1]) : null;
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
    if (scale !== page.scale) {
      canvas.width = Width * scale;
      canvas.height = Height * scale;
      page.scale = scale;
    }
    canvas.style.width = width / ratio + "px";
    canvas.style.height = height / ratio + "px";
    draw();
  }

  function draw() {
    if (!context) return;
    context.imageSmoothingEnabled = false;
    context.drawImage(frame, 0, 0, canvas.width, canvas.height);
  }

  page.show = function (rgba, width, height) {
    if (!setUp() || width !== Width || height !== Height) return;
    frameImage.data.set(rgba);
    frameContext.putImageData(frameImage, 0, 0);
    draw();
    ++page.presents;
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
  };

  // The text mirror: one element a row, each changed only when its text
  // does, so that a screen reader announces the rows that changed.
  page.showText = function (text) {
    const mirror = element("text");
    if (!mirror) return;
    const rows = text.split("\n");
    if (rows.length > 1 && rows[rows.length - 1] === "") rows.pop();
    while (mirror.children.length < rows.length) mirror.appendChild(document.createElement("div"));
    while (mirror.children.length > rows.length) mirror.lastChild.remove();
    rows.forEach((row, i) => {
      if (mirror.children[i].textContent !== row) mirror.children[i].textContent = row;
    });
    ++page.texts;
  };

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
      return null;  // no storage (a file: page in some browsers): no hand-over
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

  page.go = function (program) {
    page.started = program;
    const seed = page.seed === null ? "" : "?seed=" + page.seed;
    window.location.href = program + ".html" + seed;
  };

  // The program has ended: the last screen stays, a note says so, and the
  // next key typed anew starts the main menu again.
  page.ended = function (status) {
    page.exitStatus = status;
    page.keys.length = 0;
    const note = element("note");
    if (note) note.textContent = EndedNote;
  };

  // A held key repeats faster than an animated lesson takes keys (one a
  // frame): its repeats join the queue only while it is empty, so a value
  // that a held key steps stops within a frame of the key's release. Keys
  // typed anew always join.
  function joinsQueue(repeat) { return !repeat || page.keys.length === 0; }

  // Keys typed on the screen (or with nothing else focused) go to the
  // program; the page's buttons keep theirs.
  function reachesProgram(target) {
    return !target || target === canvas || target === document.body || target === document.documentElement ||
           target === document;
  }

  function forTheProgram(event) { return reachesProgram(event.target); }

  function onKeyDown(event) {
    if (event.isComposing || BrowserKeys.has(event.key) || !forTheProgram(event)) return;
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
    const mirror = element("text"), button = element("show-text");
    const shown = mirror.classList.toggle("shown");
    button.setAttribute("aria-pressed", String(shown));
    button.textContent = shown ? "Hide text" : "Show text";
    layout();
    focusScreen();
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
    const buttons = { "fullscreen": toggleFullScreen, "show-text": toggleText };
    Object.keys(buttons).forEach(function (id) {
      const button = element(id);
      if (!button) return;
      button.addEventListener("mousedown", function (event) { event.preventDefault(); });
      button.addEventListener("click", buttons[id]);
    });
    document.addEventListener("fullscreenchange", layout);
    focusScreen();
  }

  if (typeof window !== "undefined") {
    window.addEventListener("keydown", onKeyDown, true);
    window.addEventListener("resize", layout);
    window.vlabPage = page;
    if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", wirePage);
    else wirePage();
  }
  return page;
})();
