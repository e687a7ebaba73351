"""Loops that poll without ever waiting or presenting do not hang the page:
each kind of poll (wrKbHit, wrKbQuit, wrKeyDown, wrNextEvent) hears its key
and the program ends with that kind's status, as on the sdl host; while a
program busy-waits on the clock (wrTicks) the page still paints.
Usage: busy_loop_test.py web-build-directory node"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page  # noqa: E402

BUILD = sys.argv[1]


class BusyLoopsInAPage(unittest.TestCase):
    def test_each_kind_of_poll_hears_its_key(self):
        for kind, (code, key, vk), status in [
                ("key-hit", ("KeyA", "a", 65), 10), ("key-quit", ("Escape", "Escape", 27), 11),
                ("key-down", ("Space", " ", 32), 12), ("next-event", ("KeyB", "b", 66), 13)]:
            with self.subTest(kind), page.Page(BUILD, "tests/web/busy_loop", args=kind) as p:
                p.wait_for("document.querySelectorAll('canvas').length == 1")
                # The page answers while the program loops: its frame has its picture.
                p.wait_for("tarnHost.canvasPixels('busy')?.width == 64")
                p.key(code, key, True, vk, key if len(key) == 1 else None)
                self.assertEqual(p.exit_status(), status)
                self.assertEqual(p.exceptions, [])

    def test_a_busy_wait_on_the_clock_lets_the_page_paint(self):
        with page.Page(BUILD, "tests/web/busy_loop", args="ticks") as p:
            p.wait_for("tarnHost.canvasPixels('busy')?.width == 64")
            # Animation frames come while the program loops.
            self.assertTrue(p.evaluate(
                "new Promise(r => requestAnimationFrame(() => requestAnimationFrame(() => "
                "r(true))))"))
            self.assertFalse(p.evaluate("!!document.getElementById('tarn-status')"))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
