"""Every way a program ends in a page, before any wait, after wrPace and
after wrWaitEvent: main's return and exit() show their status, abort() and
a fault show what stopped it; each time the windows leave the page, the
log is offered, and no exception is left uncaught. A page opened from a
file says why it cannot load its program.
Usage: ending_test.py web-build-directory node"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page  # noqa: E402

BUILD = sys.argv[1]
STATUS = "document.getElementById('tarn-status')"


class EndingsInAPage(unittest.TestCase):
    def test_each_ending_after_each_wait(self):
        for ending, status, text in [
                ("return", 3, "exited with status 3"), ("exit", 4, "exited with status 4"),
                ("abort", "abort", "aborted"),
                ("crash", "crash", "crashed: RuntimeError: memory access out of bounds")]:
            for wait in ["none", "pace", "event"]:
                with self.subTest(ending=ending, wait=wait), \
                        page.Page(BUILD, "tests/web/ending", args=ending + " " + wait) as p:
                    if wait == "event":
                        p.wait_for("document.querySelectorAll('canvas').length == 1")
                        p.tap("KeyA", "a", 65, "a")
                    self.assertEqual(p.exit_status(), status)
                    self.assertEqual(p.evaluate(STATUS + ".firstChild.textContent"), text + " ")
                    self.assertEqual(p.evaluate(STATUS + ".querySelector('a').download"),
                                     "debug.txt")
                    self.assertEqual(p.evaluate("document.querySelectorAll('canvas').length"), 0)
                    self.assertEqual(p.exceptions, [])

    def test_a_page_from_a_file(self):
        with page.Page(BUILD, "tests/web/ending", args="return none") as p:
            p.exit_status()
            p.open("file://%s/tarn.html?program=tests/web/ending" % os.path.abspath(BUILD))
            p.wait_for("document.readyState == 'complete' && typeof tarnHost == 'object'")
            self.assertEqual(p.exit_status(), "abort")
            self.assertEqual(
                p.evaluate(STATUS + ".firstChild.textContent"),
                "cannot load the program from a file: open the page from a web server ")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
