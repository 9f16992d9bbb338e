"""Walks the step-through page docs/lesson.html in headless Chromium, as a learner would, and
checks at every step what the page shows against the page's own step data from the real run: the
highlighted line of source, each list's nodes in order with their ghosts, and the console text.
Checks the lesson's run against what the standard fixes about its nodes, without trusting the
recorder. Then uses the field for the learner's own numbers, with good and bad input, by hand and
by address, and the program to take away. Fails on any error in the browser's console.

    /usr/bin/python3 tests/lesson_in_browser.py PAGE [CHROMIUM CHROMEDRIVER [LIST_NODES]]

LIST_NODES is the native drawing program, whose runs on numbers the page's are compared with.

Needs Debian's chromium, chromium-driver and python3-selenium.
"""

import json
import re
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

PAGE = Path(sys.argv[1] if len(sys.argv) > 1 else "docs/lesson.html").resolve()
CHROMIUM = sys.argv[2] if len(sys.argv) > 2 else "/usr/bin/chromium"
CHROMEDRIVER = sys.argv[3] if len(sys.argv) > 3 else "/usr/bin/chromedriver"
LIST_NODES = sys.argv[4] if len(sys.argv) > 4 else "build/list_nodes"
PROMPT = {"zh-CN": "请按任意键继续. . .", "en": "Press any key to continue . . ."}
# A node as a screen reader reads it, and an empty list.
SPOKEN = {
    "zh-CN": lambda node: f"节点 {node['node']}，值 {node['value']}" + ("，已销毁" if node.get("ghost") else ""),
    "en": lambda node: f"node {node['node']}, value {node['value']}" + (", destroyed" if node.get("ghost") else ""),
}
EMPTY = {"zh-CN": "（空）", "en": "(empty)"}
# A list as the page announces it.
LIST_SAID = {
    "zh-CN": lambda name, nodes: f"{name}：" + ("；".join(nodes) if nodes else "空"),
    "en": lambda name, nodes: f"{name}: " + ("; ".join(nodes) if nodes else "empty"),
}

# What the page shows, read from its document as a reader would see it.
READ_STATE = """
const current = [...document.querySelectorAll('#source [aria-current="step"]')];
return {
  hash: location.hash,
  lang: document.documentElement.lang,
  lines: current.map((line) => [...line.parentNode.children].indexOf(line) + 1),
  text: current.map((line) => line.lastChild.textContent),
  lists: [...document.querySelectorAll("[data-list]")].map((list) => [
    list.dataset.list,
    [...list.querySelectorAll("[data-node]")].map(
      (node) => node.dataset.node + (node.hasAttribute("data-ghost") ? " ghost" : "")),
  ]),
  values: [...document.querySelectorAll("[data-list]")].map((list) =>
    [...list.querySelectorAll("[data-node] .value")].map((value) => Number(value.textContent))),
  console: document.getElementById("console").textContent,
  note: document.getElementById("note").textContent,
  statement: document.querySelector("#statement code").textContent,
  field: document.getElementById("numbers").value,
  message: document.getElementById("numbers-message").textContent,
  invalid: document.getElementById("numbers").getAttribute("aria-invalid"),
  info: document.getElementById("run-info").textContent,
  program: document.getElementById("program").textContent,
  engine: document.documentElement.dataset.engine || "",
  announced: document.getElementById("announce").textContent,
  live: document.getElementById("announce").getAttribute("aria-live"),
};
"""


def page_steps():
    """The step data in the page's data block, which a test of every build checks is the run's."""
    html = PAGE.read_text(encoding="utf-8")
    block = re.search(r'<script id="lesson-steps" type="application/json">\n(.*?)</script>', html,
                      re.S)
    return json.loads(block.group(1))["steps"]


def native_steps(numbers):
    """The steps of the lesson on NUMBERS as the native drawing program records them."""
    out = subprocess.run([LIST_NODES, "--numbers", ",".join(map(str, numbers))], check=True,
                         capture_output=True, text=True).stdout
    return json.loads(out)["steps"]


def as_shown(step):
    """A recorded step as READ_STATE reads the page showing it."""
    return {
        "lists": [[list_["name"], [node["node"] + (" ghost" if node.get("ghost") else "")
                                   for node in list_["nodes"]]] for list_ in step["lists"]],
        "values": [[node["value"] for node in list_["nodes"]] for list_ in step["lists"]],
        "console": step["console"] + (PROMPT["zh-CN"] if step.get("pause") else ""),
        "note": step["zh"],
        "statement": step["code"],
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


def said_destroyed(note):
    """The nodes that a note (in Chinese) says were destroyed: "y 被销毁", "a 和 x 被销毁",
    "b 和 c 紧跟在值相等的 a 后面，被销毁", "销毁剩下的全部节点（b、c 和 d）"."""
    names = r"[a-z](?:(?:、| 和 )[a-z])*"
    said = re.findall(rf"({names}) (?:紧跟在值相等的 [a-z] 后面，)?被销毁", note)
    said += re.findall(rf"销毁剩下的全部节点（({names})）", note)
    return {name for each in said for name in re.findall("[a-z]", each)}


def as_statement(line):
    """A source line as the drawing program spells a statement: no comment, single spaces."""
    return " ".join(line.split("//")[0].split())


class InBrowser(unittest.TestCase):
    """Headless Chromium with the page; any error or warning in its console fails the test."""

    @classmethod
    def setUpClass(cls):
        cls.steps = page_steps()
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        cls.profile = tempfile.TemporaryDirectory()
        for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic",
                     "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--window-size=1366,768",
                     f"--user-data-dir={cls.profile.name}"):
            options.add_argument(flag)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        cls.browser = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.profile.cleanup()

    def setUp(self):
        self.open(1)

    def tearDown(self):
        errors = [entry["message"] for entry in self.browser.get_log("browser")
                  if entry["level"] in ("SEVERE", "WARNING")]
        self.assertEqual(errors, [], "the browser's console reported errors")

    def open(self, fragment):
        # A new document each time: a page that only changes its fragment would not reload.
        self.browser.get("about:blank")
        self.browser.get(f"{PAGE.as_uri()}#{fragment}")

    def press(self, key):
        ActionChains(self.browser).send_keys(key).perform()

    def state(self):
        return self.browser.execute_script(READ_STATE)

    def spoken_lists(self):
        """What a screen reader reads of each list, from the browser's accessibility tree:
        {list name: [the text of each item, first to last]}."""
        tree = self.browser.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        by_id = {node["nodeId"]: node for node in tree}

        # The text that is read: an ignored container (a plain span) passes its children's on,
        # and text that is hidden from readers is ignored itself.
        def text(node):
            if node["role"]["value"] in ("StaticText", "text"):
                return "" if node.get("ignored") else node.get("name", {}).get("value", "")
            return "".join(text(by_id[child]) for child in node.get("childIds", [])
                           if child in by_id)

        return {node["name"]["value"]: [text(by_id[child]) for child in node["childIds"]
                                        if by_id.get(child, {}).get("role", {}).get("value")
                                        == "listitem"]
                for node in tree
                if node["role"]["value"] == "list" and node.get("name", {}).get("value")
                in ("one", "two")}

    def wait_for_engine(self):
        """Until the engine is ready: a run on numbers is shown from then on."""
        for _ in range(200):
            if self.browser.execute_script("return document.documentElement.dataset.engine"):
                break
            time.sleep(0.05)
        self.assertEqual(self.state()["engine"], "ready", "the engine did not start")

    def keeps_what_the_standard_fixes(self, numbers, states):
        """What the page shows of a run on NUMBERS, step by step, is what the standard fixes,
        checked without trusting the recorder that made it: no two live nodes share a name, a
        node keeps its value for life, each statement leaves the nodes in the order the standard
        gives them, the ghosts are the nodes that are gone, and the note names them."""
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
            # The destroyed nodes are exactly those that were live before and are not now, the note
            # says that those were destroyed, and names beside them only nodes of a destroyed value.
            gone = {name for nodes in before.values() for name, _ in nodes} - set(names)
            self.assertEqual(set(ghosts(state)), gone, f"{where}: the ghosts")
            self.assertEqual(said_destroyed(state["note"]), gone,
                             f"{where}: the note says other nodes were destroyed: {state['note']}")
            if gone:
                mentioned = single_letters(state["note"])
                self.assertLessEqual(gone, mentioned, f"{where}: the note: {state['note']}")
                destroyed_values = {value_of[name] for name in gone}
                for name in mentioned - gone:
                    self.assertIn(value_of.get(name), destroyed_values,
                                  f"{where}: the note names {name}: {state['note']}")
            before = now
            seen.update(names)

    def walk(self):
        """Every step of the run shown, from the first, pressing → between them."""
        self.press(Keys.HOME)
        states = [self.state()]
        while self.browser.find_element(By.ID, "next").is_enabled():
            self.press(Keys.ARROW_RIGHT)
            states.append(self.state())
        return states


class LessonPage(InBrowser):
    def test_the_lessons_run_keeps_what_the_standard_fixes(self):
        numbers = [int(n) for n in re.findall(r"-?[0-9]+", self.steps[1]["code"])]
        self.keeps_what_the_standard_fixes(numbers, self.walk())


    def assert_shows(self, number, language="zh-CN"):
        """The page shows step NUMBER (from 1) as the data has it, after its statement ran."""
        step = self.steps[number - 1]
        state = self.state()
        where = f"step {number}, {step['code']}"
        self.assertEqual(state["hash"], f"#{number}", where)
        self.assertEqual(state["lines"], [step["line"]], f"{where}: the highlighted line")
        self.assertEqual(as_statement(state["text"][0]), step["code"], where)
        expected_lists = [[list_["name"],
                           [node["node"] + (" ghost" if node.get("ghost") else "")
                            for node in list_["nodes"]]]
                          for list_ in step["lists"]]
        self.assertEqual(state["lists"], expected_lists, f"{where}: the nodes")
        # Each node read as text, in order: its name, its value, and whether it was destroyed.
        spoken = {list_["name"]: [SPOKEN[language](node) for node in list_["nodes"]]
                  or [EMPTY[language]] for list_ in step["lists"]}
        self.assertEqual(self.spoken_lists(), spoken, f"{where}: what a screen reader reads")
        # And said, politely, when the step changes: the statement, its note and the lists.
        self.assertEqual(state["live"], "polite")
        lists = [LIST_SAID[language](name, [] if nodes == [EMPTY[language]] else nodes)
                 for name, nodes in spoken.items()]
        self.assertEqual(state["announced"].split("\n")[1:], [step["code"], state["note"]] + lists,
                         f"{where}: what is announced")
        console = step["console"] + (PROMPT[language] if step.get("pause") else "")
        self.assertEqual(state["console"], console, f"{where}: the console")
        self.assertEqual(state["lang"], language, where)
        self.assertEqual(state["note"], step["zh" if language == "zh-CN" else "en"], where)

    def test_every_step_forward_with_the_right_arrow_and_back_with_the_left(self):
        count = len(self.steps)
        self.assert_shows(1)
        for number in range(2, count + 1):
            self.press(Keys.ARROW_RIGHT)
            self.assert_shows(number)
        self.press(Keys.ARROW_RIGHT)  # the last step stays
        self.assert_shows(count)
        for number in range(count - 1, 0, -1):
            self.press(Keys.ARROW_LEFT)
            self.assert_shows(number)

    def test_the_address_names_the_step_and_a_reload_stays_on_it(self):
        count = len(self.steps)
        for fragment, shown in (("12", 12), (str(count), count), ("", 1), ("0", 1),
                                (str(count + 5), count), ("nonsense", 1)):
            with self.subTest(fragment=fragment):
                self.open(fragment)
                self.assert_shows(shown)
        self.open("12")
        self.browser.refresh()
        self.assert_shows(12)

    def test_buttons_home_and_end(self):
        self.browser.find_element(By.ID, "next").click()
        self.assert_shows(2)
        self.browser.find_element(By.ID, "previous").click()
        self.assert_shows(1)
        self.assertFalse(self.browser.find_element(By.ID, "previous").is_enabled())
        self.press(Keys.END)
        self.assert_shows(len(self.steps))
        self.assertFalse(self.browser.find_element(By.ID, "next").is_enabled())
        self.press(Keys.HOME)
        self.assert_shows(1)

    def test_english_changes_the_pages_words_not_the_programs(self):
        self.open(len(self.steps))
        self.browser.find_element(By.ID, "language").click()
        try:
            self.assert_shows(len(self.steps), "en")
            self.press(Keys.HOME)
            self.assert_shows(1, "en")
            self.browser.refresh()  # the choice is kept
            self.assert_shows(1, "en")
        finally:
            self.browser.find_element(By.ID, "language").click()
        self.assert_shows(1)

    def test_nodes_move_unless_the_reader_asks_for_reduced_motion(self):
        splice = next(i for i, step in enumerate(self.steps, 1) if "splice(" in step["code"])
        moving = "return document.getAnimations().filter((a) => a.playState === 'running').length"
        for reduced, expect_motion in ((False, True), (True, False)):
            with self.subTest(reduced_motion=reduced):
                self.browser.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": [
                    {"name": "prefers-reduced-motion", "value": "reduce" if reduced else ""}]})
                self.open(splice - 1)
                self.press(Keys.ARROW_RIGHT)
                self.assertEqual(self.browser.execute_script(moving) > 0, expect_motion)
                self.assert_shows(splice)
        self.browser.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})

    # The learner's own numbers.

    def type_numbers(self, text):
        field = self.browser.find_element(By.ID, "numbers")
        field.clear()
        field.send_keys(text + Keys.ENTER)

    def assert_shows_run(self, numbers, number, steps):
        """The page shows step NUMBER (from 1) of the run on NUMBERS, as STEPS record it."""
        state = self.state()
        where = f"{numbers}, step {number}"
        self.assertEqual(state["hash"], f"#nums={','.join(map(str, numbers))}&step={number}", where)
        expected = as_shown(steps[number - 1])
        self.assertEqual({key: state[key] for key in expected}, expected, where)
        self.assertEqual(state["message"], "", where)

    def test_numbers_typed_in_run_at_the_same_step_and_the_lesson_comes_back(self):
        self.wait_for_engine()
        unique = next(i for i, step in enumerate(self.steps, 1) if step["code"] == "one.unique();")
        self.open(unique)
        self.wait_for_engine()
        numbers = [3, 3, 1, 3]
        steps = native_steps(numbers)
        self.type_numbers("3, 3，1 3")  # commas, a Chinese comma and spaces alike
        self.assert_shows_run(numbers, unique, steps)
        self.assertIn("3 3 1 3", self.state()["info"])
        self.assertIn("int num[] = {3, 3, 1, 3};", self.state()["program"])
        # In the field the keys move its caret; out of it they move through the steps.
        self.press(Keys.HOME)
        self.assertEqual(self.state()["hash"], f"#nums=3,3,1,3&step={unique}")
        self.browser.execute_script("document.activeElement.blur()")
        self.press(Keys.HOME)
        self.assert_shows_run(numbers, 1, steps)
        self.browser.refresh()  # the address keeps the numbers
        self.wait_for_engine()
        self.assert_shows_run(numbers, 1, steps)
        self.press(Keys.END)
        self.browser.find_element(By.ID, "lesson-run").click()
        self.assert_shows(len(self.steps))
        self.assertEqual(self.state()["field"], "")

    def test_bad_input_is_explained_beside_the_field_and_loses_nothing(self):
        self.wait_for_engine()
        self.type_numbers("3 3 1 3")
        self.browser.execute_script("document.activeElement.blur()")
        self.press(Keys.END)
        shown = self.state()
        for typed, says in (("", "请输入 1 到 12 个整数"), ("   ", "请输入 1 到 12 个整数"),
                            ("three", "“three”不是整数"), ("1.5", "“1.5”不是整数"),
                            ("1,,2", "两个逗号之间缺了一个数"), ("1, 2,", "两个逗号之间缺了一个数"),
                            ("2147483648", "2147483648 超出了 int 的范围"),
                            ("-2147483649", "-2147483649 超出了 int 的范围"),
                            ("1" * 40, "超出了 int 的范围"),
                            (" ".join(["7"] * 13), "最多 12 个数，这里有 13 个")):
            with self.subTest(typed=typed):
                self.type_numbers(typed)
                state = self.state()
                self.assertIn(says, state["message"])
                self.assertEqual(state["invalid"], "true")
                self.assertEqual(state["field"], typed)  # kept, to be put right
                for key in ("hash", "lists", "values", "console", "note", "statement", "program"):
                    self.assertEqual(state[key], shown[key], f"{key} changed")
        self.browser.find_element(By.ID, "language").click()
        try:
            # The message shown speaks the page's new language.
            self.assertEqual(self.state()["message"], "12 numbers at most; this is 13.")
            self.type_numbers("x")
            self.assertEqual(self.state()["message"], "“x” is not an integer.")
        finally:
            self.browser.find_element(By.ID, "language").click()
        self.type_numbers("5 4")  # put right, the message goes
        self.assertEqual(self.state()["message"], "")
        self.assertIsNone(self.state()["invalid"])

    def test_a_wrong_address_opens_the_lesson_and_says_what_is_wrong(self):
        for fragment, field, says in (
                ("nums=abc", "abc", "“abc”不是整数"),
                ("nums=1,,2", "1,,2", "两个逗号之间缺了一个数"),
                ("nums=", "", "请输入 1 到 12 个整数"),
                ("nums=3000000000&step=2", "3000000000", "超出了 int 的范围"),
                ("nums=" + ",".join(["1"] * 13), ",".join(["1"] * 13), "最多 12 个数"),
                ("nums=%E0%A4%A", "", "看不懂"),
                ("nums=1,2&colour=red", "1,2", "看不懂“colour=red”"),
                ("step=3", "", "看不懂")):
            with self.subTest(fragment=fragment):
                self.open(fragment)
                self.wait_for_engine()
                self.assert_shows(1)
                state = self.state()
                self.assertTrue(state["message"].startswith("地址有误："), state["message"])
                self.assertIn(says, state["message"])
                self.assertEqual(state["field"], field)

    def test_a_trap_in_the_engine_is_reported_and_the_page_goes_on(self):
        # An engine whose run traps on four numbers, as a fault in it would; a new instance after
        # the first takes a while to be ready.
        script = self.browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
            "source": """
              const instantiate = WebAssembly.instantiate;
              let instances = 0;
              WebAssembly.instantiate = async (...args) => {
                if (instances++ > 0) await new Promise((done) => setTimeout(done, 300));
                const made = await instantiate(...args);
                const exports = { ...made.exports, run: (count) => {
                  if (count === 4) throw new WebAssembly.RuntimeError("unreachable");
                  return made.exports.run(count);
                } };
                return { exports };
              };"""})
        try:
            self.open(20)
            self.wait_for_engine()
            self.type_numbers("1 2 3 4")
            state = self.state()
            self.assertIn("引擎运行时出错", state["message"])
            self.assertEqual(state["field"], "1 2 3 4")
            self.assert_shows(20)
            # Numbers typed at once run on a new instance, as soon as it is ready.
            self.type_numbers("2 1")
            for _ in range(100):
                if self.state()["hash"].startswith("#nums="):
                    break
                time.sleep(0.02)  # about 2 s
            self.assert_shows_run([2, 1], 20, native_steps([2, 1]))
        finally:
            self.browser.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                         {"identifier": script["identifier"]})

    def test_the_program_to_take_away_is_copied_and_saved_as_shown(self):
        downloads = tempfile.TemporaryDirectory()
        self.browser.execute_cdp_cmd("Browser.setDownloadBehavior",
                                     {"behavior": "allow", "downloadPath": downloads.name})
        self.browser.execute_cdp_cmd("Browser.grantPermissions", {
            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        self.wait_for_engine()
        self.type_numbers("-2147483648 2147483647")
        program = self.state()["program"]
        self.assertIn("int num[] = {-2147483647 - 1, 2147483647};", program)
        self.assertIn("one.insert(one.begin(), num, num + 2);", program)
        self.browser.find_element(By.ID, "save").click()
        saved = Path(downloads.name) / "list_demo.cpp"
        for _ in range(100):
            if saved.exists():
                break
            time.sleep(0.05)
        self.assertEqual(saved.read_text(encoding="utf-8"), program)
        self.browser.find_element(By.ID, "copy").click()
        copied = self.browser.execute_async_script(
            "navigator.clipboard.readText().then(arguments[0], (e) => arguments[0]('' + e))")
        self.assertEqual(copied, program)
        downloads.cleanup()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
