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

import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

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


def live(list_):
    """The live nodes of a list as the page shows it: (name, value) pairs, first to last."""
    names, values = list_
    return [(name, value) for name, value in zip(names, values) if not name.endswith(" ghost")]


def ghosts(state):
    return [name[:-len(" ghost")] for list_ in state["lists"] for name in list_[1]
            if name.endswith(" ghost")]


def lists_of(state):
    """{list name: live nodes}."""
    return {list_[0]: live((list_[1], values))
            for list_, values in zip(state["lists"], state["values"])}


def first_of_each_run(nodes):
    return [node for i, node in enumerate(nodes) if i == 0 or nodes[i - 1][1] != node[1]]


# What the standard fixes about the lists after each statement, from the lists before it: a list's
# live nodes, or ("new", values) for a list of nodes made by the statement. Every other statement
# leaves the lists as they were.
def expected_after(code, before, numbers):
    one, two = before.get("one", []), before.get("two", [])
    rules = {
        "std::list<int> one;": lambda: {"one": []},
        "one.insert(one.begin(), num, num + %d);" % len(numbers): lambda: {"one": ("new", numbers)},
        "std::list<int> two(2);": lambda: {"two": ("new", [0, 0])},  # value-initialized
        "one.reverse();": lambda: {"one": one[::-1]},
        "one.sort();": lambda: {"one": sorted(one, key=lambda node: node[1])},  # stable
        "one.splice(one.end(), two);": lambda: {"one": one + two, "two": []},
        "one.unique();": lambda: {"one": first_of_each_run(one)},
        "one.remove(0);": lambda: {"one": [node for node in one if node[1] != 0]},
        "one.clear();": lambda: {"one": []},
    }
    after = dict(before)
    if code in rules:
        after.update(rules[code]())
    return after


def single_letters(note):
    """The node names that a note mentions: single letters standing alone."""
    return set(re.findall(r"(?<![A-Za-z(])[a-z](?![A-Za-z(])", note))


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
        work.cleanup()

    def matches_the_native_run(self, numbers, states):
        for number, (state, step) in enumerate(zip(states, native_steps(numbers)), 1):
            expected = as_shown(step)
            self.assertEqual({key: state[key] for key in expected}, expected,
                             f"step {number}, {step['code']}: the page and the native run differ")

    def keeps_what_the_standard_fixes(self, numbers, states):
        value_of = {}  # every node's value, which no statement of the lesson changes
        seen = set()  # every node named so far
        before = {}
        for number, state in enumerate(states, 1):
            where = f"step {number}, {state['statement']}"
            now = lists_of(state)
            names = [name for nodes in now.values() for name, _ in nodes]
            self.assertEqual(len(names), len(set(names)), f"{where}: two live nodes share a name")
            for nodes in now.values():
                for name, value in nodes:
                    self.assertEqual(value_of.setdefault(name, value), value,
                                     f"{where}: node {name} changed its value")
            expected = expected_after(state["statement"], before, numbers)
            self.assertEqual(sorted(now), sorted(expected), f"{where}: the lists")
            for name, nodes in expected.items():
                if isinstance(nodes, tuple):  # made now: new names, the values asked for
                    self.assertEqual([value for _, value in now[name]], nodes[1], where)
                    self.assertTrue(all(node not in seen for node, _ in now[name]), where)
                else:
                    self.assertEqual(now[name], nodes, f"{where}: not what the standard fixes")
            # The destroyed nodes are exactly those that were live before and are not now, and the
            # note names each of them (and, beside them, only nodes of a value that was destroyed).
            gone = {name for nodes in before.values() for name, _ in nodes} - set(names)
            self.assertEqual(set(ghosts(state)), gone, f"{where}: the ghosts")
            if gone:
                mentioned = single_letters(state["note"])
                self.assertLessEqual(gone, mentioned, f"{where}: the note: {state['note']}")
                destroyed_values = {value_of[name] for name in gone}
                for name in mentioned - gone:
                    self.assertIn(value_of.get(name), destroyed_values,
                                  f"{where}: the note names {name}: {state['note']}")
            before = now
            seen.update(names)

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
