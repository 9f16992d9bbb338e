// Learners' own programs, made up from a fixed list of seeds, against the real thing.
//
// For each seed a program of up to 40 statements is built the way the page builds one: each
// statement is tried on the page's engine (the WebAssembly module in docs/lesson.html, run here in
// Node), which either runs it or refuses it. A refusal must be exactly the precondition that the
// statement breaks, worked out here from the values the record shows, and a statement that runs
// must break none. Every operation and every refusal comes up.
//
// Then each program is opened in the page by its address, in headless Chromium: the page must
// read back the same statements, and offer a program to take away. All those programs are built
// natively in one translation unit, as C++98 with warnings as errors, with g++ (libstdc++) and
// with clang++-19 (libc++), each statement followed by a trace of the real lists' nodes: what each
// prints must be the page's console, byte for byte, and the nodes' order after each statement must
// be the engine's record, node for node, and what each statement cost (links, nodes made and
// destroyed, values copied) what the native lists show. From each native trace a record is made
// as the recorder makes one (each destroyed node a ghost after the node before it, what was
// written after each statement), and predict mode's question and right reason at every statement must be the same on
// it as on the engine's, the right reason holding there and every wrong one offered failing, by the page's claims
// and by this test's own reading of each reason's words against what the native run did; and a reason chosen with
// a guess fits it exactly where its words would have the statement do what the guess says.
//
//     node tests/programs_in_page.mjs PAGE CXX CLANG19 [CHROMIUM]
//
// PROGRAM_SEEDS=N runs N seeds instead of the default 300.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { openPage } from "./in_browsers.mjs";
import { PROMPT, RULES, WARNINGS, compilers, engineInstance, launch, linksRound, pageModule, waitForEngine } from "./lesson_page.mjs";
import { programOn, spellOn } from "../page/calls.js";
import { questionOf, reasonFitsGuess, reasonHolds, reasonsOf, ruleOf } from "../page/questions.js";

const [PAGE, CXX, CLANG19, CHROMIUM] = process.argv.slice(2);
const SEEDS = Number(process.env.PROGRAM_SEEDS || 300);
// The operations the page offers, each by its name: a statement's operation is its index here.
const { facts } = await pageModule(readFileSync(PAGE, "utf8"), "facts.js");
const OPERATIONS = facts.operations.map((operation) => operation.name);
const AT_BEGIN = facts.atBegin;
const AT_END = facts.atEnd;
const LISTS = facts.lists;

// ---------------------------------------------------------------------------------------------
// The page's engine, run in Node.

const engine = await engineInstance(readFileSync(PAGE, "utf8"));
const runEngine = (numbers, statements) => programOn(engine, numbers, statements);

// ---------------------------------------------------------------------------------------------
// Programs, made up.

function random(seed) {  // mulberry32
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// The statements as the engine spells them, the only place a statement is written as C++.
const spell = (statements) => spellOn(engine, statements);
const text = (s) => spell([s])[0];

// The precondition a statement breaks on lists of these values and nodes, with these iterators
// held, or "runs": worked out from the standard's requirements, in the order the page checks them.
// An iterator is where the record says; whether it is still valid the debug-mode builds below
// check.
function breaks(s, values, names, held) {
  const name = OPERATIONS[s.operation];
  const takes = facts.operations[s.operation].takes;
  const total = values[0].length + values[1].length;
  const ascending = (v) => v.every((x, i) => i === 0 || v[i - 1] <= x);
  const holding = (n) => held.find((h) => h.name === n);
  // A held iterator's place: the index of its node in its list, or the list's size at end().
  const placeOf = (h) => {
    const l = LISTS.indexOf(h.list);
    return h.node === null ? values[l].length : names[l].indexOf(h.node);
  };
  const usable = (n) => {
    const h = holding(n);
    return !h ? ["undeclared"] : !h.list ? ["unset_iterator"] : !h.valid ? ["invalid_iterator"] : [null, h];
  };
  // A position in list l: an index from begin(), begin(), end() or an iterator of that list.
  const place = (position, l) => {
    if (typeof position === "string") {
      const [why, h] = usable(position);
      if (why) return [why];
      return LISTS.indexOf(h.list) === l ? [null, placeOf(h)] : ["other_lists_iterator"];
    }
    const index = position === AT_BEGIN ? 0 : position === AT_END ? values[l].length : position;
    return index > values[l].length ? ["past_the_end"] : [null, index];
  };
  let list = s.list;
  let at = null;  // the place of the iterator a statement moves or reads through
  // A declaration or an assignment that copies an iterator takes its list.
  if (["declare", "set"].includes(name) && typeof s.position === "string" && holding(s.position)?.list) {
    list = LISTS.indexOf(holding(s.position).list);
  }
  if (takes.includes("name")) {
    if (holding(s.iterator)) return "name_taken";
    if (held.length >= facts.maxIterators) return "too_many_iterators";
  } else if (takes.includes("iterator")) {
    if (!holding(s.iterator)) return "undeclared";
    // One that is given a value needs only to be declared, as does one advanced by 0, which
    // nothing reads.
    if (!["set", "set_find", "erase_set"].includes(name) && !(name === "advance" && s.count === 0)) {
      const [why, h] = usable(s.iterator);
      if (why) return why;
      list = LISTS.indexOf(h.list);
      at = placeOf(h);
    }
  }
  const other = takes.includes("other") ? s.other : list;
  const size = values[list].length;
  const range = takes.includes("to");
  let position = null;
  let from = null;
  let to = null;
  if (takes.includes("position")) {
    const [why, index] = place(s.position, list);
    if (why) return why;
    position = index;
  }
  if (takes.includes("from")) {
    // By its index, a node of other, or for a range its end().
    const n = values[other].length;
    const index = s.from === AT_BEGIN ? 0 : s.from === AT_END ? n : s.from;
    if (typeof s.from !== "string" && index > (range ? n : n - 1)) return "no_such_node";
    const [why, found] = place(s.from, other);
    if (why) return why;
    if (!range && found === n) return "not_a_node";
    from = found;
  }
  if (range) {
    const [why, index] = place(s.to, other);
    if (why) return why;
    to = index;
  }
  switch (name) {
    case "push_back": case "push_front": case "insert": return total + 1 > 64 ? "too_many_nodes" : "runs";
    case "pop_back": case "pop_front": return size === 0 ? "empty_list" : "runs";
    // print_list takes a copy of p.
    case "print": return holding("p").valid ? "runs" : "invalid_iterator";
    case "erase": case "erase_set": return position === size ? "erase_end" : "runs";
    case "resize": case "resize_value": case "assign":
      if (s.count < 0) return "negative_size";
      return total - size + s.count > 64 ? "too_many_nodes" : "runs";
    case "insert_count":
      if (s.count < 0) return "negative_size";
      return total + s.count > 64 ? "too_many_nodes" : "runs";
    case "splice_all": return s.list === s.other ? "splice_into_self" : "runs";
    case "merge":
      if (s.list === s.other) return "merge_self";
      return ascending(values[s.list]) && ascending(values[s.other]) ? "runs" : "merge_unsorted";
    case "pre_increment": case "post_increment": return at === size ? "increment_end" : "runs";
    case "pre_decrement": case "post_decrement": return at === 0 ? "decrement_begin" : "runs";
    case "advance":
      if (s.count === 0) return "runs";
      return at + s.count > size ? "increment_end" : at + s.count < 0 ? "decrement_begin" : "runs";
    case "write": case "print_value": return at === size ? "not_a_node" : "runs";
    case "erase_range": return to < position ? "bad_range" : "runs";
    case "splice_range":
      if (to < from) return "bad_range";
      return list === other && from <= position && position < to ? "splice_range_into_itself" : "runs";
    default: return "runs";
  }
}

// The names a program's iterators are given: some declared, some not, and the lesson's p.
const NAMES = ["it", "q", "first", "last", "p"];

// A statement on lists of these values, with these iterators held: mostly one that may run, now
// and then one that may not.
function makeStatement(next, values, held) {
  const pickOf = (n) => Math.floor(next() * n);
  const s = { operation: pickOf(OPERATIONS.length), list: pickOf(2), other: 0, value: 0, position: 0, from: 0, count: 0, to: 0 };
  s.other = next() < 0.85 ? 1 - s.list : s.list;
  const takes = facts.operations[s.operation].takes;
  if (!takes.includes("other")) s.other = s.list;
  const size = values[s.list].length;
  const wild = next() < 0.12;  // past the end, or a node that is not there
  const r = next();
  s.position = wild ? size + 1 + pickOf(3) : r < 0.2 ? AT_BEGIN : r < 0.35 ? AT_END : pickOf(size + 1);
  s.from = wild ? values[s.other].length + pickOf(2) : pickOf(Math.max(1, values[s.other].length));
  const rangeSize = values[s.other].length;
  s.to = next() < 0.3 ? AT_END : pickOf(rangeSize + 1);
  s.value = next() < 0.05 ? [-2147483648, 2147483647][pickOf(2)] : pickOf(9) - 3;
  // A count below zero now and then, as the builder's count field takes one.
  const roll = next();
  s.count = roll < 0.1 ? 60 + pickOf(10) : roll < 0.16 ? -1 - pickOf(3) : pickOf(8);
  // The iterators held, mostly those that may be used; any position now and then one of them.
  const names = held.map((h) => h.name);
  const good = held.filter((h) => h.valid).map((h) => h.name);
  const some = () => (next() < 0.8 && good.length ? good : next() < 0.8 && names.length ? names : NAMES);
  if (takes.includes("iterator")) {
    const pool = some();
    s.iterator = pool[pickOf(pool.length)];
  }
  if (takes.includes("name")) s.iterator = NAMES[pickOf(NAMES.length)];
  for (const field of ["position", "from", "to"]) {
    if (next() < 0.35) {
      const from = some();
      s[field] = from[pickOf(from.length)];
    }
  }
  // it = it is C++, but a compiler warns of it.
  if (s.position === s.iterator && OPERATIONS[s.operation] === "set") s.position = AT_BEGIN;
  // What the operation does not take is 0, and its own list where it takes no other.
  for (const field of ["position", "from", "value", "count", "to"]) if (!takes.includes(field)) s[field] = 0;
  if (!takes.includes("iterator") && !takes.includes("name")) delete s.iterator;
  return s;
}

const valuesOf = (step) => step.lists.map((list) => list.nodes.filter((n) => !n.ghost).map((n) => n.value));
const namesOf = (step) => step.lists.map((list) => list.nodes.filter((n) => !n.ghost).map((n) => n.node));

// Builds a program from a seed, trying each statement on the engine; checks every refusal, and
// keeps those that C++ leaves undefined for the debug-mode builds: the statements that ran before
// each, and the statement.
function makeProgram(seed, seen, refused) {
  const next = random(seed);
  const numbers = next() < 0.2 ? null
    : Array.from({ length: 1 + Math.floor(next() * 12) }, () => Math.floor(next() * 9) - 3);
  const statements = [];
  let data = runEngine(numbers, statements);
  for (let tries = 0; statements.length < 40 && tries < 90; tries++) {
    const step = data.steps[data.steps.length - 3];
    const values = valuesOf(step);
    const s = makeStatement(next, values, step.iterators);
    const expected = breaks(s, values, namesOf(step), setAgain(s, step.iterators));
    const tried = runEngine(numbers, [...statements, s]);
    const where = `seed ${seed}, after ${statements.length} statements, ${text(s)} on ${JSON.stringify(values)} ` +
      JSON.stringify(step.iterators);
    if (expected === "runs") {
      assert.equal(tried.ran, statements.length + 1, `${where}: refused (${tried.refused}), though it breaks no precondition`);
      statements.push(s);
      data = tried;
    } else {
      assert.equal(tried.ran, statements.length, `${where}: ran, though it breaks ${expected}`);
      assert.equal(tried.refused, expected, `${where}: refused for the wrong reason`);
      refused.push({ seed, numbers, statements: [...statements], statement: s, refusal: expected, data: tried });
    }
    seen.add(expected === "runs" ? OPERATIONS[s.operation] : expected);
  }
  checkNames(data, `seed ${seed}`);
  checkNotes(data, statements, `seed ${seed}`);
  return { seed, numbers, statements, data };
}

// ---------------------------------------------------------------------------------------------
// What the record promises of every step of a learner's program, read from the record alone.

const live = (list) => list.nodes.filter((node) => !node.ghost);

// A name belongs to one node for life: no two live nodes share one, and a destroyed node's name
// never comes back.
function checkNames(data, where) {
  const gone = new Set();
  data.steps.forEach((step, i) => {
    const names = step.lists.flatMap((list) => live(list).map((node) => node.node));
    assert.equal(new Set(names).size, names.length, `${where}, step ${i + 1}: two live nodes share a name`);
    for (const name of names) assert.ok(!gone.has(name), `${where}, step ${i + 1}: ${name} is back after it was destroyed`);
    for (const list of step.lists) for (const node of list.nodes) if (node.ghost) gone.add(node.node);
  });
}

// The iterators a statement finds: p, an end() a swap left invalid, is set to one.end() again
// before a statement that reads it (prints, or names it but to give it a value), as the program to
// take away does, since an invalid iterator may not even be copied.
function setAgain(s, held) {
  const name = OPERATIONS[s.operation];
  const takes = facts.operations[s.operation].takes;
  const reads = name === "print" || ["position", "from", "to"].some((what) => takes.includes(what) && s[what] === "p") ||
    (takes.includes("iterator") && s.iterator === "p" && !["set", "set_find", "erase_set"].includes(name));
  return (held || []).map((h) => (h.name === "p" && reads && h.list && !h.valid && h.node === null
    ? { name: "p", list: "one", node: null, valid: true } : h));
}

// The learner's statement, from 0, of each step that is one: where a swap leaves p invalid, the
// engine sets p again in a step of its own ("reset"), which is none of them.
function statementAt(data) {
  const at = new Map();
  data.steps.forEach((step, i) => {
    if (i >= data.first && step.op !== "reset" && at.size < data.ran) at.set(i, at.size);
  });
  return at;
}
// The step of the flush after the last statement.
const flushOf = (data) => data.steps.findIndex((step, i) => i >= data.first && step.op === "flush");

// The note on each of the learner's statements says truly which nodes it made (with their values),
// destroyed and moved in from the other list, in both languages, or for a print what it wrote.
function checkNotes(data, statements, where) {
  for (const [i, k] of statementAt(data)) {
    const before = data.steps[i - 1];
    const step = data.steps[i];
    const at = `${where}, ${step.code}`;
    // What it says of the iterators held before, the one it sets aside, in both languages, is
    // what the record (which the native runs trace) has: those it invalidated, and those still
    // valid whose node is in the other list now.
    const own = facts.operations[statements[k].operation].takes.includes("iterator") ? statements[k].iterator : null;
    const then = new Map((before.iterators || []).map((it) => [it.name, it]));
    const held = (step.iterators || []).filter((it) => it.name !== own && then.get(it.name)?.valid);
    const lost = held.filter((it) => !it.valid).map((it) => it.name);
    const invalid = [step.zh.match(/([^。：]*) 失效了：重新赋值之前不能再用。/)?.[1].split("、") ?? [],
                     step.en.match(/ Now invalid: (.*?); not to be used until set again\./)?.[1].split(", ") ?? []];
    assert.deepEqual(invalid, [lost, lost], `${at}: what it invalidated: ${step.zh} ${step.en}`);
    for (const it of held.filter((each) => each.valid && then.get(each.name).node !== null && each.list !== then.get(each.name).list)) {
      assert.ok(step.zh.includes(`${it.name} 仍然有效，现在属于 ${it.list}。`) &&
                step.en.includes(` ${it.name} is still valid and now belongs to ${it.list}.`), `${at}: ${it.name} is ${it.list}'s now: ${step.zh} ${step.en}`);
    }
    if (OPERATIONS[statements[k].operation] === "print") {
      const values = live(step.lists[statements[k].list]).map((node) => node.value).join(" ");
      assert.ok(values ? step.en.endsWith(`: ${values}.`) && step.zh.endsWith(`：${values}。`)
                       : step.en.endsWith("writes nothing."), `${at}: the note on what it wrote: ${step.en}`);
      continue;
    }
    const was = before.lists.map((list) => new Set(live(list).map((node) => node.node)));
    const made = [];
    const destroyed = [];
    const moved = [];
    step.lists.forEach((list, l) => {
      for (const node of list.nodes) {
        if (node.ghost) destroyed.push(node.node);
        else if (!was[l].has(node.node) && !was[1 - l].has(node.node)) made.push(node);
        else if (!was[l].has(node.node)) moved.push(node.node);
      }
    });
    const said = (text, opening, closing) => {
      const found = text.match(new RegExp(`${opening}(.*?)${closing}`));
      return found ? found[1] : null;
    };
    assert.equal(said(step.en, " New: ", "\\."), made.length ? made.map((n) => `${n.node} (${n.value})`).join(", ") : null, `${at}: made, in English: ${step.en}`);
    assert.equal(said(step.zh, "新节点：", "。"), made.length ? made.map((n) => `${n.node}（${n.value}）`).join("、") : null, `${at}: made, in Chinese`);
    assert.equal(said(step.en, " Destroyed: ", "\\."), destroyed.length ? destroyed.join(", ") : null, `${at}: destroyed, in English: ${step.en}`);
    assert.equal(said(step.zh, "销毁了 ", "。"), destroyed.length ? destroyed.join("、") : null, `${at}: destroyed, in Chinese`);
    const { list, other } = statements[k];
    if (OPERATIONS[statements[k].operation] === "swap" && list !== other) {
      // Swapped, the nodes stay where they are: each list now holds by name the nodes the other
      // held, and the note says so, and says nothing moved.
      step.lists.forEach((now, l) => {
        const names = live(now).map((node) => node.node);
        assert.deepEqual(names, live(before.lists[1 - l]).map((node) => node.node), `${at}: swapped`);
        const holds = names.length ? [` now holds ${names.join(", ")}`, ` 现在拥有 ${names.join("、")}`]
                                   : [" is now empty", " 现在是空的"];
        assert.ok(step.en.includes(now.name + holds[0]) && step.zh.includes(now.name + holds[1]),
                  `${at}: what ${now.name} holds: ${step.en} ${step.zh}`);
      });
      assert.ok(!/move/i.test(step.en) && !/移/.test(step.zh), `${at}: a swap moves no node: ${step.en} ${step.zh}`);
      continue;
    }
    assert.equal(said(step.en, " Moved in from the other list: ", "\\."), moved.length ? moved.join(", ") : null, `${at}: moved, in English: ${step.en}`);
    assert.equal(said(step.zh, "从另一个链表移过来的节点：", "。"), moved.length ? moved.join("、") : null, `${at}: moved, in Chinese`);
  }
}

// ---------------------------------------------------------------------------------------------
// Built natively: one translation unit of all the programs, each in a namespace of its own, each
// statement followed by a trace of the nodes (address and value) on standard error.

function harness(programs) {
  const includes = new Set(["#include <cstdio>", "#include <list>", "#include <iostream>"]);
  const bodies = programs.map((program, i) => {
    const lines = program.text.split("\n").filter((line) => {
      if (line.startsWith("#include")) {
        includes.add(line);
        return false;
      }
      return true;
    });
    let inMain = false;
    let traced = 0;
    // The iterators the record says are valid after the step, each where it points, before the
    // nodes: an end() across a list swapped with itself too, which stays valid. One a swap of two
    // lists invalidates the record holds invalid, and is not traced.
    const declared = (name) => program.text.includes(`std::list<int>::iterator ${name} `) ||
                               program.text.includes(`std::list<int>::iterator ${name};`);
    const where = (step) => (step.iterators || [])
      .filter((it) => it.valid && declared(it.name)).map((it) => ` where_("${it.name}", ${it.name}, ${it.list});`).join("");
    const out = lines.map((line) => {
      if (line.startsWith("int main(")) return line.replace("int main(", "int main_(");
      if (line === "    std::list<int> two;") {
        inMain = true;
        return line + " trace_(one, two);";
      }
      if (line === "    std::cout.flush();") inMain = false;
      if (line === "    std::system(\"pause\");") return "";
      if (!(inMain && line.startsWith("    ") && line.endsWith(";"))) return line;
      traced++;
      return line + where(program.data.steps[program.data.first - 1 + traced]) + " trace_(one, two);";
    });
    return `namespace program_${i} {\n${out.join("\n")}\n}  // namespace program_${i}\n`;
  });
  return [...includes].sort().join("\n") + `

namespace {
void trace_list_(std::list<int>& list)
{
    for (std::list<int>::iterator it = list.begin(); it != list.end(); ++it) {
        std::fprintf(stderr, " %p=%d", static_cast<void*>(&*it), *it);
    }
}
}  // namespace

// Counts what is written to std::cout, so that each trace says how much had been written.
class counting_buf_ : public std::streambuf {
  public:
    explicit counting_buf_(std::streambuf* to) : to_(to), count_(0) {}
    unsigned long count() const { return count_; }
    std::streambuf* to() const { return to_; }
    void restart() { count_ = 0; }

  protected:
    virtual int_type overflow(int_type c)
    {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        ++count_;
        return to_->sputc(traits_type::to_char_type(c));
    }
    virtual std::streamsize xsputn(const char* s, std::streamsize n)
    {
        count_ += static_cast<unsigned long>(n);
        return to_->sputn(s, n);
    }
    virtual int sync() { return to_->pubsync(); }

  private:
    std::streambuf* to_;
    unsigned long count_;
};
counting_buf_* counted_ = 0;

// Where an iterator of list points: its node's address, or end(). (Debug mode stops an iterator
// compared with another list's.)
void where_(const char* name, std::list<int>::iterator it, std::list<int>& list)
{
    if (it == list.end()) std::fprintf(stderr, "#%s=end ", name);
    else std::fprintf(stderr, "#%s=%p ", name, static_cast<void*>(&*it));
}

void trace_(std::list<int>& one, std::list<int>& two)
{
    std::fprintf(stderr, "@%lu one", counted_->count());
    trace_list_(one);
    std::fprintf(stderr, " two");
    trace_list_(two);
    std::fprintf(stderr, "\\n");
}

${bodies.join("\n")}
int main()
{
    counting_buf_ counted(std::cout.rdbuf());
    counted_ = &counted;
    std::cout.rdbuf(&counted);
${programs.map((p, i) => `    counted.restart();\n    program_${i}::main_();\n    std::cout << "@@END@@\\n" << std::flush;\n    std::fprintf(stderr, "@@END@@\\n");`).join("\n")}
    std::cout.rdbuf(counted.to());
    return 0;
}
`;
}

// The nodes after each traced statement, named by first sight; an address that leaves both lists
// was a destroyed node, and a later node at that address is a new one.
function identities(steps) {
  const ids = new Map();
  let count = 0;
  return steps.map((lists) => {
    const here = new Set(lists.flat().map(([key]) => key));
    for (const key of [...ids.keys()]) if (!here.has(key)) ids.delete(key);
    return lists.map((nodes) => nodes.map(([key, value]) => {
      if (!ids.has(key)) ids.set(key, count++);
      return `${ids.get(key)}=${value}`;
    }).join(" "));
  });
}

// A record made from a native run's trace as the recorder makes one: the nodes named for life (an
// address that leaves both lists was a destroyed node), each destroyed node shown once more as a
// ghost after the node that stood before it, what had been written after each statement, and what
// each statement does named by the statement. The steps before two is made, which no question is
// about, are the engine's; after the last statement, the flush and the pause end the output.
function nativeRecord(program, traced, output) {
  const { data, statements } = program;
  const first = data.first - 1;  // the step that makes two
  const ids = new Map();
  let count = 0;
  let lists = null;
  const statementOf = statementAt(data);
  const steps = data.steps.map((step, i) => {
    if (i < first) return step;
    const k = i - first;
    if (k >= traced.length) {
      return { ...step, lists: lists.map((list) => ({ ...list, nodes: list.nodes.filter((node) => !node.ghost) })),
               console: output };
    }
    const { written, nodes } = traced[k];
    const here = new Set(nodes.flat().map(([key]) => key));
    const was = lists;
    for (const key of [...ids.keys()]) if (!here.has(key)) ids.delete(key);
    lists = ["one", "two"].map((name, l) => ({ name, nodes: nodes[l].map(([key, value]) => {
      if (!ids.has(key)) ids.set(key, `n${count++}`);
      return { node: ids.get(key), value: Number(value) };
    }) }));
    if (was) {
      const alive = new Set(lists.flatMap((list) => list.nodes.map((node) => node.node)));
      lists.forEach((list, l) => {
        let place = 0;
        for (const before of was[l].nodes.filter((node) => !node.ghost)) {
          const now = list.nodes.findIndex((node) => node.node === before.node);
          if (!alive.has(before.node)) list.nodes.splice(place++, 0, { ...before, ghost: true });
          else if (now !== -1) place = now + 1;
        }
      });
    }
    const made = { code: step.code, lists, console: output.slice(0, written) };
    const statement = statementOf.get(i);
    if (statement !== undefined) made.op = OPERATIONS[statements[statement].operation];
    else if (k > 0) made.op = step.op;
    // The iterators traced valid, each at the node its address names and in the list that holds
    // that node natively, or at the end() of the list the record names; those traced at no node
    // are invalid. Nothing is traced where two is made,
    // before the learner's first statement: the record's are taken.
    const listOf = (node) => lists.find((list) => list.nodes.some((each) => each.node === node && !each.ghost))?.name;
    const tracedNow = new Map(traced[k].iterators);
    made.iterators = (step.iterators || []).filter((held) => tracedNow.has(held.name) || (held.valid && k === 0)).map((held) => {
      const at = tracedNow.get(held.name);
      if (at === undefined) return held;
      if (at === "end") return { name: held.name, list: held.list, node: null, valid: true };
      return { name: held.name, list: listOf(ids.get(at)), node: ids.get(at) ?? at, valid: true };
    });
    return made;
  });
  return { steps };
}

// What a statement cost, counted here from the lists of a record before it and after it, as the
// links of a circular list through a head node: [links, made, destroyed, copied]. A link (a node's
// or a head node's next or prev) counts where it points elsewhere now or is new; a value copied is
// one in a node made, or in a node that holds another now.
function costOf(before, after) {
  const live = (lists) => lists.map((list) => list.nodes.filter((node) => !node.ghost));
  // Each list's head node is its own: "end" is named for the list.
  const head = (name, l) => (name === "end" ? `end of ${l}` : name);
  const links = (lists) => new Map(live(lists).flatMap((nodes, l) => linksRound(nodes.map((node) => node.node))
    .map(([from, dir, to]) => [`${head(from, l)} ${dir}`, head(to, l)])));
  const then = links(before);
  const values = new Map(live(before).flat().map((node) => [node.node, node.value]));
  const nodes = live(after).flat();
  const made = nodes.filter((node) => !values.has(node.node)).length;
  return [[...links(after)].filter(([link, to]) => then.get(link) !== to).length, made,
          after.flatMap((list) => list.nodes).filter((node) => node.ghost).length,
          made + nodes.filter((node) => values.has(node.node) && values.get(node.node) !== node.value).length];
}

// The run with its nodes renamed in the order they are first seen, from the step that makes two,
// so that two records of the same run name their nodes alike.
function renamed(run, from) {
  const names = new Map();
  const name = (node) => {
    if (!names.has(node)) names.set(node, `#${names.size}`);
    return names.get(node);
  };
  return { steps: run.steps.map((step, i) => {
    if (i < from) return step;
    const lists = step.lists.map((list) => ({ ...list, nodes: list.nodes.map((node) => ({ ...node, node: name(node.node) })) }));
    // The iterators valid, as a native run can trace them, at their nodes' new names.
    const iterators = step.iterators && step.iterators.filter((held) => held.valid && held.list !== undefined)
      .map((held) => ({ ...held, node: held.node === null ? null : name(held.node) }));
    return { ...step, lists, ...(iterators ? { iterators } : {}) };
  }) };
}

// What the native run shows a statement did, read here on its own terms: each list's nodes before
// and after (by name, with their values), the names destroyed, what it wrote, what the last print
// before it wrote (undefined if none), and the list, values and places the statement names, a
// place being an index in its list: an iterator is where the native trace had it before the
// statement.
function didOf(real, i, s) {
  const before = real.steps[i - 1];
  const after = real.steps[i];
  const was = new Map(before.lists.map((list) => [list.name, live(list)]));
  const now = new Map(after.lists.map((list) => [list.name, live(list)]));
  const alive = new Set([...now.values()].flat().map((node) => node.node));
  const writes = (j) => (real.steps[j].console.startsWith(real.steps[j - 1].console)
    ? real.steps[j].console.slice(real.steps[j - 1].console.length) : null);
  let lastPrint;
  for (let j = i - 1; j > 0 && lastPrint === undefined; j--) {
    if (["print", "copy"].includes(real.steps[j].op)) lastPrint = writes(j);
  }
  const list = LISTS[s.list];
  const other = LISTS[s.other];
  const takes = facts.operations[s.operation].takes;
  const placeIn = (position, name) => {
    if (position === AT_BEGIN) return 0;
    if (position === AT_END) return was.get(name).length;
    if (typeof position === "number") return position;
    const held = (before.iterators || []).find((it) => it.name === position);
    if (!held || held.list !== name) return undefined;
    return held.node === null ? was.get(name).length : was.get(name).findIndex((node) => node.node === held.node);
  };
  const from = takes.includes("other") ? other : list;
  return { op: OPERATIONS[s.operation], list, other, value: s.value, count: s.count, was, now, lastPrint,
           gone: [...was.values()].flat().filter((node) => !alive.has(node.node)).map((node) => node.node),
           write: writes(i), pos: placeIn(s.position, list), from: placeIn(s.from, from),
           to: takes.includes("to") ? placeIn(s.to, from) : undefined };
}

// Each reason's words, read as a C++ teacher would read them, against what a statement did (didOf).
const idsOf = (nodes) => nodes.map((node) => `${node.node}=${node.value}`).join(" ");
const printedAs = (nodes) => nodes.map((node) => `${node.value} `).join("");
const sortedBy = (nodes, order) => nodes.map((node, i) => [node, i]).sort(([a, i], [b, j]) => order(a, b) || i - j)
  .map(([node]) => node);
const up = (nodes) => sortedBy(nodes, (a, b) => a.value - b.value);
const down = (nodes) => sortedBy(nodes, (a, b) => b.value - a.value);
// Sorted, equal values in the reverse of the order they stood in.
const tiesTurned = (nodes, order) => sortedBy([...nodes].reverse(), order);
const backwards = (nodes) => [...nodes].reverse();
// The lists are these (each name given), the others as they were, every node with its value.
const leaves = (d, lists) => [...d.now].every(([name, nodes]) => idsOf(nodes) === idsOf(lists[name] ?? d.was.get(name)));
const own = (d, f) => leaves(d, { [d.list]: f(d.was.get(d.list)) });
const noneDestroyed = (d) => d.gone.length === 0;
// The nodes from first up to, not including, last of list x moved before the node at pos.
function movedRun(d, x, first, last) {
  if ([d.pos, first, last].includes(undefined)) return null;
  const run = d.was.get(x).slice(first, last);
  const at = d.was.get(d.list)[d.pos];
  if (run.includes(at)) return { [d.list]: d.was.get(d.list) };
  const lists = { [x]: d.was.get(x).filter((node) => !run.includes(node)) };
  const into = (lists[d.list] ?? d.was.get(d.list)).filter((node) => !run.includes(node));
  const place = at === undefined ? into.length : into.indexOf(at);
  lists[d.list] = [...into.slice(0, place), ...run, ...into.slice(place)];
  return lists;
}
// One list that held nodes is empty, and the other holds its own nodes in their order with those
// among them.
const emptiedOne = (d) => [...d.was].some(([x, nodes]) => nodes.length > 0 && d.now.get(x).length === 0 &&
  [...d.now].some(([y, into]) => y !== x && into.length === nodes.length + d.was.get(y).length &&
    [nodes, d.was.get(y)].every((part) => part.every((node, k) => k === 0 ||
      into.findIndex((each) => each.node === part[k - 1].node) < into.findIndex((each) => each.node === node.node)))));
const stayedIn = (d) => [...d.was].every(([name, nodes]) => {
  const now = d.now.get(name).map((node) => node.node);
  let at = 0;
  return nodes.every((node) => (at = now.indexOf(node.node, at) + 1) > 0);
});
const traded = (d) => idsOf(d.now.get("one")) === idsOf(d.was.get("two")) && idsOf(d.now.get("two")) === idsOf(d.was.get("one"));
const inPlace = (d) => [...d.now].every(([name, nodes]) => nodes.map((node) => node.node).join(" ") ===
  d.was.get(name).map((node) => node.node).join(" "));
const WORDS_MEAN = {
  printNow: (d) => d.write === printedAs(d.now.get(d.list)),
  // With no print before it, there is no last print to tell apart: no reading.
  printLast: (d) => (d.lastPrint === undefined ? undefined : d.write === (d.lastPrint ?? "")),
  printBackwards: (d) => d.write === printedAs(backwards(d.now.get(d.list))),
  printSorted: (d) => d.write === printedAs(up(d.now.get(d.list))),
  printFirst: (d) => d.write === printedAs(d.now.get(d.list).slice(0, 1)),
  endlBreak: (d) => d.write === "\n",
  endlNothing: (d) => !d.write,
  endlSpace: (d) => d.write === " ",
  resizeBack: (d) => d.gone.length > 0 && own(d, (nodes) => nodes.slice(0, d.count)),
  resizeFront: (d) => d.gone.length > 0 && own(d, (nodes) => nodes.slice(nodes.length - d.count)),
  resizeLargest: (d) => {
    const kept = d.now.get(d.list);
    const lost = d.was.get(d.list).filter((node) => d.gone.includes(node.node));
    return lost.length > 0 && kept.length === d.count && own(d, (nodes) => nodes.filter((node) => !d.gone.includes(node.node))) &&
      lost.every((node) => kept.every((other) => node.value >= other.value));
  },
  destroysNothing: noneDestroyed,
  reverseRelinks: (d) => own(d, backwards),
  reverseSorts: (d) => own(d, up),
  valuesMove: inPlace,
  sortStable: (d) => own(d, up),
  sortTiesSwap: (d) => own(d, (nodes) => tiesTurned(nodes, d.op === "sort_greater" ? (a, b) => b.value - a.value
                                                                                : (a, b) => a.value - b.value)),
  sortReverses: (d) => own(d, backwards),
  sortDescending: (d) => own(d, down),
  greaterStable: (d) => own(d, down),
  greaterAscending: (d) => own(d, up),
  uniqueAdjacent: (d) => own(d, (nodes) => nodes.filter((node, i) => i === 0 || nodes[i - 1].value !== node.value)),
  uniqueEverywhere: (d) => own(d, (nodes) => nodes.filter((node, i) => nodes.findIndex((each) => each.value === node.value) === i)),
  uniqueKeepsLast: (d) => own(d, (nodes) => nodes.filter((node, i) => i === nodes.length - 1 || nodes[i + 1].value !== node.value)),
  uniqueDropsAll: (d) => own(d, (nodes) => nodes.filter((node, i) =>
    nodes[i - 1]?.value !== node.value && nodes[i + 1]?.value !== node.value)),
  removeEvery: (d) => own(d, (nodes) => nodes.filter((node) => node.value !== d.value)),
  removeFirst: (d) => own(d, (nodes) => nodes.filter((node, i) => i !== nodes.findIndex((each) => each.value === d.value))),
  removeAtIndex: (d) => d.value >= 0 && d.value < d.was.get(d.list).length && own(d, (nodes) => nodes.filter((node, i) => i !== d.value)),
  clearNow: (d) => own(d, () => []),
  clearAtEnd: noneDestroyed,
  clearFirst: (d) => own(d, (nodes) => nodes.slice(1)),
  popFront: (d) => own(d, (nodes) => nodes.slice(1)),
  popFrontLast: (d) => own(d, (nodes) => nodes.slice(0, -1)),
  popKeeps: noneDestroyed,
  popBack: (d) => own(d, (nodes) => nodes.slice(0, -1)),
  popBackFirst: (d) => own(d, (nodes) => nodes.slice(1)),
  // Of erase(pos), pos; of erase(first, last), first.
  eraseOne: (d) => d.pos !== undefined && own(d, (nodes) => nodes.filter((node, i) => i !== d.pos)),
  eraseToEnd: (d) => d.pos !== undefined && own(d, (nodes) => nodes.slice(0, d.pos)),
  eraseValue: (d) => d.pos !== undefined && own(d, (nodes) => nodes.filter((node) => node.value !== nodes[d.pos]?.value)),
  eraseRangeHalfOpen: (d) => d.pos !== undefined && d.to !== undefined &&
    own(d, (nodes) => [...nodes.slice(0, d.pos), ...nodes.slice(d.to)]),
  // Of splice(pos, x), all of x before pos; offered elsewhere, any list emptied into the other.
  spliceMoves: (d) => (d.op === "splice_all"
    ? d.was.get(d.other).length > 0 && d.other !== d.list && leaves(d, movedRun(d, d.other, 0, d.was.get(d.other).length) ?? {})
    : emptiedOne(d)),
  spliceCopies: stayedIn,
  spliceSwaps: traded,
  spliceOneMoves: (d) => d.from !== undefined && leaves(d, movedRun(d, d.other, d.from, d.from + 1) ?? { [d.list]: [] }),
  // All of x's nodes now in the list, whose own nodes, not moved, keep their order.
  spliceOneAll: (d) => d.other !== d.list && d.was.get(d.other).length > 0 && d.now.get(d.other).length === 0 &&
    d.was.get(d.other).every((node) => d.now.get(d.list).some((each) => each.node === node.node)) &&
    stayedIn({ was: new Map([[d.list, d.was.get(d.list)]]), now: d.now }),
  spliceRangeMoves: (d) => d.from !== undefined && d.to !== undefined && leaves(d, movedRun(d, d.other, d.from, d.to) ?? { [d.list]: [] }),
  // x's nodes go in by value: the list's own stay in their order, and all are sorted; the words
  // say nothing of the order of equal values from x.
  mergeMoves: (d) => {
    const into = d.now.get(d.list);
    const ids = (nodes) => nodes.map((node) => node.node);
    return d.was.get(d.other).length > 0 && d.now.get(d.other).length === 0 &&
      ids(into).filter((id) => ids(d.was.get(d.list)).includes(id)).join(" ") === ids(d.was.get(d.list)).join(" ") &&
      ids(into).sort().join(" ") === ids([...d.was.get(d.list), ...d.was.get(d.other)]).sort().join(" ") &&
      into.every((node, i) => i === 0 || into[i - 1].value <= node.value);
  },
  mergeAppends: (d) => leaves(d, { [d.list]: [...d.was.get(d.list), ...d.was.get(d.other)], [d.other]: [] }),
  swapTrades: (d) => traded(d) && noneDestroyed(d),
};
// Guesses at a question of the lists or the console, each with what the statement would have
// done were it right: [guess, did]. The answer; of a print, each choice; of the nodes destroyed,
// none, one fewer, one more, or every node of the list; of an order, each list reversed, as it
// was, or with its first two nodes the other way round.
function guessesAt(question, did) {
  const { answer } = question;
  if (question.kind === "print") return question.choices.map((choice) => [choice, { ...did, write: choice.pause ? null : choice.text }]);
  const all = [...did.was.values()].flat();
  if (question.kind === "destroy") {
    const spare = all.find((node) => !answer.includes(node.node));
    const picks = [answer, [], answer.slice(0, -1), ...(spare ? [[...answer, spare.node]] : []),
                   did.was.get(did.list).map((node) => node.node)];
    return picks.map((names) => [names, { ...did, gone: names,
      now: new Map([...did.was].map(([name, nodes]) => [name, nodes.filter((node) => !names.includes(node.node))])) }]);
  }
  if (question.kind !== "order") return [];
  const byName = new Map(all.map((node) => [node.node, node]));
  const lists = [answer, ...[(order) => [...order].reverse(), (order, name) => did.was.get(name).map((node) => node.node),
                             (order) => [...order.slice(0, 2).reverse(), ...order.slice(2)]].map((f) =>
    Object.fromEntries(Object.entries(answer).map(([name, order]) => [name, f(order, name)])))];
  return lists.map((placed) => [placed, { ...did, gone: [], now: new Map([...did.was].map(([name, nodes]) =>
    [name, name in placed ? placed[name].map((each) => byName.get(each)) : nodes])) }]);
}

const wordsHold = (key, d, at) => {
  assert.ok(key in WORDS_MEAN, `${at}: no reading here of what ${key} says`);
  return WORDS_MEAN[key](d);
};

// Predict mode's question and right reason at each statement are the same on the native record as
// on the engine's; on the native one the right reason holds and each wrong one offered fails, by
// the claims and by this test's own reading of each reason's words against what the native run
// did; and a reason chosen with a guess is at odds with it exactly where its words are.
function checkQuestions(program, native, where, offered) {
  const { data } = program;
  const engine = renamed(data, data.first - 1);
  const real = renamed(native, data.first - 1);
  let asked = 0;
  const statementOf = statementAt(data);
  for (let i = data.first; i < flushOf(data); i++) {
    const at = `${where}, step ${i + 1} ${data.steps[i].code}`;
    const did = statementOf.has(i) ? didOf(real, i, program.statements[statementOf.get(i)]) : null;
    const question = questionOf(real, i, "all");
    assert.deepEqual(question, questionOf(engine, i, "all"), `${at}: the question`);
    // Whatever is asked of the lists or the console has a rule, and the rule holds on the native
    // run, offered or not. Of the iterators, a question has the statement's reasons where they
    // hold (below): an iterator's moves and an insert have none, an erase its own, and a resize
    // that makes nodes none, its rule being of those it destroys.
    if (question && !["point", "held"].includes(question.kind)) {
      assert.notEqual(ruleOf(real, i), null, `${at}: asked, with no reasons to choose from`);
      assert.equal(ruleOf(real, i), RULES[real.steps[i].op], `${at}: the rule is not the operation's`);
      assert.ok(reasonHolds(real, i, ruleOf(real, i)), `${at}: the rule ${ruleOf(real, i)} does not hold natively`);
      if (did) assert.ok(wordsHold(ruleOf(real, i), did, at), `${at}: the rule ${ruleOf(real, i)} is not what the native run did`);
    }
    const reasons = reasonsOf(real, i);
    assert.deepEqual(reasons, reasonsOf(engine, i), `${at}: the reasons`);
    if (!reasons) continue;
    asked++;
    offered.add(real.steps[i].op);
    assert.ok(reasonHolds(real, i, reasons.right), `${at}: the right reason ${reasons.right} does not hold natively`);
    for (const key of reasons.choices.filter((each) => each !== reasons.right)) {
      assert.ok(!reasonHolds(real, i, key), `${at}: the wrong reason ${key} holds natively`);
    }
    if (!did) continue;
    const said = (key) => `${at}: ${key}, ${JSON.stringify(did, (k, v) => (v instanceof Map ? Object.fromEntries(v) : v))}`;
    assert.ok(wordsHold(reasons.right, did, at), `${said(reasons.right)}: the right reason is not what the native run did`);
    for (const key of reasons.choices.filter((each) => each !== reasons.right)) {
      assert.ok(!wordsHold(key, did, at), `${said(key)}: offered as wrong, it is what the native run did`);
    }
    // Every reason of the statement's operation, offered or not, holds natively exactly where its
    // words say what the native run did; and chosen with a guess of the lists or the console (of
    // the iterators, reasons say nothing), it fits the guess exactly where its words would have
    // the statement do what the guess says: the answer, and other guesses a learner might make. A
    // reason is the operation's where it holds or does not fit the answer (a key of another
    // operation neither holds nor is at odds with any guess).
    const guesses = guessesAt(question, did);
    if (!guesses.length) continue;
    const own = Object.keys(WORDS_MEAN).filter((key) => reasonHolds(real, i, key) || !reasonFitsGuess(real, i, key, question.answer));
    assert.ok(reasons.choices.every((key) => own.includes(key)), `${at}: reasons offered of another operation`);
    for (const key of own) {
      if (wordsHold(key, did, at) === undefined) continue;
      assert.equal(reasonHolds(real, i, key), wordsHold(key, did, at), `${said(key)}: holds natively`);
      for (const [guess, then] of guesses) {
        assert.equal(reasonFitsGuess(real, i, key, guess), wordsHold(key, then, at),
                     `${said(key)}: chosen with the guess ${JSON.stringify(guess)}`);
      }
    }
  }
  return asked;
}

// ---------------------------------------------------------------------------------------------

// Each library's checking mode: GCC's debug mode, whose iterators know their list and whether they
// are valid, a build of its own; and libc++'s hardening in its debug mode, which only adds checks,
// so that the libc++ build is hardened.
const checking = {
  [`${CXX} -D_GLIBCXX_DEBUG`]: [CXX, "-D_GLIBCXX_DEBUG"],
};
const HARDENED = "-D_LIBCPP_HARDENING_MODE=_LIBCPP_HARDENING_MODE_DEBUG";

// The refusals that GCC's debug mode cannot see: the page's own limits, what does not compile,
// and what the standard leaves open but the library defines: merge of a list with itself (a
// no-op since C++11), and a size_t count made from a negative int, which asks for more nodes
// than memory holds.
const UNSEEN = ["too_many_nodes", "too_many_statements", "too_many_iterators", "undeclared", "name_taken",
                "merge_self", "negative_size"];

// The program to take away of a refused statement put back: the statements that ran and the
// refused one, each followed by a mark of how many have run, in one file of all of them.
async function refusedPrograms(cases) {
  const { makeProgramRun } = await pageModule(readFileSync(PAGE, "utf8"), "runs.js");
  const includes = new Set(["#include <cstdio>", "#include <cstdlib>"]);
  const bodies = cases.map((each, i) => {
    const { data, statements, statement } = each;
    const at = flushOf(data);
    const steps = [...data.steps.slice(0, at), { ...data.steps[at - 1], code: text(statement) }, ...data.steps.slice(at)];
    const program = makeProgramRun({ ...data, steps, ran: statements.length + 1 }, [...statements, statement], "").program;
    let inMain = false;
    let marked = 0;
    // p set again after a swap is a line of its own, and no statement of the learner's.
    const resets = new Set(steps.filter((step) => step.op === "reset").map((step) => step.line));
    const lines = program.split("\n").map((line, k) => {
      if (line.startsWith("int main(")) return line.replace("int main(", "int main_(");
      if (line === "    std::list<int> two;") inMain = true;
      if (line === "    std::cout.flush();") inMain = false;
      if (line === "    std::system(\"pause\");") return "";
      return inMain && !resets.has(k + 1) && line.startsWith("    ") && line.endsWith(";") ? `${line} mark_(${marked++});` : line;
    }).filter((line) => !(line.startsWith("#include") && includes.add(line)));
    return `namespace refused_${i} {\n${lines.join("\n")}\n}  // namespace refused_${i}\n`;
  });
  return `${[...includes].sort().join("\n")}

namespace {
void mark_(int ran)
{
    std::fprintf(stderr, "@%d\\n", ran);
    std::fflush(stderr);
}
}  // namespace

${bodies.join("\n")}
int main(int argc, char* argv[])
{
    switch (argc == 2 ? std::atoi(argv[1]) : -1) {
${cases.map((each, i) => `    case ${i}: return refused_${i}::main_();`).join("\n")}
    }
    return 2;
}
`;
}

test(`${SEEDS} programs: refusals are the broken preconditions, and the page's console and nodes are what g++ and clang++-19 build`, async (t) => {
  const seen = new Set();
  const programs = [];
  const refused = [];
  for (let seed = 1; seed <= SEEDS; seed++) programs.push(makeProgram(seed, seen, refused));
  // A list swapped with itself, with an end() held across it, which stays valid: the native runs
  // trace where it points.
  assert.ok(programs.some(({ data }) => data.steps.some((step) => /^(one|two)\.swap\(\1\);$/.test(step.code) &&
    (step.iterators || []).some((it) => it.valid && it.node === null))), "no list swapped with itself with an end() held");
  const every = [...OPERATIONS, "empty_list", "past_the_end", "erase_end", "no_such_node",
                 "splice_into_self", "merge_unsorted", "merge_self", "negative_size", "too_many_nodes",
                 "undeclared", "name_taken", "too_many_iterators", "unset_iterator", "invalid_iterator",
                 "other_lists_iterator", "increment_end", "decrement_begin", "not_a_node", "bad_range",
                 "splice_range_into_itself"];
  assert.deepEqual(every.filter((each) => !seen.has(each)), [], "never made");

  // The page reads each program back from its address and offers it to take away. Each address,
  // with a step past the last so that the last is shown, is followed as a link in the page is, all
  // in one call.
  const browser = await launch("chromium", CHROMIUM, { reducedMotion: true });
  try {
    const opened = await openPage(browser, pathToFileURL(PAGE).href + "#1", { engine: false });
    const { page } = opened;
    await waitForEngine(page, "ready");
    // Every other address as the page writes one; the others with spaces as a learner might type
    // them, where the address has them unescaped.
    const { programAddress } = await pageModule(readFileSync(PAGE, "utf8"), "address.js");
    const addresses = programs.map((p, i) => `#nums=${(p.numbers || []).join(",")}&prog=` +
      (i % 2 ? programAddress(spell(p.statements))
             : encodeURIComponent(spell(p.statements).join(" ")).replace(/%3B/g, ";").replace(/%20/g, " ")) +
      "&step=999" + (i % 3 === 0 ? "&links=1" : ""));
    const shown = await page.evaluate((addresses) => addresses.map((address) => {
      history.replaceState(null, "", address);
      window.dispatchEvent(new HashChangeEvent("hashchange"));
      return { codes: [...document.querySelectorAll("#b-statements code")].map((code) => code.textContent),
               program: document.getElementById("program").textContent,
               console: document.getElementById("console").textContent,
               said: document.getElementById("b-message").textContent,
               // Where each iterator is drawn, and each link in the links view.
               iterators: [...document.querySelectorAll("#lists [data-iterator], #unset-iterators [data-iterator]")].map((mark) => {
                 const at = mark.closest("[data-node], [data-head]");
                 const place = at ? (at.dataset.node ? `node ${at.dataset.node}` : `head ${at.dataset.head}`)
                   : mark.closest("#unset-iterators") ? "unset" : `beside ${mark.closest("[data-list]").dataset.list}`;
                 return `${mark.dataset.iterator} ${place}${mark.hasAttribute("data-invalid") ? " invalid" : ""}`;
               }).sort(),
               links: [...document.querySelectorAll("#lists [data-link]")].length };
    }), addresses);
    programs.forEach((program, i) => {
      const where = `seed ${program.seed}`;
      assert.equal(shown[i].said, "", `${where}: the page says ${shown[i].said}`);
      assert.deepEqual(shown[i].codes, spell(program.statements), `${where}: the page read other statements`);
      // The last step shows the prompt of Windows' "pause" after what the program wrote.
      const last = program.data.steps[program.data.steps.length - 1];
      assert.equal(shown[i].console, last.console + PROMPT.zh, where);
      // The iterators the record holds at the last step, each drawn where it points: its node, its
      // list's head node, beside its list once invalid and its node gone, or under the lists unset.
      const nodes = new Set(last.lists.flatMap((list) => list.nodes.map((node) => node.node)));
      const places = (last.iterators || []).map((it) => `${it.name} ${!it.list ? "unset"
        : it.node === null ? (it.valid ? `head ${it.list}` : `beside ${it.list}`)
        : nodes.has(it.node) ? `node ${it.node}` : `beside ${it.list}`}${it.valid ? "" : " invalid"}`).sort();
      assert.deepEqual(shown[i].iterators, places, `${where}: the iterators drawn`);
      // In the links view, each live node's and each head node's next and prev.
      const live = last.lists.reduce((n, list) => n + list.nodes.filter((node) => !node.ghost).length + 1, 0);
      assert.equal(shown[i].links, i % 3 === 0 ? 2 * live : 0, `${where}: the links drawn`);
      program.text = shown[i].program;
    });
    await opened.close();
  } finally {
    await browser.close();
  }

  const work = mkdtempSync(join(tmpdir(), "programs-"));
  t.after(() => rmSync(work, { recursive: true, force: true }));
  const source = join(work, "programs.cpp");
  writeFileSync(source, harness(programs));
  // Also built in each library's checking mode, where a use that C++ leaves undefined stops the
  // program: they must run clean, and the same.
  const builds = Object.fromEntries(Object.entries(compilers(CXX, CLANG19)).map(([compiler, command]) =>
    (command.includes("-stdlib=libc++") ? [`${compiler}, hardened`, [...command, HARDENED]] : [compiler, command])));
  Object.assign(builds, checking);
  for (const [compiler, [command, ...options]] of Object.entries(builds)) {
    const binary = join(work, "programs-" + command.replace(/\W/g, ""));
    // A learner's iterator may be declared and never read, which C++ warns of but takes.
    execFileSync(command, [...options, ...WARNINGS, "-Wno-unused-variable", "-Wno-unused-but-set-variable",
                           "-o", binary, source], { stdio: "inherit" });
    const run = spawnSync(binary, { encoding: "latin1", maxBuffer: 1 << 28 });
    if (run.status !== 0) {
      // Where it stopped: the program, and the statement after the last traced.
      const done = run.stderr.split("@@END@@\n");
      const stopped = programs[done.length - 1];
      const traced = done[done.length - 1].split("\n").filter((line) => /^[@#]/.test(line)).length;
      assert.fail(`${compiler}: seed ${stopped.seed} stopped at statement ${traced}, ` +
                  `${spell(stopped.statements).slice(Math.max(0, traced - 4), traced + 1).join(" ")}: ${run.stderr.slice(-600)}`);
    }
    const outputs = run.stdout.split("@@END@@\n");
    let reasoned = 0;
    const offered = new Set();
    const traces = run.stderr.split("@@END@@\n");
    programs.forEach((program, i) => {
      const where = `${compiler}, seed ${program.seed}`;
      assert.equal(outputs[i], program.data.steps[program.data.steps.length - 1].console, `${where}: the console`);
      const traced = traces[i].trim().split("\n").map((line) => {
        const [, iterators, written, one, two] = line.match(/^((?:#\S+ )*)@(\d+) one(.*) two(.*)$/);
        const nodes = (part) => part.trim() === "" ? [] : part.trim().split(" ").map((n) => n.split("="));
        return { written: Number(written), nodes: [nodes(one), nodes(two)],
                 iterators: iterators.trim() === "" ? [] : iterators.trim().split(" ").map((it) => it.slice(1).split("=")) };
      });
      const native = traced.map((each) => each.nodes);
      const first = program.data.first - 1;  // the step that makes two
      const recorded = program.data.steps.slice(first, flushOf(program.data))
        .map((step) => step.lists.map((list) => list.nodes.filter((n) => !n.ghost).map((n) => [n.node, String(n.value)])));
      assert.deepEqual(identities(recorded), identities(native), `${where}: the nodes after each statement`);
      // Each iterator the record holds valid points natively where the record says: the node in
      // its place, or the list's end().
      traced.forEach(({ iterators }, k) => {
        const step = program.data.steps[first + k];
        for (const [name, at] of iterators) {
          const held = step.iterators.find((it) => it.name === name);
          const l = LISTS.indexOf(held.list);
          const index = recorded[k][l].findIndex(([node]) => node === held.node);
          const expected = held.node === null ? "end" : native[k][l][index]?.[0];
          assert.equal(at, expected, `${where}, ${step.code}: where ${name} points`);
        }
      });
      const record = nativeRecord(program, traced, outputs[i]);
      // What each statement cost, as the page says it, is what the native lists before and after
      // it show.
      for (let k = first + 1; k < first + traced.length; k++) {
        assert.deepEqual(program.data.steps[k].cost.slice(0, 4), costOf(record.steps[k - 1].lists, record.steps[k].lists),
                         `${where}, ${program.data.steps[k].code}: what it cost`);
      }
      reasoned += checkQuestions(program, record, where, offered);
    });
    assert.ok(reasoned > 0, `${compiler}: no statement was asked why`);
    // Every operation was asked why somewhere, but those that make nodes and assign, whose nodes
    // the standard does not fix, which ask nothing.
    const making = ["push_back", "push_front", "insert", "insert_count", "assign", "declare", "declare_unset",
                    "declare_find", "set", "set_find", "pre_increment", "pre_decrement", "post_increment",
                    "post_decrement", "advance", "write", "print_value"];
    assert.deepEqual(OPERATIONS.filter((op) => !making.includes(op) && !offered.has(op)), [],
                     `${compiler}: never asked why`);
  }

  // Every refusal of what C++ leaves undefined, put back into its program, stops GCC's debug mode
  // at exactly that statement: up to a dozen of each kind, from as many programs. A range given
  // backwards, whose order debug mode cannot see in a list, it runs: the lists are then broken, and
  // the program crashes or hangs at it or later. Not an end() that a swap of two lists invalidated:
  // the standard allows it, and debug mode hands it to the other list; one "invalidated" by a list
  // swapped with itself, which invalidates nothing, is put back, and debug mode runs it.
  // Nor the position of splice(pos, x), which debug mode does not check at all: neither that it
  // belongs to the list nor that it is set or valid.
  const cases = [];
  for (const each of refused) {
    const by = each.refusal === "invalid_iterator" && each.data.by >= 0 ? each.statements[each.data.by] : null;
    if (UNSEEN.includes(each.refusal) || (by && OPERATIONS[by.operation] === "swap" && by.list !== by.other)) continue;
    if (OPERATIONS[each.statement.operation] === "splice_all" && typeof each.statement.position === "string" &&
        each.data.iterator === each.statement.position) continue;
    if (cases.filter((other) => other.refusal === each.refusal).length < 12) cases.push(each);
  }
  const kinds = new Set(cases.map((each) => each.refusal));
  assert.deepEqual([...every.slice(OPERATIONS.length)].filter((kind) => !UNSEEN.includes(kind) && !kinds.has(kind)), [],
                   "refusals never put back");
  const refusedSource = join(work, "refused.cpp");
  writeFileSync(refusedSource, await refusedPrograms(cases));
  const checked = join(work, "refused");
  execFileSync(CXX, ["-D_GLIBCXX_DEBUG", ...WARNINGS, "-Wno-unused-variable", "-Wno-unused-but-set-variable",
                     "-o", checked, refusedSource], { stdio: "inherit" });
  cases.forEach((each, i) => {
    const run = spawnSync(checked, [String(i)], { encoding: "latin1", timeout: 5000 });
    const marks = run.stderr.match(/^@\d+$/gm) || [];
    const where = `seed ${each.seed}, ${text(each.statement)} (${each.refusal}) after ${each.statements.length} statements`;
    assert.notEqual(run.status, 0, `${where}: debug mode ran it: ${JSON.stringify(each.numbers)} ${spell([...each.statements, each.statement]).join(" ")}`);
    const last = Number((marks[marks.length - 1] || "@-1").slice(1));
    if (each.refusal === "bad_range") {
      assert.ok(last >= each.statements.length, `${where}: stopped before it, after ${last}`);
      return;
    }
    assert.match(run.stderr, /Error: /, `${where}: not stopped by debug mode: ${run.stderr.slice(-300)}`);
    assert.equal(last, each.statements.length, `${where}: stopped elsewhere`);
  });
});
