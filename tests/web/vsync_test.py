"""Presents in step with the page: with wrSetVsync on, a program that shows
frames as fast as it can presents once an animation frame, each of the
page's own animation frames over a while seeing one present since the one
before; with it off, many more. Counts against counts, no time limit.
Usage: vsync_test.py web-build-directory node"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page  # noqa: E402

BUILD = sys.argv[1]
# Over a second: the page's animation frames, the program's presents, and
# the frames that did not see exactly one present since the frame before.
COUNT = ("new Promise(r => { let frames = 0, uneven = 0, last = tarnHost.presents;"
         " const first = last;"
         " const tick = () => { frames++; if (tarnHost.presents - last != 1) uneven++;"
         " last = tarnHost.presents; requestAnimationFrame(tick); };"
         " requestAnimationFrame(tick);"
         " setTimeout(() => r([frames, tarnHost.presents - first, uneven]), 1000); })")


class VsyncInAPage(unittest.TestCase):
    def counts(self, setting):
        with page.Page(BUILD, "tests/web/vsync", args=setting) as p:
            p.wait_for("tarnHost.presents > 10")
            frames, presents, uneven = p.evaluate(COUNT)
            returned = p.evaluate("FS.readFile('/vsync.txt', {encoding: 'utf8'})")
            p.tap("Escape", "Escape", 27)
            self.assertEqual(p.exit_status(), 0)
        return returned, frames, presents, uneven

    def test_presents_come_once_an_animation_frame_with_vsync_on(self):
        returned, frames, presents, uneven = self.counts("on")
        self.assertEqual(returned, "1\n")
        self.assertGreater(frames, 10)
        # Each frame one present: a clock of the same rate beside the
        # frames would drift against them, some frames seeing none, some two.
        self.assertLessEqual(abs(presents - frames), 2, (frames, presents))
        self.assertLessEqual(uneven, 2, (frames, presents, uneven))

    def test_presents_come_as_fast_as_they_can_with_vsync_off(self):
        returned, frames, presents, _ = self.counts("off")
        self.assertEqual(returned, "0\n")
        self.assertGreater(presents, 3 * frames, (frames, presents))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
