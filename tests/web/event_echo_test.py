"""The event echo in a page: a right click, Shift+A, b, a left click, the
wheel away and back, the horizontal wheel left and right, the side buttons, then Escape, arrive as the same events as on the sdl
host (tests/x11/event_run.cpp); typed text beyond ASCII, a character beyond
16 bits among it, arrives whole, as on the sdl host; a size the page gives
the canvas arrives as a resize, a change of devicePixelRatio as a change of
density. The international keys and AltGr's text;
touches and a pen as the mouse, one pointer at a time; each pointer's shape
as its CSS cursor; the icon, drops, the clipboard and the window's place.
Usage: event_echo_test.py web-build-directory node"""

import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page  # noqa: E402

BUILD = sys.argv[1]
# The canvas's frame, found by its title.
FRAME = "[...document.querySelectorAll('canvas')].find(c => c.getAttribute('aria-label') == 'events')"


class EventEchoInAPage(unittest.TestCase):
    def test_events_arrive_as_on_the_sdl_host(self):
        with page.Page(BUILD, "tests/web/event_echo") as p:
            box = p.wait_for(page.box(FRAME))
            x, y = box[0] + box[2] / 2, box[1] + box[3] / 2
            p.click(x, y, "right")
            p.key("ShiftLeft", "Shift", True, 16, modifiers=8)
            p.tap("KeyA", "A", 65, "A", modifiers=8)
            p.key("ShiftLeft", "Shift", False, 16)
            p.tap("KeyB", "b", 66, "b")
            p.click(x, y, "left")
            p.wheel(x, y, -100)
            p.wheel(x, y, 100)
            # The horizontal wheel left and right, then the side buttons.
            p.wheel(x, y, 0, -100)
            p.wheel(x, y, 0, 100)
            p.click(x, y, "back")
            p.click(x, y, "forward")
            for text in ["\u00e9", "\u20ac", "\U0001F600"]:
                p.tap("", text, 0, text)
            p.evaluate("(c => { c.style.width = '400px'; c.style.height = '300px'; })(%s)" % FRAME)
            p.wait_for("tarnHost.presents > 0 && new Promise(r => setTimeout(() => r(true), 500))")
            p.tap("Escape", "Escape", 27)
            self.assertEqual(p.exit_status(), 0)
            text = p.evaluate("FS.readFile('/events.txt', {encoding: 'utf8'})")

        # As on the sdl host: moves, leaves and focus left out, the right button's
        # events (which come before the echo's window has the focus there)
        # too, each mouse point inside the 32 x 20 frame.
        arrived, resizes = [], []
        point = re.compile(r"(.*) at ([0-9]+),([0-9]+)(.*)")
        for line in text.splitlines():
            if line.startswith(("move", "leave", "focus")):
                continue
            if line.startswith("resize"):
                resizes.append(line)
                continue
            m = point.fullmatch(line)
            if m:
                self.assertTrue(int(m[2]) < 32 and int(m[3]) < 20, line)
                line = m[1] + m[4]
            arrived.append(line)
            if line == "down 27 code 2000 mods 0":
                break
        self.assertEqual(arrived, [
            "press 2 held 2", "release 2 held 0", "down 16 code 9999 mods 1",
            "down 65 code 9999 mods 1", "text A", "up 65 code 9999 mods 1",
            "up 16 code 9999 mods 0", "down 66 code 9999 mods 0", "text b",
            "up 66 code 9999 mods 0", "press 1 held 1", "release 1 held 0", "wheel 1",
            "wheel -1", "wheel 0 x -1", "wheel 0 x 1", "press 4 held 8", "release 4 held 0",
            "press 5 held 16", "release 5 held 0", "text \u00e9", "text \u20ac", "text \U0001F600",
            "down 27 code 2000 mods 0"])
        self.assertIn("resize 400x300", resizes)

    def test_a_change_of_density_is_an_event_of_the_display(self):
        # The page zoomed, or moved to a screen of twice the density:
        # devicePixelRatio 2, 192 dots per inch.
        with page.Page(BUILD, "tests/web/event_echo") as p:
            p.wait_for("(c => c && document.activeElement == c)(%s)" % FRAME)
            p.scale = 2
            p.resize(p.width, p.height)
            p.wait_for("window.devicePixelRatio == 2 && tarnHost.presents > 0 && "
                       "new Promise(r => setTimeout(() => r(true), 500))")
            p.tap("Escape", "Escape", 27)
            self.assertEqual(p.exit_status(), 0)
            text = p.evaluate("FS.readFile('/events.txt', {encoding: 'utf8'})")
            dpi = p.evaluate("FS.readFile('/dpi.txt', {encoding: 'utf8'})")
        self.assertEqual(dpi, "96\n")
        self.assertEqual([line for line in text.splitlines() if line.startswith("dpi")],
                         ["dpi 192"])

    def test_each_pointers_shape_is_its_css_cursor(self):
        with page.Page(BUILD, "tests/web/event_echo") as p:
            box = p.wait_for(page.box(FRAME))
            p.click(box[0] + box[2] / 2, box[1] + box[3] / 2, "left")  # the pointer over it
            looks = []
            for shape in range(9):
                p.tap("KeyC", "c", 67, "c")
                p.wait_for("FS.readFile('/events.txt', {encoding: 'utf8'})"
                           ".includes('cursor %d\\n')" % shape)
                looks.append(p.evaluate("%s.style.cursor" % FRAME))
            p.tap("Escape", "Escape", 27)
            self.assertEqual(p.exit_status(), 0)
        self.assertEqual(looks, ["", "text", "wait", "crosshair", "pointer", "ew-resize",
                                 "ns-resize", "move", "not-allowed"])

    def test_the_icon_is_the_pages(self):
        with page.Page(BUILD, "tests/web/event_echo") as p:
            p.wait_for("!!(%s)" % FRAME)
            p.tap("KeyI", "i", 73, "i")
            # The icon's picture as the page has it, read back through a canvas.
            pixels = p.wait_for(
                "(l => l && new Promise(r => { const i = new Image(); i.onload = () => {"
                " const c = document.createElement('canvas'); c.width = i.width;"
                " c.height = i.height; const x = c.getContext('2d'); x.drawImage(i, 0, 0);"
                " r([i.width, i.height, ...x.getImageData(0, 0, i.width, i.height).data]); };"
                " i.src = l.href; }))(document.querySelector('link[rel=icon]'))")
            p.tap("Escape", "Escape", 27)
            self.assertEqual(p.exit_status(), 0)
        colours = [0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0xFFFF00, 0x00FFFF, 0xFF00FF]
        self.assertEqual(pixels[:2], [4, 2])
        self.assertEqual(pixels[2:], [b for c in colours
                                      for b in (c >> 16, (c >> 8) & 255, c & 255, 255)])

    def test_files_dropped_on_the_canvas_are_in_its_file_system(self):
        with page.Page(BUILD, "tests/web/event_echo") as p:
            p.wait_for("!!(%s)" % FRAME)
            # As the browser gives a drop of files: a DataTransfer of them.
            p.evaluate("(c => { const d = new DataTransfer();"
                       " d.items.add(new File(['sky'], 'sky.png'));"
                       " d.items.add(new File(['\u00e9t\u00e9'], '\u00e9t\u00e9 \u65e5.txt'));"
                       " c.dispatchEvent(new DragEvent('drop', {dataTransfer: d, bubbles: true,"
                       " cancelable: true})); })(%s)" % FRAME)
            p.wait_for("FS.readFile('/events.txt', {encoding: 'utf8'}).includes('.txt')")
            contents = p.evaluate("FS.readFile('/dropped/sky.png', {encoding: 'utf8'})")
            p.tap("Escape", "Escape", 27)
            self.assertEqual(p.exit_status(), 0)
            text = p.evaluate("FS.readFile('/events.txt', {encoding: 'utf8'})")
        self.assertEqual([line for line in text.splitlines() if line.startswith("dropped")],
                         ["dropped /dropped/sky.png", "dropped /dropped/\u00e9t\u00e9 \u65e5.txt"])
        self.assertEqual(contents, "sky")

    def test_the_drawing_area_goes_where_it_is_put_on_the_page(self):
        with page.Page(BUILD, "tests/web/event_echo") as p:
            box = p.wait_for(page.box(FRAME))
            p.click(box[0] + box[2] / 2, box[1] + box[3] / 2, "left")
            p.tap("KeyP", "p", 80, "p")
            at = p.wait_for("(c => (r => r.x == 200 && [r.x, r.y])(c.getBoundingClientRect()))"
                            "(%s)" % FRAME, seconds=10)
            p.tap("Escape", "Escape", 27)
            self.assertEqual(p.exit_status(), 0)
            text = p.evaluate("FS.readFile('/events.txt', {encoding: 'utf8'})")
        self.assertEqual(at, [200, 150])
        self.assertIn("moved to 200,150", text.splitlines())
        self.assertTrue(any(line.startswith("position 200,150 ") for line in text.splitlines()))

    def test_frames_kept_in_shape_on_black_bars(self):
        # The 32 x 20 frame kept in shape on the drawing area of a 320 x 240
        # window: bars above and below, where a click is outside the frame
        # (-1, -1), as on the sdl host (tests/x11/event_run.cpp).
        with page.Page(BUILD, "tests/web/event_echo") as p:
            p.wait_for("(c => c && document.activeElement == c)(%s)" % FRAME)
            p.tap("KeyS", "s", 83, "s")
            p.wait_for("FS.readFile('/events.txt', {encoding: 'utf8'}).includes('scaling ')")
            p.wait_for("tarnHost.presents > 2 && new Promise(r => setTimeout(() => r(true), 200))")
            box = p.evaluate(page.box(FRAME))
            p.click(box[0] + box[2] / 2, box[1] + 1, "left")
            p.click(box[0] + box[2] / 2, box[1] + box[3] / 2, "left")
            p.click(box[0] + box[2] / 2, box[1] + box[3] - 1, "left")
            p.tap("Escape", "Escape", 27)
            self.assertEqual(p.exit_status(), 0)
            text = p.evaluate("FS.readFile('/events.txt', {encoding: 'utf8'})")
        lines = text.splitlines()
        said = [re.fullmatch(r"scaling 0 size ([0-9]+)x([0-9]+)", line) for line in lines]
        said = [m for m in said if m]
        self.assertEqual(len(said), 1, lines)
        # A drawing area of another shape than the frame's: bars above and below.
        self.assertGreater(int(said[0][2]) * 32, int(said[0][1]) * 20)
        self.assertEqual([line for line in lines if line.startswith(("press", "release"))], [
            "press 1 at -1,-1 held 1", "release 1 at -1,-1 held 0",
            "press 1 at 16,10 held 1", "release 1 at 16,10 held 0",
            "press 1 at -1,-1 held 1", "release 1 at -1,-1 held 0"])

    def test_the_clipboard_is_the_browsers(self):
        with page.Page(BUILD, "tests/web/event_echo") as p:
            p.call("Browser.grantPermissions",
                   permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
            box = p.wait_for(page.box(FRAME))
            p.click(box[0] + box[2] / 2, box[1] + box[3] / 2, "left")  # the page has the focus
            p.tap("KeyK", "k", 75, "k")
            p.wait_for("FS.readFile('/events.txt', {encoding: 'utf8'}).includes('copied')")
            copied = p.wait_for("navigator.clipboard.readText()")
            p.evaluate("navigator.clipboard.writeText('from the page \u20ac \U0001F3A8')")
            p.tap("KeyV", "v", 86, "v")
            p.wait_for("FS.readFile('/events.txt', {encoding: 'utf8'}).includes('clipboard ')")
            p.tap("Escape", "Escape", 27)
            self.assertEqual(p.exit_status(), 0)
            text = p.evaluate("FS.readFile('/events.txt', {encoding: 'utf8'})")
        self.assertEqual(copied, "TARN \u00fcn\u00ef \u65e5\u672c \U0001F600")
        self.assertIn("copied 0", text.splitlines())
        self.assertIn("clipboard from the page \u20ac \U0001F3A8", text.splitlines())

    def test_international_keys_and_alt_gr_text(self):
        with page.Page(BUILD, "tests/web/event_echo") as p:
            p.wait_for("(c => c && document.activeElement == c)(%s)" % FRAME)
            p.tap("IntlBackslash", "<", 0, "<")
            p.tap("IntlRo", "/", 0, "/")
            p.tap("IntlYen", "\u00a5", 0, "\u00a5")
            # AltGr as Control and Alt (modifiers 3): its text comes; Control
            # and Alt with the key's own letter give none.
            p.tap("KeyQ", "@", 81, "@", modifiers=3)
            p.tap("KeyE", "\u20ac", 69, "\u20ac", modifiers=3)
            p.tap("KeyA", "a", 65, "a", modifiers=3)
            p.tap("Escape", "Escape", 27)
            self.assertEqual(p.exit_status(), 0)
            text = p.evaluate("FS.readFile('/events.txt', {encoding: 'utf8'})")
        arrived = [line for line in text.splitlines()
                   if not line.startswith(("move", "leave", "focus", "resize"))]
        arrived = arrived[:arrived.index("down 27 code 2000 mods 0") + 1]
        self.assertEqual(arrived, [
            "down 226 code 9999 mods 0", "text <", "up 226 code 9999 mods 0",
            "down 193 code 9999 mods 0", "text /", "up 193 code 9999 mods 0",
            "down 220 code 9999 mods 0", "text \u00a5", "up 220 code 9999 mods 0",
            "down 81 code 9999 mods 0", "text @", "up 81 code 9999 mods 0",
            "down 69 code 9999 mods 0", "text \u20ac", "up 69 code 9999 mods 0",
            "down 65 code 9999 mods 0", "up 65 code 9999 mods 0", "down 27 code 2000 mods 0"])

    def test_touch_and_pen_as_the_mouse(self):
        with page.Page(BUILD, "tests/web/event_echo") as p:
            box = p.wait_for(page.box(FRAME))
            x, y, step = box[0] + box[2] / 4, box[1] + box[3] / 2, box[2] / 8

            def touch(kind, *points):
                p.call("Input.dispatchTouchEvent", type=kind,
                       touchPoints=[{"x": px, "y": py, "id": n} for n, (px, py) in points])

            # A drag of one finger; a second finger meanwhile is no pointer of its own.
            touch("touchStart", (0, (x, y)))
            touch("touchMove", (0, (x + step, y)))
            touch("touchStart", (0, (x + step, y)), (1, (x, y + step)))
            touch("touchMove", (0, (x + 2 * step, y)), (1, (x + step, y + step)))
            touch("touchEnd")
            # A drag the system takes back (pointercancel) releases the button.
            touch("touchStart", (0, (x, y)))
            touch("touchMove", (0, (x + step, y)))
            touch("touchCancel")
            # A pen's stroke.
            for kind, at, buttons in [("mouseMoved", x, 0), ("mousePressed", x, 1),
                                      ("mouseMoved", x + step, 1), ("mouseReleased", x + step, 0)]:
                p.call("Input.dispatchMouseEvent", type=kind, x=at, y=y, button="left",
                       buttons=buttons, clickCount=1, pointerType="pen")
            p.tap("Escape", "Escape", 27)
            self.assertEqual(p.exit_status(), 0)
            text = p.evaluate("FS.readFile('/events.txt', {encoding: 'utf8'})")
        arrived = [line for line in text.splitlines() if not line.startswith("focus")]
        self.assertEqual(arrived[:arrived.index("down 27 code 2000 mods 0")], [
            "press 1 at 7,10 held 1", "move at 11,10 held 1", "move at 16,10 held 1",
            "release 1 at 16,10 held 0", "leave at -1,-1",
            "press 1 at 7,10 held 1", "move at 11,10 held 1", "release 1 at 11,10 held 0",
            "leave at -1,-1",
            "move at 7,10 held 0", "press 1 at 7,10 held 1", "move at 11,10 held 1",
            "release 1 at 11,10 held 0"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
