"""Pong in a page, as in real windows (tests/x11/pong_run.cpp): the paddle
in the middle, held up until it is at the top, a ball missed in the title,
F11 to fullscreen and back (the browser's fullscreen with it), and Escape
ending it with status 0.
Usage: pong_test.py web-build-directory node"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page  # noqa: E402

BUILD = sys.argv[1]
WHITE, BLACK = [255, 255, 255], [0, 0, 0]
SCALE = 4                     # the 160 x 120 picture at four pixels a pixel
PADDLE_COLUMN = 4 * SCALE + 1


def canvas(pattern):
    """A script's expression: the canvas whose window's title matches pattern."""
    return ("[...document.querySelectorAll('canvas')].find(c => /^%s$/.test("
            "c.getAttribute('aria-label')))" % pattern)


class PongInAPage(unittest.TestCase):
    def shows(self, p, x, y, colour):
        """Whether the game's canvas shows colour at (x, y) within a few seconds."""
        expression = ("(c => c && Array.from(c.getContext('2d').getImageData(%d, %d, 1, 1).data)"
                      ".slice(0, 3))(%s)" % (x, y, canvas("pong [0-9]+:[0-9]+")))
        try:
            p.wait_for("JSON.stringify(%s) == '%s'" % (expression, str(colour).replace(" ", "")), 5)
            return True
        except TimeoutError:
            return False

    def test_paddle_score_fullscreen_and_escape(self):
        with page.Page(BUILD, "samples/pong/pong") as p:
            p.wait_for("!!%s" % canvas("pong 0:0"))
            self.assertTrue(self.shows(p, PADDLE_COLUMN, 60 * SCALE, WHITE))
            self.assertTrue(self.shows(p, PADDLE_COLUMN, 2, BLACK))

            # Held up (a press with no release), it reaches the top; the ball
            # passes below it: one missed, in the title.
            p.key("ArrowUp", "ArrowUp", True, 38)
            self.assertTrue(self.shows(p, PADDLE_COLUMN, 2, WHITE))
            p.wait_for("!!%s" % canvas("pong 0:[1-9][0-9]*"))
            p.key("ArrowUp", "ArrowUp", False, 38)

            # F11, a user's gesture: the browser's own fullscreen too, and back.
            p.tap("F11", "F11", 122)
            p.wait_for("!!%s" % canvas("fullscreen"))
            p.wait_for("!!document.fullscreenElement")
            p.evaluate("%s.focus()" % canvas("fullscreen"))
            p.tap("F11", "F11", 122)
            p.wait_for("!%s" % canvas("fullscreen"))
            p.wait_for("!document.fullscreenElement")
            p.evaluate("%s.focus()" % canvas("pong [0-9]+:[0-9]+"))
            p.tap("Escape", "Escape", 27)
            self.assertEqual(p.exit_status(), 0)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
