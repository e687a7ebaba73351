"""A page of the web build in headless Chromium, driven through its DevTools
protocol: the build directory served on localhost, the page's JavaScript
evaluated, keys and the mouse sent as the browser's own input, screenshots."""

import base64
import functools
import http.server
import json
import os
import shutil
import socketserver
import subprocess
import tempfile
import threading
import time
import urllib.parse
import urllib.request

import websocket


class Server:
    """The folder served on a free port of localhost."""

    def __init__(self, folder):
        handler = functools.partial(Quiet, directory=folder)
        self.httpd = socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler)
        self.httpd.daemon_threads = True
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


def box(element):
    """A JavaScript expression of the element's box on the page, [x, y, width,
    height] in CSS pixels; null while there is no such element."""
    return ("(e => e && (r => [r.x, r.y, r.width, r.height])(e.getBoundingClientRect()))(%s)"
            % element)


def chromium_path():
    """Chromium from CHROMIUM, else the first on PATH."""
    for name in [os.environ.get("CHROMIUM"), "chromium", "chromium-browser", "google-chrome"]:
        path = name and shutil.which(name)
        if path:
            return path
    raise RuntimeError("no chromium on PATH (set CHROMIUM)")


def read(path):
    with open(path) as f:
        return f.read()


class Browser:
    """Headless Chromium with one page of the given size."""

    def __init__(self, width=1920, height=1080):
        self.profile = tempfile.mkdtemp(prefix="tarn-chromium-")
        args = [chromium_path(), "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                "--user-data-dir=" + self.profile, "--remote-debugging-port=0",
                "--window-size=%d,%d" % (width, height), "about:blank"]
        # Chromium will not start as root with its sandbox.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + 30
        while not (os.path.exists(port_file) and read(port_file).count("\n") >= 1):
            if time.time() > deadline or self.process.poll() is not None:
                raise RuntimeError("chromium did not start")
            time.sleep(0.05)
        port = int(read(port_file).split()[0])
        targets = json.load(urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port))
        page = next(t for t in targets if t["type"] == "page")
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=60,
                                                  suppress_origin=True)
        self.next_id = 0
        self.exceptions = []  # the page's uncaught exceptions, once Runtime.enable is called

    def close(self):
        try:
            self.socket.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            shutil.rmtree(self.profile, ignore_errors=True)

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("method") == "Runtime.exceptionThrown":
                details = message["params"]["exceptionDetails"]
                self.exceptions.append(details.get("exception", {}).get("description") or
                                       details.get("text"))
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message["result"]

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def wait_for(self, expression, seconds=30):
        """The expression's value once it is true."""
        deadline = time.time() + seconds
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.time() > deadline:
                raise TimeoutError("not within %ss: %s" % (seconds, expression))
            time.sleep(0.05)

    def open(self, url):
        self.call("Page.navigate", url=url)

    def key(self, code, key, down=True, vk=0, text=None, modifiers=0):
        """A key pressed or released as the browser's own input; modifiers:
        Alt 1, Control 2, Meta 4, Shift 8."""
        event = {"type": "keyDown" if down else "keyUp", "code": code, "key": key,
                 "windowsVirtualKeyCode": vk, "modifiers": modifiers}
        if text is not None and down:
            event["text"] = text
        self.call("Input.dispatchKeyEvent", **event)

    def tap(self, code, key, vk=0, text=None, modifiers=0):
        self.key(code, key, True, vk, text, modifiers)
        self.key(code, key, False, vk, None, modifiers)

    def click(self, x, y, button="left"):
        """A click at (x, y) of the page."""
        held = {"left": 1, "right": 2, "middle": 4, "back": 8, "forward": 16}[button]
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        self.call("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button=button,
                  buttons=held, clickCount=1)
        self.call("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button=button,
                  buttons=0, clickCount=1)

    def wheel(self, x, y, delta_y, delta_x=0):
        self.call("Input.dispatchMouseEvent", type="mouseWheel", x=x, y=y, deltaX=delta_x,
                  deltaY=delta_y)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))


class Page:
    """A program of the web build in a page of width x height CSS pixels,
    scale device pixels each (devicePixelRatio), its host's object tarnHost
    there; with hold, the program stops after that many pictures until
    tarnHost.resume(); args are the program's arguments."""

    def __init__(self, build, program, width=1920, height=1080, hold=0, args="", scale=1):
        self.server = Server(build)
        try:
            self.browser = Browser(width, height)
        except BaseException:
            self.server.close()
            raise
        self.scale = scale
        b = self.browser
        self.resize(width, height)
        # Keys reach the page as if its window had the system's focus.
        b.call("Emulation.setFocusEmulationEnabled", enabled=True)
        b.call("Runtime.enable")  # its uncaught exceptions are kept in exceptions
        query = ("program=%s" % program + ("&hold=%d" % hold if hold else "") +
                 ("&args=%s" % urllib.parse.quote(args) if args else ""))
        b.open("http://127.0.0.1:%d/tarn.html?%s" % (self.server.port, query))
        b.wait_for("typeof tarnHost == 'object'")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        try:
            self.browser.close()
        finally:
            self.server.close()

    def __getattr__(self, name):
        return getattr(self.browser, name)

    def resize(self, width, height):
        """The page's viewport of width x height CSS pixels, as a browser window resized."""
        self.width, self.height = width, height
        self.browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                          deviceScaleFactor=self.scale, mobile=False)

    def exit_status(self, seconds=30):
        """The program's exit status as the page shows it."""
        status = self.browser.wait_for(
            "document.getElementById('tarn-status')?.dataset.status", seconds)
        return int(status) if status.lstrip("-").isdigit() else status

    def screenshot_rgb(self, path):
        """A screenshot saved at path (PNG), and its pixels as RGB bytes, row by
        row, in device pixels."""
        self.browser.screenshot(path)
        rgb = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True,
                             stdout=subprocess.PIPE).stdout
        if len(rgb) != self.width * self.height * self.scale * self.scale * 3:
            raise RuntimeError("a screenshot of another size than the page's")
        return rgb
