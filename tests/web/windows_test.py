"""Windows in a page as on a desktop: of ten windows, the ninth's caption
drags it off the first, which a click on its caption then raises and gives
the keys; its corner resizes it (a resize event, as on the sdl host); the
keys stay with it after a click on the desktop and on a close button the
program ignores.
Usage: windows_test.py web-build-directory node"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page  # noqa: E402

BUILD = sys.argv[1]


def frame(title):
    return ("[...document.querySelectorAll('canvas')].find(c => c.getAttribute('aria-label') == "
            "'%s').parentNode" % title)


def box(p, title):
    return p.evaluate(page.box(frame(title)))


class WindowsInAPage(unittest.TestCase):
    def drag(self, p, x, y, dx, dy):
        p.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        p.call("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left",
               buttons=1, clickCount=1)
        p.call("Input.dispatchMouseEvent", type="mouseMoved", x=x + dx, y=y + dy, button="left",
               buttons=1)
        p.call("Input.dispatchMouseEvent", type="mouseReleased", x=x + dx, y=y + dy,
               button="left", buttons=0, clickCount=1)

    def test_raise_move_resize_and_keys(self):
        with page.Page(BUILD, "tests/web/many_windows", 1280, 960) as p:
            p.wait_for("document.querySelectorAll('canvas').length == 10 && "
                       "tarnHost.presents >= 10")
            # The cascade put the ninth window over the first.
            first, ninth = box(p, "w0"), box(p, "w8")
            self.assertEqual(first, ninth)
            self.drag(p, ninth[0] + 40, ninth[1] + 8, 600, 300)
            p.wait_for("(r => r.x == %d && r.y == %d)(%s.getBoundingClientRect())"
                       % (ninth[0] + 600, ninth[1] + 300, frame("w8")))
            # The first's caption, where no other window lies now: raised, with the keys.
            p.click(first[0] + 20, first[1] + 8)
            middle = (first[0] + first[2] / 2, first[1] + first[3] / 2)
            self.assertEqual(p.evaluate("document.elementFromPoint(%d, %d).parentNode == %s"
                                        % (middle[0], middle[1], frame("w0"))), True)
            p.tap("KeyA", "a", 65, "a")
            # Its corner: 50 x 40 pixels larger.
            self.drag(p, first[0] + first[2] - 4, first[1] + first[3] - 4, 50, 40)
            p.wait_for("(r => r.width == %d && r.height == %d)(%s.getBoundingClientRect())"
                       % (first[2] + 50, first[3] + 40, frame("w0")))
            # The desktop, then the close button, which the program ignores.
            p.click(1200, 900)
            p.tap("KeyB", "b", 66, "b")
            p.click(first[0] + first[2] + 50 - 8, first[1] + 8)
            p.tap("KeyC", "c", 67, "c")
            p.tap("Escape", "Escape", 27)
            self.assertEqual(p.exit_status(), 0)
            text = p.evaluate("FS.readFile('/events.txt', {encoding: 'utf8'})")
        arrived = [line for line in text.splitlines()
                   if line.split(" ")[1] in ("down", "resize", "close")]
        self.assertEqual(arrived, [
            "w0 down 65 code 9999 mods 0", "w0 resize 370x280", "w0 down 66 code 9999 mods 0",
            "w0 close", "w0 down 67 code 9999 mods 0"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
