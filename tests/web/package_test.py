"""A user's programs for the page, built as README's recipe says: the web
build installed and found by find_package, and the library as the project's
subdirectory. README's program (its own main) ends on Escape with status 0,
a WinMain program with its status 7 after a key, a main that returns 3
after wrWaitEvent with 3; each status shown, the windows gone, no uncaught
exception.
Usage: package_test.py web-build-directory node source-directory emcmake"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page  # noqa: E402

BUILD, SOURCE, EMCMAKE = sys.argv[1], os.path.abspath(sys.argv[3]), sys.argv[4]
HERE = os.path.dirname(os.path.abspath(__file__))


def block(path, heading, language):
    """The first block of that language in the file's section of that heading."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    text = text[text.index(heading):]
    return re.search(r"```%s\n(.*?)```" % language, text, re.S)[1]


def run(*command):
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if done.returncode != 0:
        raise AssertionError("%s ended with %d:\n%s" % (" ".join(command), done.returncode,
                                                         done.stdout[-4000:]))


def project(folder, recipe):
    """The user's project: README's program and recipe, and two programs of
    the test's linked the same way."""
    os.makedirs(folder)
    with open(os.path.join(folder, "hello.c"), "w") as f:
        f.write(block(os.path.join(SOURCE, "README.md"), "## A program", "c"))
    for name in ["win_main.c", "own_main.c"]:
        shutil.copy(os.path.join(HERE, "consumer", name), folder)
    with open(os.path.join(folder, "CMakeLists.txt"), "w") as f:
        f.write("cmake_minimum_required(VERSION 3.25)\nproject(mine LANGUAGES C CXX)\n" + recipe)
        for name in ["win_main", "own_main"]:
            f.write("add_executable(%s %s.c)\ntarget_link_libraries(%s PRIVATE tarn::tarn)\n"
                    % (name, name, name))


class ProgramsOfTheirOwn(unittest.TestCase):
    def ends(self, build, program, keys, status):
        with page.Page(build, program) as p:
            p.wait_for("tarnHost.presents > 0 && document.querySelectorAll('canvas').length == 1")
            for code, key, vk in keys:
                p.tap(code, key, vk)
            self.assertEqual(p.exit_status(), status, program)
            self.assertEqual(p.evaluate("document.querySelectorAll('canvas').length"), 0)
            self.assertTrue(p.evaluate("!!document.querySelector('#tarn-status a[download]')"))
            self.assertEqual(p.exceptions, [], program)

    def check(self, build):
        # With no build type the program is linked optimised (and the library
        # built so, as a subdirectory): unoptimised, Asyncify's code is many
        # times slower.
        with open(os.path.join(build, "CMakeFiles/hello.dir/link.txt")) as f:
            self.assertIn(" -O2", f.read())
        # README's program presents as fast as wrPace lets it until Escape.
        self.ends(build, "hello", [("Escape", "Escape", 27)], 0)
        self.ends(build, "win_main", [("KeyA", "a", 65)], 7)
        self.ends(build, "own_main", [("KeyA", "a", 65)], 3)

    def test_installed_and_as_a_subdirectory(self):
        recipe = block(os.path.join(SOURCE, "README.md"), "## In the browser", "cmake")
        self.assertIn("find_package(tarn REQUIRED)", recipe)
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", "4")
        with tempfile.TemporaryDirectory() as work:
            prefix = os.path.join(work, "prefix")
            run("cmake", "--install", BUILD, "--prefix", prefix)
            project(os.path.join(work, "installed"), recipe)
            run(EMCMAKE, "cmake", "-S", os.path.join(work, "installed"), "-B",
                os.path.join(work, "build"), "-Dtarn_DIR=" + os.path.join(prefix, "lib/cmake/tarn"))
            run("cmake", "--build", os.path.join(work, "build"), "-j", jobs)
            self.check(os.path.join(work, "build"))

            project(os.path.join(work, "subdirectory"), recipe.replace(
                "find_package(tarn REQUIRED)", "add_subdirectory(%s tarn)" % SOURCE))
            run(EMCMAKE, "cmake", "-S", os.path.join(work, "subdirectory"), "-B",
                os.path.join(work, "build-subdirectory"), "-DCMAKE_EXPORT_COMPILE_COMMANDS=ON")
            run("cmake", "--build", os.path.join(work, "build-subdirectory"), "-j", jobs)
            with open(os.path.join(work, "build-subdirectory/compile_commands.json")) as f:
                commands = json.load(f)
            library = [c for c in commands if c["file"].startswith(SOURCE + "/Src/")]
            self.assertTrue(library)
            for c in library:
                self.assertIn(" -O2 ", c["command"], c["file"])
            self.check(os.path.join(work, "build-subdirectory"))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
