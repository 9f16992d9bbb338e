"""Walks the step-through page docs/lesson.html in headless Chromium, as a learner would, and
checks at every step what the page shows against the page's own step data from the real run: the
highlighted line of source, each list's nodes in order with their ghosts, and the console text.
Fails on any error in the browser's console.

    /usr/bin/python3 tests/lesson_in_browser.py PAGE [CHROMIUM CHROMEDRIVER]

Needs Debian's chromium, chromium-driver and python3-selenium.
"""

import json
import re
import sys
import tempfile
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
PROMPT = {"zh-CN": "请按任意键继续. . .", "en": "Press any key to continue . . ."}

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
  console: document.getElementById("console").textContent,
  note: document.getElementById("note").textContent,
};
"""


def page_steps():
    """The step data in the page's data block, which a test of every build checks is the run's."""
    html = PAGE.read_text(encoding="utf-8")
    block = re.search(r'<script id="lesson-steps" type="application/json">\n(.*?)</script>', html,
                      re.S)
    return json.loads(block.group(1))["steps"]


def as_statement(line):
    """A source line as the drawing program spells a statement: no comment, single spaces."""
    return " ".join(line.split("//")[0].split())


class LessonPage(unittest.TestCase):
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


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
