"""Proves that the page tells the truth about a learner's numbers. For each set of numbers in the
table, the page is opened with them in its address and walked step by step in headless Chromium,
and what it shows, which its engine (libc++, in WebAssembly) recorded, is checked three ways:

- against the native drawing program's run of the same statements on the same numbers
  (libstdc++): every step's nodes, values, ghosts, console and note;
- against what the standard fixes about which nodes survive each statement and in what order,
  checked here without trusting either recorder: no two live nodes share a name, a node keeps its
  value, reverse reverses, sort is stable, unique keeps the first of each run, remove keeps the
  order of the rest, splice moves two's nodes, and a note names the nodes that were destroyed;
- against the program the page offers to take away, built natively with g++ (libstdc++) and with
  clang++-19 (libc++) and run: its output, decoded from GBK, must be the page's last console.

    /usr/bin/python3 tests/numbers_in_browser.py PAGE CHROMIUM CHROMEDRIVER LIST_NODES GXX CLANGXX
"""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

from selenium.webdriver.common.by import By

from lesson_in_browser import PROMPT, InBrowser, as_shown, native_steps

GXX = sys.argv[5] if len(sys.argv) > 5 else "g++"
CLANGXX = sys.argv[6] if len(sys.argv) > 6 else "clang++-19"
WARNINGS = ["-Wall", "-Wextra", "-Wpedantic", "-Wconversion", "-Wsign-conversion", "-Wshadow",
            "-Wold-style-cast", "-Werror", "-pedantic-errors"]
# Each compiler builds the program as the oldest standard the lesson promises, with its library.
COMPILERS = {"g++ (libstdc++)": [GXX, "-std=c++98"],
             "clang++-19 (libc++)": [CLANGXX, "-std=c++98", "-stdlib=libc++"]}

NUMBER_SETS = {
    "the lesson's own": [0, 1, 2, 3, 4, 5],
    "all equal": [7, 7, 7, 7, 7],
    "already sorted": [-1, 0, 2, 4, 8],
    "reversed": [9, 8, 7, 6, 5, 4],
    "negative": [-3, -1, -2, 0, -1],
    "INT_MIN and INT_MAX": [2147483647, -2147483648, 0, -2147483648, 2147483647],
    "a single number": [42],
    "twelve, with runs of duplicates and zeros": [0, 0, 3, 3, 3, 0, 5, 5, 0, 0, 1, 1],
}


class YourNumbers(InBrowser):
    def test_every_table_set_as_the_native_run_the_standard_and_the_built_program_have_it(self):
        self.wait_for_engine()
        work = tempfile.TemporaryDirectory()
        for label, numbers in NUMBER_SETS.items():
            with self.subTest(numbers=label):
                self.open("nums=" + ",".join(map(str, numbers)))
                self.wait_for_engine()
                states = self.walk()
                self.assertEqual(len(states), len(self.steps))
                self.assertIn(" ".join(map(str, numbers)), states[0]["info"])
                self.matches_the_native_run(numbers, states)
                self.keeps_what_the_standard_fixes(numbers, states)
                self.prints_what_the_program_it_offers_prints(numbers, states, Path(work.name))
        # The notes in English, for the set with the most to say.
        numbers = NUMBER_SETS["twelve, with runs of duplicates and zeros"]
        self.open("nums=" + ",".join(map(str, numbers)))
        self.wait_for_engine()
        self.browser.find_element(By.ID, "language").click()
        try:
            notes = [state["note"] for state in self.walk()]
        finally:
            self.browser.find_element(By.ID, "language").click()
        self.assertEqual(notes, [step["en"] for step in native_steps(numbers)])
        work.cleanup()

    def matches_the_native_run(self, numbers, states):
        for number, (state, step) in enumerate(zip(states, native_steps(numbers)), 1):
            expected = as_shown(step)
            self.assertEqual({key: state[key] for key in expected}, expected,
                             f"step {number}, {step['code']}: the page and the native run differ")

    def prints_what_the_program_it_offers_prints(self, numbers, states, work):
        program = states[-1]["program"]
        # The last step shows the listing and then the prompt of Windows' "pause".
        listing = states[-1]["console"].removesuffix(PROMPT["zh-CN"])
        self.assertTrue(all(state["program"] == program for state in states))
        literal = ", ".join("-2147483647 - 1" if n == -2147483648 else str(n) for n in numbers)
        self.assertIn(f"    int num[] = {{{literal}}};\n", program)
        self.assertIn(f"    one.insert(one.begin(), num, num + {len(numbers)});\n", program)
        source = work / "list_demo.cpp"
        source.write_text(program, encoding="utf-8")
        for name, compiler in COMPILERS.items():
            built = work / "list_demo"
            subprocess.run(compiler + WARNINGS + [str(source), "-o", str(built)], check=True)
            # The shell has no "pause": it says so on standard error, which is not the listing.
            output = subprocess.run([str(built)], stdin=subprocess.DEVNULL, capture_output=True,
                                    check=True).stdout
            self.assertEqual(output.decode("gbk"), listing,
                             f"{name}: the program's output is not the page's console")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
