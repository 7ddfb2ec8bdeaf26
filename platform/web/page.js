// The page's side of the web backend (linked with --pre-js into each
// program's .js): the canvas, the key queue, the stored hand-over file
// and going to another program's page. web_backend.cpp calls VlabPage.*.
//
// For tests and for looking on by hand, window.vlabPage is the same object:
// keys (the queue), quiet (looks in a row at the screen that found nothing
// new to show), presents, started (the program whose page is loading) and
// exitStatus (set when the program has ended).
var VlabPage = (function () {
  "use strict";
  const Width = 640, Height = 350, MaxScale = 12;  // 640 x 12 stays within every canvas limit
  // Keys the browser keeps: reload, full screen, developer tools.
  const BrowserKeys = new Set(["F5", "F11", "F12"]);

  const page = {
    keys: [],
    quiet: 0,
    presents: 0,
    started: null,
    exitStatus: null,
    scale: 0,
  };
  let canvas = null, context = null;
  let frame = null, frameContext = null, frameImage = null;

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
    window.location.href = program + ".html";
  };

  page.ended = function (status) {
    page.exitStatus = status;
    const note = element("note");
    if (note) note.textContent = "The program has ended. Reload the page to start it again.";
  };

  function onKeyDown(event) {
    if (event.isComposing || BrowserKeys.has(event.key) || page.exitStatus !== null) return;
    page.keys.push({ key: event.key, ctrl: event.ctrlKey, alt: event.altKey, meta: event.metaKey });
    page.quiet = 0;
    // Browser shortcuts with Ctrl, Alt or Meta stay (AltGr is Ctrl+Alt and types).
    const shortcut = event.metaKey || (event.ctrlKey !== event.altKey);
    if (!shortcut) event.preventDefault();
  }

  if (typeof window !== "undefined") {
    window.addEventListener("keydown", onKeyDown, true);
    window.addEventListener("resize", layout);
    window.vlabPage = page;
  }
  return page;
})();
