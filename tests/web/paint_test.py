"""The paint program in a page, as in real windows (tests/x11/paint_run.cpp):
a colour picked from the palette, a stroke drawn with it on the canvas, a
name typed into the canvas's title with the drawing area's size, a size the
page gives the canvas, the palette closed by its close button, and Escape
ending it with status 0.
Usage: paint_test.py web-build-directory node"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page  # noqa: E402

BUILD = sys.argv[1]
RED, BLACK = [255, 0, 0], [0, 0, 0]


def canvas(pattern):
    """A script's expression: the canvas whose window's title matches pattern."""
    return ("[...document.querySelectorAll('canvas')].find(c => /^%s$/.test("
            "c.getAttribute('aria-label')))" % pattern)


class PaintInAPage(unittest.TestCase):
    def box(self, p, pattern):
        return p.wait_for("(c => c && (r => [r.x, r.y])(c.getBoundingClientRect()))(%s)"
                          % canvas(pattern))

    def pixel(self, p, pattern, x, y, colour):
        """The canvas's pixel once it has colour (or the last seen after a few seconds)."""
        expression = ("(c => Array.from(c.getContext('2d').getImageData(%d, %d, 1, 1).data)"
                      ".slice(0, 3))(%s)" % (x, y, canvas(pattern)))
        try:
            p.wait_for("JSON.stringify(%s) == '%s'" % (expression, str(colour).replace(" ", "")), 5)
        except TimeoutError:
            pass
        return p.evaluate(expression)

    def test_picks_draws_names_resizes_and_closes_the_palette(self):
        with page.Page(BUILD, "samples/paint/paint") as p:
            name = r"paint [0-9]+x[0-9]+: "
            palette = self.box(p, "palette")
            width = p.evaluate("%s.width" % canvas("palette"))
            height = p.evaluate("%s.height" % canvas("palette"))
            swatch = (width * 3 // 16, height // 2)
            self.assertEqual(self.pixel(p, "palette", *swatch, RED), RED, "no palette shown")
            p.click(palette[0] + swatch[0] + 0.5, palette[1] + swatch[1] + 0.5)

            left, top = self.box(p, name)
            p.call("Input.dispatchMouseEvent", type="mouseMoved", x=left + 150, y=top + 150)
            p.call("Input.dispatchMouseEvent", type="mousePressed", x=left + 150, y=top + 150,
                   button="left", buttons=1, clickCount=1)
            for x in range(150, 251, 10):
                p.call("Input.dispatchMouseEvent", type="mouseMoved", x=left + x, y=top + 150,
                       button="left", buttons=1)
            p.call("Input.dispatchMouseEvent", type="mouseReleased", x=left + 250, y=top + 150,
                   button="left", buttons=0, clickCount=1)
            self.assertEqual(self.pixel(p, name, 200, 150, RED), RED)
            self.assertEqual(self.pixel(p, name, 200, 175, BLACK), BLACK)

            p.click(left + 200, top + 175, "right")
            p.tap("KeyH", "h", 72, "h")
            p.tap("KeyI", "i", 73, "i")
            self.box(p, name + "hi")
            p.evaluate("(c => { c.style.width = '400px'; c.style.height = '300px'; })(%s)"
                       % canvas(name + "hi"))
            self.box(p, "paint 400x300: hi")

            p.evaluate("%s.parentElement.querySelector('button').click()" % canvas("palette"))
            p.wait_for("!%s" % canvas("palette"))
            self.assertTrue(p.evaluate("!!%s" % canvas("paint 400x300: hi")))
            p.evaluate("%s.focus()" % canvas("paint 400x300: hi"))
            p.tap("Escape", "Escape", 27)
            self.assertEqual(p.exit_status(), 0)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
