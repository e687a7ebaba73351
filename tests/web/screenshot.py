"""A screenshot of a program of the web build in headless Chromium, at its
n-th picture, in a page of 1920 x 1080.
Usage: screenshot.py web-build-directory program n out.png"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page  # noqa: E402

build, program, n, out = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
with page.Page(build, program, hold=n) as p:
    p.wait_for("tarnHost.held")
    p.screenshot(out)
