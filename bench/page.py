"""The page's size and speed with its engine inside: how big the page and its engine are, whether
the first step is drawn before the engine is ready, and how long rerunning the lesson on new
numbers and drawing the step takes (the submit handler with its layout, from the key press to the
frame that shows it) in headless Chromium. Prints medians and the worst; not run by CI, since
times depend on the machine and on what else it is doing.

    /usr/bin/python3 bench/page.py [RUNS]      RUNS reruns to time (default 50)

Needs Debian's chromium, chromium-driver and python3-selenium.
"""

import base64
import gzip
import random
import re
import statistics
import sys
import tempfile
import time
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

PAGE = Path(__file__).resolve().parent.parent / "docs" / "lesson.html"
RUNS = int(sys.argv[1]) if len(sys.argv) > 1 else 50

html = PAGE.read_bytes()
block = re.search(rb'<script id="engine" type="text/plain">\n(.*?)</script>', html, re.S).group(1)
module = gzip.decompress(base64.b64decode(block))
print(f"page: {len(html):,} bytes; engine: {len(module):,} bytes of WebAssembly, "
      f"{len(block):,} in the page (gzip, base64)")

options = webdriver.ChromeOptions()
options.binary_location = "/usr/bin/chromium"
profile = tempfile.TemporaryDirectory()
for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--window-size=1366,768", f"--user-data-dir={profile.name}"):
    options.add_argument(flag)
browser = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
try:
    # When the first step is drawn and when the engine is ready, from the start of the load.
    marks = {"first-step": [], "engine-ready": []}
    for _ in range(10):
        browser.get("about:blank")
        browser.get(PAGE.as_uri() + "#1")
        for _ in range(200):
            if browser.execute_script("return document.documentElement.dataset.engine"):
                break
            time.sleep(0.02)
        for name in marks:
            marks[name].append(browser.execute_script(
                f"return performance.getEntriesByName('list_demo:{name}')[0].startTime"))
    for name, times in marks.items():
        print(f"{name}: median {statistics.median(times):.1f} ms after the load began "
              f"(of {len(times)} loads)")
    before = sum(a < b for a, b in zip(marks["first-step"], marks["engine-ready"]))
    print(f"the first step was drawn before the engine was ready in {before} of {len(times)} loads")

    # Rerunning on new numbers: twelve random ints each time, so that every run changes the nodes,
    # at the unique step, where nodes move and are destroyed.
    browser.get(PAGE.as_uri() + "#20")
    random.seed(1)
    took = []
    for _ in range(RUNS):
        numbers = " ".join(str(random.randint(-3, 3)) for _ in range(12))
        took.append(browser.execute_script("""
            const field = document.getElementById("numbers");
            field.value = arguments[0];
            const start = performance.now();
            document.getElementById("numbers-form").requestSubmit();
            document.body.getBoundingClientRect();  // the layout of what it drew
            const took = performance.now() - start;
            if (!location.hash.startsWith("#nums=")) throw new Error("no run: " + location.hash);
            return took;""", numbers))
    took.sort()
    print(f"rerun on 12 new numbers and draw the step: median {statistics.median(took):.2f} ms, "
          f"worst {took[-1]:.2f} ms (of {len(took)})")
finally:
    browser.quit()
    profile.cleanup()
