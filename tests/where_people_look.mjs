// What the tests of where people look at the page share: the sizes they look at, the runs, and
// the walk that looks at every step.
import { openPage } from "./in_browsers.mjs";
import { click, outOfSight } from "./lesson_page.mjs";

export const SIZES = {
  "1366x768": { width: 1366, height: 768 },
  "1280x720": { width: 1280, height: 720 },
  "1024x768": { width: 1024, height: 768 },
  "phone 390x844": { width: 390, height: 844 },
};
export const TWELVE = "3,3,1,3,5,5,2,9,9,0,7,3";
// Thirty statements of the kinds a learner writes, on twelve numbers: prints, sorts, a merge, a
// splice of one node, a swap, a resize.
export const PROGRAM = [
  "print_list(one,p);", "one.sort();", "print_list(one,p);", "one.unique();", "print_list(one,p);",
  "two.push_back(4);", "two.push_back(8);", "two.push_front(6);", "print_list(two,p);", "two.sort();",
  "one.merge(two);", "print_list(one,p);", "one.reverse();", "print_list(one,p);", "one.remove(9);",
  "one.pop_front();", "one.pop_back();", "one.insert(at(one,2),7);", "one.push_front(11);",
  "print_list(one,p);", "two.push_back(5);", "two.splice(two.end(),one,at(one,1));",
  "print_list(two,p);", "one.swap(two);", "print_list(one,p);", "print_list(two,p);",
  "one.resize(5);", "one.sort(std::greater<int>());", "print_list(one,p);", "two.clear();",
];
// Statements that destroy nodes in the middle of a list, at its start and at its end, one and
// several at a time, on twelve numbers.
export const GHOSTS = [
  "one.erase(at(one,3));", "one.erase(at(one,1),at(one,4));", "one.remove(9);", "one.push_back(3);",
  "one.unique();", "one.pop_front();", "one.erase(at(one,4));", "one.pop_back();",
];

// Every step of the run shown from the first, each → handled as the page handles a key press;
// in predict mode a question is answered with Check, its first reason chosen where it asks why,
// and what is said then is looked at too; with asked, the question and its reasons are looked at
// as they are asked too. What was out of sight (by look), by step.
export const walkAndLook = (page, { look = outOfSight, asked = false } = {}) => page.evaluate(`(() => {
  const outOfSight = ${outOfSight};
  const look = ${look};
  const press = (key) => document.body.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true }));
  const position = () => document.getElementById("position").textContent;
  press("Home");
  const found = [];
  for (let guard = 0; guard < 300; guard++) {
    const question = document.getElementById("question");
    if (!question.hidden && !question.querySelector(".verdict") && !document.getElementById("check").closest("[hidden]")) {
      // Asked, with its reasons where it asks why; checked with the first reason chosen, and
      // then the verdicts, the guess, what happened and the note.
      const missing = ${asked} ? look() : [];
      if (missing.length) found.push(position() + (question.querySelector("#reason") ? ", asked why" : ", asked") + ": " + missing.join(", "));
      question.querySelector('#reason input')?.click();
      document.getElementById("check").click();
      continue;
    }
    if (question.hidden || question.querySelector(".verdict")) {
      const missing = look();
      if (missing.length) found.push(position() + ": " + missing.join(", "));
    }
    if (document.getElementById("next").disabled) break;
    press("ArrowRight");
  }
  return found;
})()`);

// How a test file opens the page file at PAGEURL: at an address (FRAGMENT), a size and a language.
export const opener = (pageUrl) => async (browser, fragment, size = SIZES["1366x768"], language = "zh") => {
  const opened = await openPage(browser, `${pageUrl}#${fragment}`, { viewport: size });
  if (language === "en") await click(opened.page, "#language");
  return opened;
};
