"""A program that shows its frame once and then waits for keys (wrKbGet):
the page shows the picture while it waits, and Escape ends it with status 0.
Usage: picture_before_a_wait_test.py web-build-directory node"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page  # noqa: E402

BUILD = sys.argv[1]
# tests/x11/windowed_frame.h: 4 x 2 cells of these colours, row by row.
COLOURS = [0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x808000, 0x008080, 0x800080, 0x404040]
CANVAS = ("[...document.querySelectorAll('canvas')].find(c => "
          "c.getAttribute('aria-label') == 'windowed')")


class PictureBeforeAWait(unittest.TestCase):
    def test_the_frame_shows_while_the_program_waits(self):
        with page.Page(BUILD, "tests/web/windowed_app", args="wait") as p:
            width = p.wait_for("%s?.width" % CANVAS)
            height = p.evaluate("%s.height" % CANVAS)
            for i, colour in enumerate(COLOURS):
                x = (i % 4) * width // 4 + width // 8
                y = (i // 4) * height // 2 + height // 4
                wanted = [colour >> 16, (colour >> 8) & 0xFF, colour & 0xFF]
                expression = ("Array.from(%s.getContext('2d').getImageData(%d, %d, 1, 1).data)"
                              ".slice(0, 3)" % (CANVAS, x, y))
                try:
                    p.wait_for("JSON.stringify(%s) == '%s'"
                               % (expression, str(wanted).replace(" ", "")), 5)
                except TimeoutError:
                    pass
                self.assertEqual(p.evaluate(expression), wanted, "cell %d" % i)
            p.evaluate("%s.focus()" % CANVAS)
            p.tap("Escape", "Escape", 27)
            self.assertEqual(p.exit_status(), 0)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
