// The page's side of the web host (host.cpp calls it): the desktop is the
// page's viewport in device pixels (CSS pixels times devicePixelRatio), each
// window of the program a frame with a caption and a canvas of its client
// area's size, placed where the model places it, one canvas pixel a device
// pixel; a fullscreen window's picture is scaled to the viewport keeping its
// aspect ratio, with black bars, the browser's own fullscreen asked for
// where a user's gesture allows it. A viewport resized is a desktop of the
// new size. Input is queued as records that the host's pump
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
  let shape = "";             // the pointer's shape over the canvases, as CSS names it
  let shown = true;           // the pointer shows
  let clipboard = "";         // the clipboard's text as the last read gave it
  let held = null;            // resolves the hold

  // Event types: host.cpp's enum Event.
  const KEY_DOWN = 1, KEY_UP = 2, TEXT = 3, MOVE = 4, BUTTON = 5, WHEEL = 6, FOCUS = 7,
        CLOSE = 8, RESIZED = 9, LEAVE = 10, DESKTOP = 11, PLACED = 12, DPI = 13, DROPPED = 14;

  // Device pixels: the model's. A CSS length of so many of them.
  const ratio = () => window.devicePixelRatio || 1;
  const css = pixels => pixels / ratio() + "px";
  const desktopSize = () => [Math.round(desktop.clientWidth * ratio()),
                             Math.round(desktop.clientHeight * ratio())];
  function post(type, record, code) {
    while (record.length < 5) record.push(0);
    events.push({type: type, record: record, code: code});
    if (wake) {
      wake();
      wake = null;
    }
  }

  // Dots per inch: CSS's 96 a CSS inch, times the device's pixels to a CSS
  // pixel. Another density (another screen, the page zoomed) is looked for
  // at each animation frame: the browser tells of it by no event of its own
  // in every case (a media query's change and a resize need not come).
  const dpi = () => Math.round(96 * ratio());
  let dpiTold = dpi();
  (function watchDensity() {
    if (dpi() !== dpiTold) post(DPI, [0, dpiTold = dpi()]);
    requestAnimationFrame(watchDensity);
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
    // A resizable window's corner.
    const corner = document.createElement("div");
    corner.style.cssText = "position:absolute;right:0;bottom:0;width:12px;height:12px;" +
        "cursor:nwse-resize;touch-action:none;display:none";
    const canvas = document.createElement("canvas");
    canvas.tabIndex = 0;
    // Touches and pens are the program's, not the page's gestures.
    canvas.style.cssText = "position:absolute;outline:none;image-rendering:pixelated;" +
        "touch-action:none";
    canvas.style.cursor = shown ? shape : "none";
    frame.append(caption, canvas, corner);
    desktop.appendChild(frame);
    const w = {id: id, frame: frame, caption: caption, title: title, canvas: canvas, corner: corner,
               context: canvas.getContext("2d"), client: [0, 0, 0, 0], fullscreen: false,
               wheel: [0, 0], pointer: null, held: 0, last: [0, 0], shown: false};

    // A press anywhere on the window raises it and gives it the keys.
    frame.addEventListener("pointerdown", () => {
      raise(w);
      if (document.activeElement !== canvas) canvas.focus();
    });
    // The caption drags the window, the corner sizes it.
    drags(w, caption, (o, dx, dy) => [o[0] + dx, o[1] + dy, o[2] + dx, o[3] + dy]);
    drags(w, corner, (o, dx, dy, c) => {
      // At least a pixel of client area.
      const least = [o[2] - o[0] - (c[2] - c[0]) + 1, o[3] - o[1] - (c[3] - c[1]) + 1];
      return [o[0], o[1], o[0] + Math.max(o[2] - o[0] + dx, least[0]),
              o[1] + Math.max(o[3] - o[1] + dy, least[1])];
    });
    canvas.addEventListener("focus", () => post(FOCUS, [id, 1]));
    canvas.addEventListener("blur", () => post(FOCUS, [id, 0]));
    // The mouse, a finger or a pen, one at a time: while one holds a
    // button the others are not heard. A pointer the system takes back
    // (pointercancel) releases its button where it was last.
    const other = e => w.pointer !== null && e.pointerId !== w.pointer;
    canvas.addEventListener("pointermove", e => {
      if (other(e)) return;
      w.last = point(w, e);
      post(MOVE, [id].concat(w.last));
    });
    canvas.addEventListener("pointerleave", e => {
      if (!other(e)) post(LEAVE, [id]);
    });
    canvas.addEventListener("pointerdown", e => {
      const button = [1, 3, 2, 4, 5][e.button];  // left, middle, right, X1, X2
      if (!button || other(e)) return;
      canvas.focus();
      canvas.setPointerCapture(e.pointerId);  // moves outside the canvas still come
      Object.assign(w, {pointer: e.pointerId, held: button, last: point(w, e)});
      post(BUTTON, [id, button, 1].concat(w.last));
    });
    const release = (e, at) => {
      if (w.pointer !== e.pointerId) return;
      w.pointer = null;
      post(BUTTON, [id, w.held, 0].concat(at));
    };
    canvas.addEventListener("pointerup", e => release(e, point(w, e)));
    canvas.addEventListener("pointercancel", e => release(e, w.last));
    canvas.addEventListener("contextmenu", e => e.preventDefault());
    // The side buttons are the program's, not the browser's back and forward.
    canvas.addEventListener("mouseup", e => {
      if (e.button > 2) e.preventDefault();
    });
    // Files dragged onto the canvas: each written to the program's file
    // system under /dropped, and given by that path.
    canvas.addEventListener("dragover", e => e.preventDefault());
    canvas.addEventListener("drop", async e => {
      e.preventDefault();
      for (const file of e.dataTransfer ? e.dataTransfer.files : []) {
        const bytes = new Uint8Array(await file.arrayBuffer());
        FS.mkdirTree("/dropped");
        const path = "/dropped/" + file.name;
        FS.writeFile(path, bytes);
        post(DROPPED, [id], path);
      }
    });
    // Each wheel's notches: one per line, per page, or per 100 pixels, away
    // from the user and to the right positive; parts of a notch add up.
    canvas.addEventListener("wheel", e => {
      e.preventDefault();
      const turn = (horizontal, delta) => {
        w.wheel[horizontal] += e.deltaMode === WheelEvent.DOM_DELTA_PIXEL ? delta / 100 :
            Math.sign(delta) * (e.deltaMode === WheelEvent.DOM_DELTA_LINE ? Math.abs(delta) : 1);
        const notches = Math.trunc(w.wheel[horizontal]);
        w.wheel[horizontal] -= notches;
        if (notches) post(WHEEL, [id, notches].concat(point(w, e), horizontal));
      };
      turn(0, -e.deltaY);
      turn(1, e.deltaX);
    }, {passive: false});
    // A size the page gave the canvas (the page's own style) goes back to
    // the model, in device pixels.
    new ResizeObserver(entries => {
      if (w.fullscreen || frame.style.display === "none") return;
      const box = entries[entries.length - 1].contentRect;
      const width = Math.round(box.width * ratio()), height = Math.round(box.height * ratio());
      if (width !== w.client[2] - w.client[0] || height !== w.client[3] - w.client[1])
        post(RESIZED, [id, width, height]);
    }).observe(canvas);
    return w;
  }

  // A window above the others; fullscreen ones above every other.
  let top = 0;
  function raise(w) {
    w.frame.style.zIndex = (w.fullscreen ? 1000000 : 0) + ++top;
  }

  // A drag of the handle with the left button (or a finger, or a pen):
  // each move posts the outer rectangle that rectangleAt(outer, dx, dy,
  // client) makes of the window's at the start, dx and dy in device pixels.
  function drags(w, handle, rectangleAt) {
    handle.addEventListener("pointerdown", e => {
      if (e.button !== 0 || w.fullscreen || e.target.tagName === "BUTTON") return;
      handle.setPointerCapture(e.pointerId);
      const x = e.clientX, y = e.clientY, outer = w.outer.slice(), client = w.client.slice();
      const move = m => {
        if (m.pointerId !== e.pointerId) return;
        post(PLACED, [w.id].concat(rectangleAt(outer, Math.round((m.clientX - x) * ratio()),
                                               Math.round((m.clientY - y) * ratio()), client)));
      };
      const end = u => {
        if (u.pointerId !== e.pointerId) return;
        handle.removeEventListener("pointermove", move);
        handle.removeEventListener("pointerup", end);
        handle.removeEventListener("pointercancel", end);
      };
      handle.addEventListener("pointermove", move);
      handle.addEventListener("pointerup", end);
      handle.addEventListener("pointercancel", end);
    });
  }

  // A press on the page outside the canvases (the desktop, a caption, a
  // close button) leaves the keys where they were.
  desktop.addEventListener("mousedown", e => {
    if (e.target.tagName !== "CANVAS") e.preventDefault();
  });

  function placeWindow(w) {
    const c = w.client, o = w.outer, width = c[2] - c[0], height = c[3] - c[1];
    const s = w.frame.style, cs = w.canvas.style;
    if (w.fullscreen) {
      const [vw, vh] = desktopSize();
      const scale = Math.min(vw / Math.max(width, 1), vh / Math.max(height, 1));
      Object.assign(s, {left: "0", top: "0", width: "100%", height: "100%",
                        background: "#000", border: "none"});
      w.caption.style.display = "none";
      w.corner.style.display = "none";
      Object.assign(cs, {left: css(Math.floor((vw - width * scale) / 2)),
                         top: css(Math.floor((vh - height * scale) / 2)),
                         width: css(width * scale), height: css(height * scale)});
      return;
    }
    // The frame's border is a CSS pixel; the canvas lies inside it.
    const border = w.captioned ? 1 : 0;
    Object.assign(s, {left: css(o[0]), top: css(o[1]), width: css(o[2] - o[0]),
                      height: css(o[3] - o[1]), background: "#c0c0c0",
                      border: w.captioned ? "1px solid #404040" : "none"});
    w.caption.style.display = w.captioned ? "" : "none";
    w.corner.style.display = w.resizable ? "" : "none";
    w.caption.style.height = Math.max((c[1] - o[1]) / ratio() - 2, 0) + "px";
    Object.assign(cs, {left: (c[0] - o[0]) / ratio() - border + "px",
                       top: (c[1] - o[1]) / ratio() - border + "px",
                       width: css(width), height: css(height)});
  }

  function isOurs(target) {
    for (const w of windows.values()) if (w.canvas === target) return true;
    return false;
  }

  // AltGr: the browser's AltGraph, or Control and Alt (as some systems
  // report it) giving a character other than the letter or digit the key
  // names, which Control and Alt alone give.
  function altGr(e) {
    if (e.getModifierState("AltGraph")) return true;
    const named = /^(Key|Digit)(.)$/.exec(e.code);
    return e.ctrlKey && e.altKey && !(named && named[2] === e.key.toUpperCase());
  }

  // Keys reach the program while one of its canvases has the focus. Alt
  // held with Control (AltGr) makes no system key, as on the platform.
  function keyEvent(type, e) {
    if (!isOurs(document.activeElement)) return;
    e.preventDefault();
    post(type, [0, type === KEY_DOWN && e.repeat ? 1 : 0, e.getModifierState("NumLock") ? 1 : 0,
                e.altKey && !e.ctrlKey ? 1 : 0], e.code);
    // A printable character typed without Alt, Control or Meta, or with AltGr, is text.
    if (type === KEY_DOWN && [...e.key].length === 1 && !e.metaKey &&
        (!e.altKey && !e.ctrlKey || altGr(e)))
      post(TEXT, [], e.key);
  }
  window.addEventListener("keydown", e => keyEvent(KEY_DOWN, e));
  window.addEventListener("keyup", e => keyEvent(KEY_UP, e));

  // The end, once: the windows gone, the exit status (or what stopped the
  // program) and a link to its log.
  let over = false;
  function ended(text, status) {
    if (over) return;
    over = true;
    for (const w of windows.values()) w.frame.remove();
    windows.clear();
    followFullscreen();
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
  // A failed load aborts with the request's event: said in words.
  Module.onAbort = what => ended(location.protocol === "file:" ?
      "cannot load the program from a file: open the page from a web server" :
      what instanceof Event ? "cannot load the program" : "aborted" + (what ? ": " + what : ""),
      "abort");

  // How the program stopped other than by its end: exit() (the status
  // shown already), a return to the browser, or a fault of its own.
  function stopped(e) {
    if (e instanceof ExitStatus || e === "unwind") return;
    ABORT = true;  // no more of the program runs
    ended("crashed: " + e, "crash");
  }
  function end(status) {
    try {
      exit(status);
    } catch (e) {
      stopped(e);
    }
  }
  // main's status: the runtime takes the return of a main that never
  // waited, but one that waited returns later, to Asyncify, which gives its
  // status only to a promise. Either way it is exit's, and a fault stops
  // the program with its text shown, never as an uncaught exception.
  Module.onRuntimeInitialized = () => {
    const main = Module._main;
    Module._main = (argc, argv) => {
      try {
        const status = main(argc, argv);
        if (!Asyncify.currData) return status;
        // Kept alive until then: the runtime would otherwise end the
        // program after a timer's callback, with no status; an exit()
        // called meanwhile ends it only now, with its status.
        runtimeKeepalivePush();
        Asyncify.whenDone().then(s => {
          runtimeKeepalivePop();
          end(s);
        }, e => {
          runtimeKeepalivePop();
          if (e instanceof ExitStatus) end(e.status);
          else stopped(e);
        });
      } catch (e) {
        stopped(e);
      }
      throw "unwind";  // the runtime's way of going back to the browser without an end
    };
  };

  // The viewport resized, or its device pixels (the page zoomed): each
  // window placed again, and the desktop's new size to the model.
  window.addEventListener("resize", () => {
    for (const w of windows.values()) placeWindow(w);
    post(DESKTOP, desktopSize());
  });

  // The browser's own fullscreen while a window of the program is
  // fullscreen, where it allows it: within a user's gesture (a key, a
  // click). Without one the window fills the viewport alone.
  function followFullscreen() {
    const wanted = [...windows.values()].some(w => w.fullscreen && w.shown);
    const gesture = navigator.userActivation && navigator.userActivation.isActive;
    if (wanted && !document.fullscreenElement && gesture)
      document.documentElement.requestFullscreen().catch(() => {});
    else if (!wanted && document.fullscreenElement)
      document.exitFullscreen().catch(() => {});
  }

  return {
    desktopWidth: () => desktopSize()[0],
    desktopHeight: () => desktopSize()[1],
    open: id => windows.set(id, makeWindow(id)),
    place(id, title, outer, client, captioned, resizable, visible, fullscreen) {
      const w = windows.get(id);
      const raised = fullscreen !== w.fullscreen || visible && !w.shown;
      Object.assign(w, {outer: outer, client: client, captioned: captioned,
                        resizable: resizable, fullscreen: fullscreen});
      w.title.textContent = title;
      w.canvas.setAttribute("aria-label", title);
      const shown = w.shown;
      w.shown = visible;
      w.frame.style.display = visible ? "" : "none";
      if (raised) raise(w);
      placeWindow(w);
      followFullscreen();
      if (visible) document.title = title;
      if (visible && !shown) w.canvas.focus();  // a window shown takes the focus
    },
    // The model activated the window: raised, its canvas takes the keys.
    activate(id) {
      const w = windows.get(id);
      if (!w) return;
      raise(w);
      w.canvas.focus();
    },
    dpi: dpi,
    close(id) {
      const w = windows.get(id);
      windows.delete(id);
      if (w) w.frame.remove();
      followFullscreen();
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
    cursor(show) {
      shown = show;
      desktop.style.cursor = shown ? "" : "none";
      for (const w of windows.values()) w.canvas.style.cursor = shown ? shape : "none";
    },
    cursorShape(css) {
      shape = css;
      if (shown) for (const w of windows.values()) w.canvas.style.cursor = shape;
    },
    // The page's icon from 0xAARRGGBB words, or the page's own for null.
    icon(argb, width, height) {
      let link = document.querySelector("link[rel=icon]");
      if (!argb) {
        if (link) link.remove();
        return;
      }
      const picture = document.createElement("canvas");
      picture.width = width;
      picture.height = height;
      const context = picture.getContext("2d"), image = context.createImageData(width, height);
      for (let i = 0; i < argb.length; i++) {
        const p = argb[i];
        image.data.set([(p >>> 16) & 255, (p >>> 8) & 255, p & 255, p >>> 24], i * 4);
      }
      context.putImageData(image, 0, 0);
      if (!link) {
        link = document.createElement("link");
        link.rel = "icon";
        document.head.appendChild(link);
      }
      link.href = picture.toDataURL("image/png");
    },
    // The clipboard's text read (the page must have the user's leave, and the
    // focus): its length in UTF-8 bytes, kept for clipboardText; -1 for none.
    async readClipboard() {
      try {
        clipboard = await navigator.clipboard.readText();
        return lengthBytesUTF8(clipboard);
      } catch (e) {
        clipboard = "";
        return -1;
      }
    },
    clipboardText: () => clipboard,
    writeClipboard(text) {
      navigator.clipboard.writeText(text).catch(() => {});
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
