"""The sample in a page of 1920 x 1080: the picture of its 20th present is
the one it presents on sim given the same desktop, pixel for pixel, and the
screenshot shows it scaled to the viewport with black bars; Escape ends it
with status 0, its windows leave the page, and its debug.txt is its log on
sim line for line, addresses aside.
Usage: sample_test.py web-build-directory node"""

import base64
import os
import re
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page  # noqa: E402

BUILD, NODE = sys.argv[1], sys.argv[2]
WIDTH, HEIGHT, HELD = 1920, 1080, 20


def messages(text):
    """The log's lines after its banner, without their file-and-line prefix
    and with every address as {address}."""
    prefix = re.compile(r"^\[file [^ \]]+ line [0-9]+\]")
    address = re.compile(r"\b(0x[0-9a-f]+|[0-9A-Fa-f]{16})\b")
    return [address.sub("{address}", prefix.sub("", line)) for line in text.splitlines()[1:]]


def on_sim(folder):
    """The sample's log and its HELD-th picture on sim."""
    picture = os.path.join(folder, "picture.rgba")
    run = subprocess.run([NODE, os.path.join(BUILD, "tests/web/sample_on_sim.js"), str(WIDTH),
                          str(HEIGHT), str(HELD), picture], cwd=folder, timeout=60)
    assert run.returncode == 0, "the sample on sim ended with %d" % run.returncode
    with open(os.path.join(folder, "debug.txt"), encoding="utf-8") as f:
        log = f.read()
    with open(picture, "rb") as f:
        return log, f.read()


class SampleInAPage(unittest.TestCase):
    def test_picture_escape_and_log_as_on_sim(self):
        with tempfile.TemporaryDirectory() as folder:
            sim_log, sim_picture = on_sim(folder)
            with page.Page(BUILD, "samples/full/full", WIDTH, HEIGHT, hold=HELD) as p:
                p.wait_for("tarnHost.held")
                shown = p.evaluate("tarnHost.canvasPixels('fullscreen')")
                self.assertIsNotNone(shown, "no window titled fullscreen")
                picture = base64.b64decode(shown["rgba"])
                # The sample asks for 320 x 240, a mode the desktop has.
                self.assertEqual((shown["width"], shown["height"]), (320, 240))
                self.assertEqual(len(picture), len(sim_picture))
                differing = sum(1 for i in range(0, len(picture), 4)
                                if picture[i:i + 4] != sim_picture[i:i + 4])
                self.assertEqual(differing, 0, "pixels unlike sim's")

                shot = p.screenshot_rgb(os.path.join(folder, "shot.png"))
                # 320 x 240 scaled by 4.5 to 1440 x 1080, 240 pixels of bars each side;
                # every cell's middle shows that cell of the picture.
                for y in range(0, 240, 12):
                    for x in range(0, 320, 10):
                        want = picture[(y * 320 + x) * 4:(y * 320 + x) * 4 + 3]
                        at = (int((y + 0.5) * 4.5) * WIDTH + 240 + int((x + 0.5) * 4.5)) * 3
                        self.assertEqual(shot[at:at + 3], want, "screen at cell %d,%d" % (x, y))
                for y in range(0, HEIGHT, 60):
                    for x in (0, 239, WIDTH - 240, WIDTH - 1):
                        self.assertEqual(shot[(y * WIDTH + x) * 3:(y * WIDTH + x) * 3 + 3],
                                         b"\0\0\0", "bar at %d,%d" % (x, y))

                p.evaluate("tarnHost.resume()")
                p.tap("Escape", "Escape", 27)
                self.assertEqual(p.exit_status(), 0)
                self.assertEqual(p.evaluate("document.querySelectorAll('canvas').length"), 0)
                log = p.evaluate("FS.readFile('/debug.txt', {encoding: 'utf8'})")
            self.assertGreater(len(messages(log)), 10)
            self.assertEqual(messages(log), messages(sim_log))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
