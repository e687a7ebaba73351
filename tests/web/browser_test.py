"""The page follows the browser: a viewport resized is a desktop of the new
size (the screen the program sees, its windows back on it), a fullscreen
picture's bars follow it, and a fullscreen started without a user's gesture
fills the viewport without the browser's fullscreen; at devicePixelRatio 2
the desktop and the canvases are in device pixels, each canvas pixel one
pixel of the screen, and the DPI 192.
Usage: browser_test.py web-build-directory node"""

import base64
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page  # noqa: E402

BUILD = sys.argv[1]
CANVAS = "document.querySelector('canvas')"
FRAME_BOX = page.box(CANVAS + ".parentNode")
NEXT_FRAME = "new Promise(r => requestAnimationFrame(() => requestAnimationFrame(() => r(true))))"


def screen_lines(p, count):
    """The first count lines of the program's /screen.txt, once it has them."""
    p.wait_for("(() => { try { return FS.readFile('/screen.txt', {encoding: 'utf8'})"
               ".split('\\n').length > %d } catch (e) { return false } })()" % count)
    return p.evaluate("FS.readFile('/screen.txt', {encoding: 'utf8'})").splitlines()[:count]


class PageFollowsTheBrowser(unittest.TestCase):
    def test_a_resized_viewport_is_the_desktop(self):
        with page.Page(BUILD, "tests/web/screen_size", 1280, 960) as p:
            p.wait_for("tarnHost.presents > 0")
            p.tap("KeyS", "s", 83, "s")
            self.assertEqual(screen_lines(p, 1), ["1280x960 dpi 96"])
            # Smaller than the window: the window comes back from the viewport's top left.
            p.resize(320, 240)
            p.wait_for(NEXT_FRAME)
            p.tap("KeyS", "s", 83, "s")
            self.assertEqual(screen_lines(p, 2)[1], "320x240 dpi 96")
            self.assertEqual(p.evaluate(FRAME_BOX)[:2], [0, 0])
            p.resize(1600, 900)
            p.wait_for(NEXT_FRAME)
            p.tap("KeyS", "s", 83, "s")
            self.assertEqual(screen_lines(p, 3)[2], "1600x900 dpi 96")
            p.tap("Escape", "Escape", 27)
            self.assertEqual(p.exit_status(), 0)

    def test_a_fullscreen_picture_follows_the_viewport(self):
        with tempfile.TemporaryDirectory() as folder, \
                page.Page(BUILD, "samples/full/full", 1280, 960, hold=20) as p:
            p.wait_for("tarnHost.held")
            # Fullscreen from the start, with no user's gesture: the viewport filled.
            self.assertFalse(p.evaluate("!!document.fullscreenElement"))
            p.resize(1600, 900)
            p.wait_for(NEXT_FRAME)
            shown = p.evaluate("tarnHost.canvasPixels('fullscreen')")
            picture = base64.b64decode(shown["rgba"])
            self.assertEqual((shown["width"], shown["height"]), (320, 240))
            shot = p.screenshot_rgb(os.path.join(folder, "shot.png"))
            # 320 x 240 at 3.75 is 1200 x 900: bars of 200 at each side.
            for y in range(0, 240, 12):
                for x in range(0, 320, 10):
                    want = picture[(y * 320 + x) * 4:(y * 320 + x) * 4 + 3]
                    at = (int((y + 0.5) * 3.75) * 1600 + 200 + int((x + 0.5) * 3.75)) * 3
                    self.assertEqual(shot[at:at + 3], want, "screen at cell %d,%d" % (x, y))
            for y in range(0, 900, 60):
                for x in (0, 199, 1400, 1599):
                    self.assertEqual(shot[(y * 1600 + x) * 3:(y * 1600 + x) * 3 + 3], b"\0\0\0",
                                     "bar at %d,%d" % (x, y))
            p.evaluate("tarnHost.resume()")
            p.tap("Escape", "Escape", 27)
            self.assertEqual(p.exit_status(), 0)

    def test_device_pixels_at_ratio_two(self):
        with tempfile.TemporaryDirectory() as folder, \
                page.Page(BUILD, "tests/web/screen_size", 960, 540, scale=2) as p:
            p.wait_for("tarnHost.presents > 0")
            p.tap("KeyS", "s", 83, "s")
            self.assertEqual(screen_lines(p, 1), ["1920x1080 dpi 192"])
            p.wait_for(NEXT_FRAME)
            shown = p.evaluate("tarnHost.canvasPixels('screen size')")
            self.assertEqual((shown["width"], shown["height"]), (400, 300))
            picture = base64.b64decode(shown["rgba"])
            box = p.evaluate(page.box(CANVAS))
            left, top, width, height = (round(v * 2) for v in box)
            self.assertEqual((width, height), (400, 300))
            shot = p.screenshot_rgb(os.path.join(folder, "shot.png"))
            # Crisp: every pixel of the screen there is the canvas's own, each
            # one another colour, none blurred into the next. The page may place
            # a box that starts half a CSS pixel in at the next whole one.
            def differing(dx, dy):
                return sum(shot[at:at + 3] != picture[(y * 400 + x) * 4:(y * 400 + x) * 4 + 3]
                           for y in range(300) for x in range(400)
                           for at in [((top + dy + y) * 1920 + left + dx + x) * 3])
            self.assertEqual(min(differing(dx, dy) for dx in (0, 1) for dy in (0, 1)), 0)
            p.tap("Escape", "Escape", 27)
            self.assertEqual(p.exit_status(), 0)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
