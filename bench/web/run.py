"""The web host's frame against the minimal page's, in the same headless
Chromium, runs interleaved: prints each run's microseconds per frame, the
medians and their ratio.
Usage: run.py web-build-directory [runs]"""

import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tests/web"))
import page  # noqa: E402

build = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
ours, minimal = [], []
for run in range(runs):
    with page.Page(build, "bench/web/frame") as p:
        p.exit_status(120)
        ours.append(float(p.evaluate("FS.readFile('/bench.txt', {encoding: 'utf8'})")))
        p.open("http://127.0.0.1:%d/bench/web/minimal.html" % p.server.port)
        minimal.append(float(p.wait_for("window.result", 120)))
    print("run %d: tarn %.0f us, putImageData %.0f us" % (run + 1, ours[-1], minimal[-1]))
print("median: tarn %.0f us, putImageData %.0f us, ratio %.2f"
      % (statistics.median(ours), statistics.median(minimal),
         statistics.median(ours) / statistics.median(minimal)))
