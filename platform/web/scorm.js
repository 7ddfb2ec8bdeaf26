// The course inside a learning platform: the SCORM 1.2 run-time's side of
// every page. Loaded before the course module (vlab-course.js); outside a
// platform (no run-time found) it does nothing at all.
//
// Finding the run-time: an object named API with the LMS* functions in this
// window, its parents (at most ApiSearchDepth of them) or the window that
// opened it, as the run-time environment defines. Frames of another origin
// cannot be looked into and count as none.
//
// A launch is one session of the run-time, and every program of the course
// is its own page, each going to the next in the platform's frame: so every
// page calls LMSInitialize, and a page after the first finds the session
// open already (LMSInitialize refuses, but the run-time answers LMSGetValue
// and the tab's session storage holds the session's start, which LMSFinish
// clears) and goes on with it. The first page of a session restores the
// hand-over file kept in cmi.suspend_data into the page's storage
// ("VLABPATH.TXT", where page.js keeps it) before the course module starts,
// so the main menu opens on the topic the student last started, on any
// machine; it sets cmi.core.lesson_status to "incomplete" unless the status
// shows an earlier session went further, cmi.core.score.min 0 and .max 100
// and cmi.core.exit "suspend" (the platform resumes the next launch).
//
// The page's events (page.js):
// - "vlab-result", detail the RESULTS.CSV record's fields as strings (date,
//   time, program, topicLine, topic, question, answer, right, shown): the
//   answer becomes cmi.interactions.N (N = cmi.interactions._count as the
//   run-time reads it back) with its id (program, topic and kind of
//   question joined by ".", letters and digits, "_" for the rest), type
//   "fill-in", student_response (the answer), result ("correct", "wrong",
//   or "neutral" for an answer shown on request) and time (the answer's,
//   HH:MM:SS). Answers right or wrong count in cmi.core.score.raw, the whole
//   per cent right over all of them; shown answers count in neither. The
//   first answer right or wrong finishes a self-test: lesson_status becomes
//   "completed".
// - "vlab-handover", detail { text }: the hand-over file as just stored.
// - "vlab-ended": the course has ended (the main menu's "Q"): LMSFinish.
// The counts behind the score (the run-time gives back score.raw, not the
// answers: interactions are write-only in 1.2) and the hand-over text are
// kept in cmi.suspend_data as JSON, {"handOver":TEXT,"right":R,"answered":A},
// at most SuspendLimit characters (a hand-over text too long for it is left
// out). Each change is committed at once.
//
// Leaving: a page left for another page of the course (page.js's go, which
// sets vlabPage.started) commits; a page left otherwise (the platform
// closes the frame, the window closes) sets cmi.core.session_time (the
// time since the session's first page) and calls LMSFinish, as does the
// end of the course.
//
// window.vlabScorm: { active } (a run-time was found and the session is
// open), for tests and for looking on by hand.
(function () {
  "use strict";
  const ApiSearchDepth = 7;
  const HandOverItem = "VLABPATH.TXT";
  const SessionStartItem = "vlab-scorm-session-start";  // sessionStorage: survives the course's pages
  const SuspendLimit = 4096;
  const TextLimit = 255;  // interaction ids and student responses
  const Settled = new Set(["completed", "passed", "failed"]);  // a status that "incomplete" never undoes

  const bridge = { active: false };
  if (typeof window === "undefined") return;
  window.vlabScorm = bridge;

  // The run-time in `win` or one of its parents; null when there is none.
  function apiAbove(win) {
    try {
      for (let depth = 0; win; ++depth) {
        const api = win.API;
        if (api && typeof api.LMSInitialize === "function" && typeof api.LMSGetValue === "function") return api;
        if (depth === ApiSearchDepth || !win.parent || win.parent === win) return null;
        win = win.parent;
      }
    } catch (e) {
      // A frame of another origin: no run-time of ours.
    }
    return null;
  }

  function findApi() {
    const api = apiAbove(window);
    if (api) return api;
    try {
      return window.opener ? apiAbove(window.opener) : null;
    } catch (e) {
      return null;
    }
  }

  const api = findApi();
  if (!api) return;

  function call(name, ...args) {
    try {
      return String(api[name](...args));
    } catch (e) {
      console.warn("the learning platform's " + name + " failed: " + e);
      return "false";
    }
  }
  const get = (element) => call("LMSGetValue", element);
  const set = (element, value) => call("LMSSetValue", element, String(value)) === "true";
  const commit = () => call("LMSCommit", "");
  const succeeded = () => call("LMSGetLastError") === "0";

  // The session's start (ms) as this tab keeps it for the course's pages:
  // null when none is kept, undefined when the tab keeps nothing.
  function keptStart() {
    try {
      const start = window.sessionStorage.getItem(SessionStartItem);
      return start === null ? null : Number(start);
    } catch (e) {
      return undefined;
    }
  }

  // LMSInitialize, or the session an earlier page of the course opened and
  // has not finished (a run-time may still answer after LMSFinish).
  const opened = call("LMSInitialize", "") === "true";
  if (!opened) {
    if (keptStart() === null) return;
    get("cmi.core.lesson_status");
    if (!succeeded()) return;  // no session to record in: the platform refused it
  }
  bridge.active = true;

  // What suspend_data keeps; anything else found there counts as nothing kept.
  function keptState(text) {
    const state = { handOver: null, right: 0, answered: 0 };
    let kept;
    try {
      kept = JSON.parse(text);
    } catch (e) {
      return state;
    }
    if (!kept || typeof kept !== "object") return state;
    if (typeof kept.handOver === "string") state.handOver = kept.handOver;
    if (Number.isSafeInteger(kept.answered) && Number.isSafeInteger(kept.right) && kept.right >= 0 &&
        kept.right <= kept.answered) {
      state.right = kept.right;
      state.answered = kept.answered;
    }
    return state;
  }

  function suspendData(state) {
    const full = JSON.stringify({ handOver: state.handOver, right: state.right, answered: state.answered });
    if (full.length <= SuspendLimit) return full;
    return JSON.stringify({ right: state.right, answered: state.answered });
  }

  const state = keptState(get("cmi.suspend_data"));

  function keepState() {
    set("cmi.suspend_data", suspendData(state));
  }

  if (opened) {
    if (state.handOver !== null) {
      try {
        window.localStorage.setItem(HandOverItem, state.handOver);
      } catch (e) {
        console.warn("cannot restore " + HandOverItem + ": " + e);
      }
    }
    // A start kept already stays: where the run-time lets every page
    // initialise, the course's pages are still one session.
    if (keptStart() === null) {
      try {
        window.sessionStorage.setItem(SessionStartItem, String(Date.now()));
      } catch (e) {
        // No session time then.
      }
    }
    if (!Settled.has(get("cmi.core.lesson_status"))) set("cmi.core.lesson_status", "incomplete");
    set("cmi.core.score.min", "0");
    set("cmi.core.score.max", "100");
    set("cmi.core.exit", "suspend");
    commit();
  }

  // Letters and digits: runs of anything else become "_".
  function identifierPart(text) {
    return String(text || "").replace(/[^A-Za-z0-9]+/g, "_").replace(/^_+|_+$/g, "");
  }

  function interactionId(result) {
    const topic = identifierPart(result.topic) || identifierPart(result.topicLine);
    return [identifierPart(result.program), topic, identifierPart(result.question)]
      .filter((part) => part !== "").join(".").slice(0, TextLimit) || "answer";
  }

  function clockTime(text) {
    if (/^([01]\d|2[0-3]):[0-5]\d:[0-5]\d$/.test(text || "")) return text;
    const now = new Date(), two = (n) => String(n).padStart(2, "0");
    return two(now.getHours()) + ":" + two(now.getMinutes()) + ":" + two(now.getSeconds());
  }

  function recordInteraction(result, outcome) {
    const count = Number(get("cmi.interactions._count"));
    if (!succeeded() || !Number.isSafeInteger(count) || count < 0) return;  // the platform keeps none
    const at = "cmi.interactions." + count + ".";
    if (!set(at + "id", interactionId(result))) return;
    set(at + "type", "fill-in");
    set(at + "student_response", String(result.answer || "").slice(0, TextLimit));
    set(at + "result", outcome);
    set(at + "time", clockTime(result.time));
  }

  function onResult(event) {
    const result = event.detail;
    if (!bridge.active || !result || typeof result !== "object") return;
    const shown = result.shown === "1", right = !shown && result.right === "1";
    recordInteraction(result, shown ? "neutral" : right ? "correct" : "wrong");
    if (!shown) {
      state.answered += 1;
      if (right) state.right += 1;
      set("cmi.core.score.raw", String(Math.round((100 * state.right) / state.answered)));
      if (!Settled.has(get("cmi.core.lesson_status"))) set("cmi.core.lesson_status", "completed");
    }
    keepState();
    commit();
  }

  function onHandOver(event) {
    const text = event.detail && event.detail.text;
    if (!bridge.active || typeof text !== "string" || text === state.handOver) return;
    state.handOver = text;
    keepState();
    commit();
  }

  // HHHH:MM:SS since the session's first page; null when not known.
  function sessionTime() {
    const start = keptStart();
    if (!start || !(Date.now() >= start)) return null;
    const seconds = Math.min(Math.floor((Date.now() - start) / 1000), 9999 * 3600 + 3599);
    const two = (n) => String(n).padStart(2, "0");
    return two(Math.floor(seconds / 3600)) + ":" + two(Math.floor(seconds / 60) % 60) + ":" + two(seconds % 60);
  }

  function finish() {
    if (!bridge.active) return;
    bridge.active = false;
    set("cmi.core.exit", "suspend");
    const time = sessionTime();
    if (time !== null) set("cmi.core.session_time", time);
    call("LMSFinish", "");
    try {
      window.sessionStorage.removeItem(SessionStartItem);
    } catch (e) {
      // Nothing kept to clear.
    }
  }

  function onPageHide() {
    if (!bridge.active) return;
    const page = window.vlabPage;
    if (page && page.started !== null && page.started !== undefined) commit();  // on to the course's next page
    else finish();
  }

  window.addEventListener("vlab-result", onResult);
  window.addEventListener("vlab-handover", onHandOver);
  window.addEventListener("vlab-ended", finish);
  window.addEventListener("pagehide", onPageHide);
})();
