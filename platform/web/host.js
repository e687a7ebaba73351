// The page's side of the web host (host.cpp calls it): the desktop is the
// page's viewport, each window of the program a frame with a caption and a
// canvas of its client area's size, placed where the model places it; a
// fullscreen window's picture is scaled to the viewport keeping its aspect
// ratio, with black bars. Input is queued as records that the host's pump
// takes. At the program's end its exit status and a link to its debug.txt
// are shown.
//
// Page settings, in the address's query: hold=n stops the program after its
// n-th picture until tarnHost.resume() (a screenshot of that picture).
var tarnHost = (function () {
  "use strict";
  const settings = new URLSearchParams(location.search);
  const hold = Number(settings.get("hold") || 0);
  const desktop = document.createElement("div");
  desktop.id = "tarn-desktop";
  desktop.style.cssText = "position:fixed;inset:0;overflow:hidden;background:#3a6ea5";
  document.body.appendChild(desktop);

  const windows = new Map();  // by the model's window handle
  const events = [];
  let wake = null;            // resolves a wait for the next event
  let presents = 0;
  let held = null;            // resolves the hold

  // Event types: host.cpp's enum Event.
  const KEY_DOWN = 1, KEY_UP = 2, TEXT = 3, MOVE = 4, BUTTON = 5, WHEEL = 6, FOCUS = 7,
        CLOSE = 8, RESIZED = 9, LEAVE = 10, DPI = 11;
  function post(type, record, code) {
    while (record.length < 5) record.push(0);
    events.push({type: type, record: record, code: code});
    if (wake) {
      wake();
      wake = null;
    }
  }

  // The screen's density: a change of devicePixelRatio (another screen, or
  // the page zoomed) ends the media query of the ratio it had.
  const dpi = () => Math.round(96 * (window.devicePixelRatio || 1));
  (function watchRatio() {
    matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`).addEventListener(
        "change", () => {
          post(DPI, [0, dpi()]);
          watchRatio();
        }, {once: true});
  })();

  // The pixel of the picture under the pointer: the canvas's own size over
  // the size it is shown at (scaled in fullscreen).
  function point(w, e) {
    const box = w.canvas.getBoundingClientRect();
    return [Math.floor((e.clientX - box.left) * w.canvas.width / box.width),
            Math.floor((e.clientY - box.top) * w.canvas.height / box.height)];
  }

  function makeWindow(id) {
    const frame = document.createElement("div");
    frame.style.cssText = "position:absolute;box-sizing:border-box;background:#c0c0c0;" +
        "border:1px solid #404040;display:none";
    const caption = document.createElement("div");
    caption.style.cssText = "position:absolute;left:0;right:0;top:0;overflow:hidden;" +
        "background:#000080;color:#fff;font:12px sans-serif;padding-left:4px;white-space:nowrap";
    const title = document.createElement("span");
    const closer = document.createElement("button");
    closer.textContent = "\u00d7";
    closer.title = "Close";
    closer.style.cssText = "position:absolute;right:1px;top:1px;bottom:1px;padding:0 4px;" +
        "font:11px sans-serif;line-height:1";
    closer.addEventListener("click", () => post(CLOSE, [id]));
    caption.append(title, closer);
    const canvas = document.createElement("canvas");
    canvas.tabIndex = 0;
    canvas.style.cssText = "position:absolute;outline:none;image-rendering:pixelated";
    frame.append(caption, canvas);
    desktop.appendChild(frame);
    const w = {id: id, frame: frame, caption: caption, title: title, canvas: canvas,
               context: canvas.getContext("2d"), client: [0, 0, 0, 0], fullscreen: false,
               wheel: 0};

    canvas.addEventListener("focus", () => post(FOCUS, [id, 1]));
    canvas.addEventListener("blur", () => post(FOCUS, [id, 0]));
    canvas.addEventListener("pointermove", e => post(MOVE, [id].concat(point(w, e))));
    canvas.addEventListener("pointerleave", () => post(LEAVE, [id]));
    canvas.addEventListener("pointerdown", e => {
      const button = [1, 3, 2][e.button];
      if (!button) return;
      canvas.focus();
      canvas.setPointerCapture(e.pointerId);  // moves outside the canvas still come
      post(BUTTON, [id, button, 1].concat(point(w, e)));
    });
    canvas.addEventListener("pointerup", e => {
      const button = [1, 3, 2][e.button];
      if (button) post(BUTTON, [id, button, 0].concat(point(w, e)));
    });
    canvas.addEventListener("contextmenu", e => e.preventDefault());
    // One notch per line, per page, or per 100 pixels, away from the user positive.
    canvas.addEventListener("wheel", e => {
      e.preventDefault();
      w.wheel -= e.deltaMode === WheelEvent.DOM_DELTA_PIXEL ? e.deltaY / 100 : Math.sign(e.deltaY) *
          (e.deltaMode === WheelEvent.DOM_DELTA_LINE ? Math.abs(e.deltaY) : 1);
      const notches = Math.trunc(w.wheel);
      w.wheel -= notches;
      if (notches) post(WHEEL, [id, notches].concat(point(w, e)));
    }, {passive: false});
    // A size the page gave the canvas (the frame's corner dragged, or the
    // page's own style) goes back to the model.
    new ResizeObserver(() => {
      if (w.fullscreen || frame.style.display === "none") return;
      const width = canvas.clientWidth, height = canvas.clientHeight;
      if (width !== w.client[2] - w.client[0] || height !== w.client[3] - w.client[1])
        post(RESIZED, [id, width, height]);
    }).observe(canvas);
    return w;
  }

  function placeWindow(w) {
    const c = w.client, o = w.outer, width = c[2] - c[0], height = c[3] - c[1];
    const s = w.frame.style, cs = w.canvas.style;
    if (w.fullscreen) {
      const vw = desktop.clientWidth, vh = desktop.clientHeight;
      const scale = Math.min(vw / Math.max(width, 1), vh / Math.max(height, 1));
      Object.assign(s, {left: "0", top: "0", width: vw + "px", height: vh + "px",
                        background: "#000", border: "none", resize: "none"});
      w.caption.style.display = "none";
      Object.assign(cs, {left: Math.floor((vw - width * scale) / 2) + "px",
                         top: Math.floor((vh - height * scale) / 2) + "px",
                         width: width * scale + "px", height: height * scale + "px"});
      return;
    }
    Object.assign(s, {left: o[0] + "px", top: o[1] + "px", width: o[2] - o[0] + "px",
                      height: o[3] - o[1] + "px", background: "#c0c0c0",
                      border: w.captioned ? "1px solid #404040" : "none"});
    w.caption.style.display = w.captioned ? "" : "none";
    w.caption.style.height = Math.max(c[1] - o[1] - 2, 0) + "px";
    Object.assign(cs, {left: c[0] - o[0] - (w.captioned ? 1 : 0) + "px",
                       top: c[1] - o[1] - (w.captioned ? 1 : 0) + "px",
                       width: width + "px", height: height + "px"});
  }

  function isOurs(target) {
    for (const w of windows.values()) if (w.canvas === target) return true;
    return false;
  }

  // Keys reach the program while one of its canvases has the focus.
  function keyEvent(type, e) {
    if (!isOurs(document.activeElement)) return;
    e.preventDefault();
    post(type, [0, type === KEY_DOWN && e.repeat ? 1 : 0, e.getModifierState("NumLock") ? 1 : 0,
                e.altKey ? 1 : 0], e.code);
    // A printable character typed without Alt, Control or Meta is text.
    if (type === KEY_DOWN && [...e.key].length === 1 && !e.altKey && !e.ctrlKey && !e.metaKey)
      post(TEXT, [], e.key);
  }
  window.addEventListener("keydown", e => keyEvent(KEY_DOWN, e));
  window.addEventListener("keyup", e => keyEvent(KEY_UP, e));

  // The end: the exit status, a link to the log, and the windows gone.
  function ended(text, status) {
    const bar = document.createElement("div");
    bar.id = "tarn-status";
    bar.dataset.status = status;
    bar.style.cssText = "position:fixed;left:8px;bottom:8px;padding:4px 8px;background:#fff;" +
        "font:14px sans-serif";
    bar.textContent = text + " ";
    try {
      const log = FS.readFile("/debug.txt");
      const link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob([log], {type: "text/plain"}));
      link.download = "debug.txt";
      link.textContent = "debug.txt";
      bar.appendChild(link);
    } catch (e) {
      bar.append("(no debug.txt)");
    }
    document.body.appendChild(bar);
  }
  Module.onExit = status => ended("exited with status " + status, status);
  Module.onAbort = what => ended("aborted: " + what, "abort");

  return {
    desktopWidth: () => desktop.clientWidth,
    desktopHeight: () => desktop.clientHeight,
    open: id => windows.set(id, makeWindow(id)),
    place(id, title, outer, client, captioned, visible, fullscreen) {
      const w = windows.get(id);
      Object.assign(w, {outer: outer, client: client, captioned: captioned,
                        fullscreen: fullscreen});
      w.title.textContent = title;
      w.canvas.setAttribute("aria-label", title);
      const shown = w.frame.style.display !== "none";
      w.frame.style.display = visible ? "" : "none";
      w.frame.style.zIndex = fullscreen ? 1 : 0;
      placeWindow(w);
      if (visible) document.title = title;
      if (visible && !shown) w.canvas.focus();  // a window shown takes the focus
    },
    // The model activated the window: its canvas takes the keys.
    activate(id) {
      const w = windows.get(id);
      if (w) w.canvas.focus();
    },
    // Dots per inch: CSS's 96 a CSS inch, times the device's pixels to a CSS pixel.
    dpi: dpi,
    close(id) {
      const w = windows.get(id);
      windows.delete(id);
      if (w) w.frame.remove();
    },
    draw(id, rgba, width, height) {
      const w = windows.get(id);
      if (!w) return;
      if (w.canvas.width !== width || w.canvas.height !== height) {
        w.canvas.width = width;
        w.canvas.height = height;
      }
      w.context.putImageData(new ImageData(rgba, width, height), 0, 0);
    },
    // A picture presented; true when the program is to hold at it.
    presented: () => ++presents === hold,
    cursor(shown) {
      desktop.style.cursor = shown ? "" : "none";
      for (const w of windows.values()) w.canvas.style.cursor = shown ? "" : "none";
    },
    take: () => events.shift(),
    nextEvent: () => events.length ? Promise.resolve() : new Promise(r => { wake = r; }),
    // A task's turn: the page paints and takes its input first. At the held
    // picture, no turn until resume().
    yieldToPage() {
      if (hold && presents === hold) return new Promise(r => { held = r; });
      return new Promise(r => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => r();
        channel.port2.postMessage(0);
      });
    },
    // The page's next animation frame, where the screen refreshes.
    nextFrame: () => new Promise(r => requestAnimationFrame(() => r())),
    get presents() { return presents; },
    get held() { return held !== null; },
    resume() {
      const r = held;
      held = null;
      if (r) r();
    },
    // The picture the canvas of the window titled so shows, as RGBA bytes
    // in base64 (for tests).
    canvasPixels(title) {
      for (const w of windows.values()) {
        if (w.title.textContent !== title) continue;
        const bytes = w.context.getImageData(0, 0, w.canvas.width, w.canvas.height).data;
        let text = "";
        for (let i = 0; i < bytes.length; i += 0x8000)
          text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        return {width: w.canvas.width, height: w.canvas.height, rgba: btoa(text)};
      }
      return null;
    },
  };
})();
