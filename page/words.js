// The page's own words, each one pair [Chinese, English], the two side by side; those of the header
// and the stage stand in stage_words.js. The program's headings and output are never translated. A word is a string or a function of what it names; a
// group of words is an object of pairs. The reasons and beliefs predict mode offers stand beside
// their claims, in claims.js.

import { claimWords } from "./claims.js";
import { counted, inLanguage, STAGE_PAIRS } from "./stage_words.js";

// What C++'s marks are called, each [Chinese, English], by the mark.
const markNames = {
  ";": ["分号", "semicolon"], ",": ["逗号", "comma"], ".": ["点号", "full stop"], ":": ["冒号", "colon"],
  "(": ["左括号", "opening parenthesis"], ")": ["右括号", "closing parenthesis"],
  "<": ["小于号", "less-than sign"], ">": ["大于号", "greater-than sign"], "=": ["等号", "equals sign"],
  "*": ["星号", "asterisk"], " ": ["空格", "space"], "\"": ["双引号", "double quote"], "'": ["单引号", "single quote"],
};

// What the reader may say C++ expected where it is no one mark, each [Chinese, English], by the
// engine's word for it.
const expectedThings = {
  expression: ["一个表达式", "an expression"], statement: ["一条语句", "a statement"],
  name: ["一个名字", "a name"], iterator: ["一个迭代器", "an iterator"],
  string: ["不超过 20 个 ASCII 字符、不带反斜杠的字符串", "a string of at most 20 ASCII characters, without a backslash"],
  predicate1: ["只有一个 int 参数的谓词", "a predicate of one int"],
  predicate2: ["有两个 int 参数的谓词", "a predicate of two ints"],
};

const PAIRS = {
  // The comments of the program to take away, a line for a line of the sources' own (English)
  // comments, so that the program keeps its lines.
  takeAwayComments: {
    p: [["// print_list 读游标之前会先给自己的那份赋值，所以任何可以复制的游标都行。",
         "// C++11 之前，默认构造的迭代器连复制都不允许，所以 p 从 end() 开始，",
         "// 下面没有哪一步会让它失效。"],
        ["// print_list sets its own copy of the cursor before reading it, so any cursor that may be",
         "// copied will do. Before C++11 a default-constructed one may not even be copied, so p starts",
         "// at end(), which none of the steps below invalidates."]],
    flush: [["// 在 pause 之前把输出都写出去，好让全部输出出现在 pause 的提示之前。"],
            ["// Flushed before the pause, so that the whole listing comes before what \"pause\" writes."]],
    pause: [["// 在 Windows 上让控制台窗口停住。返回值不用管：没有命令解释器或没有这个命令",
             "// （POSIX 的 shell 就没有）时，输出也已经完整了。"],
            ["// Keeps a console window open on Windows. The result is ignored: with no interpreter or no",
             "// such command (POSIX shells have none) the listing is still complete."]],
    printList: [["// 从头到尾把 list 的每个元素写到 std::cout：先写它的十进制文字，再写 element_separator。",
                 "// 不写换行，也不刷新输出。list 只读不改。",
                 "// cursor 是循环变量：用之前先设为 list.begin()，所以任何可以复制的迭代器都行，",
                 "// 哪怕它属于另一个链表，或者（C++11 起）是值初始化、不属于任何链表的迭代器；",
                 "// 调用者手里的那一份保持不变。"],
                ["// Writes each element of list to std::cout, first to last, as its decimal text followed by",
                 "// element_separator. Writes no line end and does not flush. The list is only read.",
                 "// cursor is the loop variable: it is set to list.begin() before use, so any iterator that may be",
                 "// copied will do, even one into another list or (from C++11 on) a value-initialized one that",
                 "// belongs to no list; the caller's copy is left as it was."]],
    at: [["// list.begin() 之后第 k 个节点处的迭代器：at(one, 0) 就是 one.begin()，",
          "// at(one, one.size()) 就是 one.end()。"],
         ["// The iterator k nodes after list.begin(): at(one, 0) is one.begin(), and",
          "// at(one, one.size()) is one.end()."]],
  },
  lessonPaper: [(numbers) => `本课的数：${numbers}`, (numbers) => `The lesson's numbers: ${numbers}`],
  paperLegend: ["单线框的节点是为 one 创建的，双线框的节点是为 two 创建的；框里的字母是节点的名字，" +
                "从创建到销毁始终不变。虚线框是这条语句刚刚销毁的节点。",
                "A node in a single box was made for one, in a double box for two. The letter is the node's " +
                "name, which it keeps until it is destroyed. A dashed box is a node the statement has just destroyed."],
  yourPaper: [(numbers) => `本次的数：${numbers}`, (numbers) => `This run's numbers: ${numbers}`],
  programPaper: [(numbers) => (numbers ? `本次的程序：one 开始时存放 ${numbers}`
                                       : "本次的程序：one 和 two 开始时都是空的"),
                 (numbers) => (numbers ? `This run's program: one starts as ${numbers}`
                                       : "This run's program: one and two start empty")],
  engineFailed: ["这个浏览器无法运行本页的引擎，只能显示本课自己的数。",
                 "This browser cannot run the page's engine: only the lesson's own numbers can be shown."],
  trapped: ["引擎运行出错，没有得到结果，页面上仍是原来的运行。可以再试一次。",
            "The engine failed while running and gave no result; the run shown is still the one " +
            "from before. You can try again."],
  disagrees: ["引擎的记录和本课的语句对不上，因此不显示。",
              "The engine's record does not match the lesson's statements, so it is not shown."],
  address: ["地址有误：", "The address is wrong: "],
  empty: [(f) => `请输入 1 到 ${f.maxNumbers} 个整数。`, (f) => `Type 1 to ${counted(f.maxNumbers, "integer")}.`],
  notInteger: [(word) => `“${word}”不是整数。`, (word) => `“${word}” is not an integer.`],
  missing: ["两个逗号之间缺了一个数。", "A number is missing between two commas."],
  outOfRange: [(word) => `${word} 超出了 int 的范围（-2147483648 到 2147483647）。`,
               (word) => `${word} is outside the range of int (-2147483648 to 2147483647).`],
  tooMany: [(count, max) => `最多 ${max} 个数，这里有 ${count} 个。`,
            (count, max) => `${counted(max, "number")} at most; this is ${count}.`],
  unknownPart: [(part) => `无法识别“${part}”。地址里可以写 nums=、prog=、step=、ask=、view=、links=1 和 walk=，` +
                         "例如 #nums=3,3,1,3&step=9。",
                (part) => `“${part}” is not part of an address. An address may hold nums=, prog=, step=, ask=, ` +
                         "view=, links=1 and walk=, as in #nums=3,3,1,3&step=9."],
  badView: [(part) => `无法识别“${part}”。view= 只能是 class（课堂视图）、handout（讲义）、worksheet（练习卷）或 collect（收集答题记录）。`,
            (part) => `“${part}” is not a view: view= is class (for a projector), handout, worksheet or collect (answer records).`],
  badStep: [(part) => `无法识别“${part}”。step= 后面应写第几步，例如 step=9。`,
            (part) => `“${part}” is not a step: step= takes the step's number, as in step=9.`],
  twice: [(key) => `地址里 ${key}= 写了两次，只能写一次。`, (key) => `The address gives ${key}= twice; it may give it once.`],
  progAlone: ["prog= 要和 nums= 一起写。nums= 是 one 开始时存放的数，也可以空着：" +
              "例如 #nums=3,1&prog=one.sort(); 或 #nums=&prog=one.push_back(1);",
              "prog= comes with nums=, the numbers one starts with, which may be left empty: " +
              "as in #nums=3,1&prog=one.sort(); or #nums=&prog=one.push_back(1);"],
  headText: ["标准只规定 end() 是最后一个元素之后的位置，不能解引用，并没有规定它指向什么。" +
             "本页用到的两个标准库（GCC 的 libstdc++ 和 Clang 的 libc++）都把 std::list 实现成" +
             "带头节点的双向循环链表：头节点不存元素，end() 就指向它；头节点的 next 指向第一个节点，" +
             "prev 指向最后一个节点，所以 --end() 就是最后一个节点。空链表只剩头节点，它的 next 和 prev " +
             "都指向它自己。这一点标准并不要求，本项目的测试在这两个库上都实际检查过。",
             "The standard says only that end() is the position after the last element, which may " +
             "not be dereferenced; it does not say what end() points at. Both standard libraries this " +
             "page runs (GCC's libstdc++ and Clang's libc++) build std::list as a circular doubly " +
             "linked list with a head node: the head node holds no element and end() points at it; its " +
             "next is the first node and its prev the last, so --end() is the last node. An empty list " +
             "is its head node alone, whose next and prev point at itself. The standard does not " +
             "require this; this project's tests check it on both libraries."],
  badWalk: [(part) => `无法识别“${part}”。应写 walk=1 这样的数，表示 print_list 循环的第几轮。`,
            (part) => `“${part}” should read walk=1 or another turn of print_list's loop.`],
  walkNone: [(n) => `第 ${n} 步不是 print_list，没有循环可看。`,
             (n) => `step ${n} is not a print_list: it has no loop to step through.`],
  walkOutside: [(k, count) => `这一步 print_list 的循环最后一轮是第 ${count} 轮，没有第 ${k} 轮。`,
                (k, count) => `there is no turn ${k} of print_list's loop at this step: its last is turn ${count}.`],
  takeAway: ["复制或保存这个程序", "Copy or save the program"],
  takeAwayProgram: ["下面是你写的完整程序，print_list 也在里面，一个文件就能编译；你的每条语句各占一行。" +
                    "用任何 C++ 编译器编译运行，输出和控制台显示的完全一样。",
                    "Below is the whole program you wrote, print_list included, in one file; each of " +
                    "your statements is a line. Build and run it with any C++ compiler: it prints " +
                    "exactly what the console shows."],
  takeAwayText: ["下面是完整的程序：src/main.cpp 连同 print_list 合成一个文件，数组里是正在运行的数。" +
                 "用任何 C++ 编译器编译运行，输出和控制台显示的完全一样。",
                 "Below is the whole program (src/main.cpp with print_list, in one file) with " +
                 "the numbers being run. Build and run it with any C++ compiler: it prints " +
                 "exactly what the console shows."],
  copy: ["复制程序", "Copy the program"],
  save: ["保存为 list_demo.cpp", "Save as list_demo.cpp"],
  copied: ["已复制。", "Copied."],
  notCopied: ["浏览器不允许复制。请展开程序，自己选中后复制，或者保存为文件。",
              "The browser does not allow copying here: open the program and select it, or save it."],
  saved: ["已保存为 list_demo.cpp。", "Saved as list_demo.cpp."],
  showProgram: ["显示整个程序", "Show the whole program"],
  builderHelp: [(f) => "选好链表和操作，按“添加”：语句立即在真正的 std::list 上运行，成为新的一步。" +
                "位置也可以点击图中的节点来选。会导致未定义行为的语句不会运行。" +
                `最多 ${f.maxStatements} 条语句、${f.maxNodes} 个节点。`,
                (f) => "Choose a list and an operation and press Add: the statement runs at once on a " +
                "real std::list and becomes a new step. Click a node in the drawing to choose its " +
                "position. A statement with undefined behaviour is not run. " +
                `At most ${counted(f.maxStatements, "statement")}, ${counted(f.maxNodes, "node")}.`],
  startLegend: ["开始时：", "At the start:"],
  startNumbers: [(numbers) => `one 存放 ${numbers}，two 为空`, (numbers) => `one holds ${numbers}, two is empty`],
  startEmpty: ["one 和 two 都为空", "one and two are both empty"],
  bList: ["链表", "List"],
  bOperation: ["操作", "Operation"],
  bPosition: ["位置", "Position"],
  bOther: ["另一个链表 x", "Other list x"],
  bFrom: ["x 的第 i 个节点", "Node i of x"],
  bValue: ["值 v", "Value v"],
  bCount: ["个数 n", "Count n"],
  bIterator: ["迭代器", "Iterator"],
  bName: ["新迭代器的名字", "New iterator's name"],
  bTo: ["范围的末尾 last", "End of the range, last"],
  heldInvalid: [(name) => `${name}（已失效）`, (name) => `${name} (invalid)`],
  heldUnset: [(name) => `${name}（还没有赋值）`, (name) => `${name} (not set yet)`],
  bAdd: ["添加", "Add"],
  bReset: ["删除全部语句", "Remove all statements"],
  bStatements: ["你的语句", "Your statements"],
  removeStatement: ["删除", "Remove"],
  removeNamed: [(code) => `删除 ${code}`, (code) => `Remove ${code}`],
  change: ["修改", "Change"],
  changeNamed: [(code) => `修改 ${code}`, (code) => `Change ${code}`],
  insert: ["插入", "Insert"],
  insertNamed: [(code) => `在 ${code} 前面插入`, (code) => `Insert before ${code}`],
  bText: ["或者直接写 C++ 语句（可以连写几句）：", "Or type C++ statements (one or more):"],
  changing: [(n) => `修改第 ${n} 句：`, (n) => `Change statement ${n}:`],
  inserting: [(n) => `在第 ${n} 句前面插入：`, (n) => `Insert before statement ${n}:`],
  saveStatement: ["保存", "Save"],
  cancel: ["取消", "Cancel"],
  pastLast: ["最后一个节点之后", "after the last node"],
  oneNumber: ["这里只能填一个整数。", "Only one integer goes here."],
  programHeading: ["list_demo.cpp（你的程序）", "list_demo.cpp (your program)"],
  unreadable: [(text) => `“${text}”不是本页能运行的语句。`, (text) => `“${text}” is not a statement this page can run.`],
  otherListsPosition: [(list, position) =>
     `${position} 不是 ${list} 里的位置：把别的链表的迭代器交给 ${list} 是未定义行为。`,
                       (list, position) =>
     `${position} is not a position in ${list}: giving ${list} an iterator of another list is undefined behaviour.`],
  inAddress: [(text) => `地址里的语句没有全部运行：${text}这一句和后面的语句都没有放进程序。`,
              (text) => `Not all of the address's statements ran: ${text} That one and those after it are left out.`],
  programTooLong: [(bytes, most) => `地址里的程序长达 ${bytes} 字节，本页只读前 ${most} 字节，其余部分没有读。`,
                   (bytes, most) => `The address's program is ${bytes} bytes long; the page reads only its first ${most} bytes and leaves the rest unread. `],
  noSemicolon: [(text) => `“${text}”后面缺少分号。`, (text) => `“${text}” lacks its semicolon.`],
  // A mark a Chinese keyboard gives in place of C++'s: what was typed and what C++ wants.
  fullWidth: [(typed, wanted) => `用了全角${markNames[wanted]?.[0] ?? "字符"}“${typed}”，C++ 要的是半角${markNames[wanted]?.[0] ?? "字符"}“${wanted}”。`,
              (typed, wanted) => `“${typed}” is a full-width ${markNames[wanted]?.[1] ?? "character"}: C++ wants the ASCII ${markNames[wanted]?.[1] ?? "one"} “${wanted}”.`],
  inStatement: [(n, text) => `第 ${n} 句：${text}`, (n, text) => `Statement ${n}: ${text}`],
  expected: [(line, column, what) => `第 ${line} 行第 ${column} 列：这里 C++ 要的是${expectedThings[what]?.[0] ?? `“${what}”`}。`,
             (line, column, what) => `Line ${line}, column ${column}: C++ expects ${expectedThings[what]?.[1] ?? `“${what}”`} here.`],
  notDeclared: [(line, column, name) => `第 ${line} 行第 ${column} 列：“${name}”在这里没有声明，或者已经出了它的作用域。`,
                (line, column, name) => `Line ${line}, column ${column}: “${name}” is not declared here, or its scope has ended.`],
  redeclared: [(line, column, name) => `第 ${line} 行第 ${column} 列：“${name}”在这里已经有了，不能再声明一次。`,
               (line, column, name) => `Line ${line}, column ${column}: “${name}” is declared here already.`],
  notInLoop: [(line, column, word) => `第 ${line} 行第 ${column} 列：${word} 只能写在循环里面。`,
              (line, column, word) => `Line ${line}, column ${column}: ${word} belongs inside a loop.`],
  notRun: [(line, column) => `从第 ${line} 行第 ${column} 列起用到了循环、条件判断、int 变量或谓词：本页读得懂这样的程序，但暂时还不能一步步运行。`,
           (line, column) => `From line ${line}, column ${column} the program has loops, conditions, ints or predicates: the page reads them but cannot step through them yet.`],
  cannotRun: [(n, code) => `第 ${n} 句 ${code} 不能运行：`, (n, code) => `Statement ${n}, ${code}, cannot run: `],
  emptyList2: [(list, op) => `${list} 是空的。对空链表调用 ${op}() 是未定义行为。`,
               (list, op) => `${list} is empty. ${op}() on an empty list is undefined behaviour; C++ does not say what happens.`],
  pastTheEnd: [(list, n) =>
     `位置超出了 ${list} 的末尾。${list} 有 ${n} 个节点，at(${list}, k) 的 k 最大是 ${n}，也就是 end()。`,
               (list, n) =>
     `the position is past the end of ${list}, which has ${counted(n, "node")}, so k in at(${list}, k) is at most ${n}, which is end().`],
  eraseEnd: ["end() 不指向任何节点，erase(end()) 是未定义行为。", "end() is not a node, and erase(end()) is undefined behaviour."],
  noSuchNode: [(other, from, n) =>
     (n ? `${other} 只有 ${n} 个节点，没有第 ${from} 个（从 0 数起）。要移动的节点必须存在。`
        : `${other} 是空的，没有节点可移动。`),
               (other, from, n) =>
     (n ? `${other} has ${counted(n, "node")}, so there is no node ${from} (counting from 0). The node to move must exist.`
        : `${other} is empty: there is no node to move.`)],
  endIsNoNode: [(other) => `${other}.end() 不指向任何节点：它在 ${other} 最后一个节点的后面。要移动的节点必须存在。`,
                (other) => `${other}.end() is no node: it stands after ${other}'s last node. The node to move must exist.`],
  spliceIntoSelf: [(list) => `splice(位置, x) 要求 x 不是 ${list} 自己。把链表整个接进它自己是未定义行为。`,
                   (list) =>
     `splice(position, x) needs x to be another list than ${list}. Splicing a whole list into itself is undefined behaviour.`],
  mergeUnsorted: [(lists) =>
     `merge 要求两个链表都已按升序排好，而 ${lists.join(" 和 ")} 没有。这时调用 merge 是未定义行为；可以先 sort()。`,
                  (lists) =>
     `merge needs both lists in ascending order, and ${lists.join(" and ")} ${lists.length > 1 ? "are" : "is"} not. Calling merge then is undefined behaviour; sort() first.`],
  mergeSelf: ["C++98 没有规定一个链表和它自己 merge 会怎样，这就是未定义行为（C++11 起规定这样调用什么也不做）。",
              "C++98 does not say what merging a list with itself does, so it is undefined behaviour (since C++11 it does nothing)."],
  negativeSize: ["个数不能是负数。", "a count cannot be negative."],
  undeclared: [(it) => `${it} 还没有声明：要先写 std::list<int>::iterator ${it} = …; 才能用它，否则程序编译不过。`,
               (it) => `${it} is not declared yet: it needs std::list<int>::iterator ${it} = …; before it is used, or the program does not compile.`],
  nameTaken: [(it) => `${it} 已经声明过了，同一个名字不能在 main 里声明两次${it === "p" ? "（p 是本课程序自己的迭代器）" : ""}。`,
              (it) => `${it} is declared already, and main cannot declare one name twice${it === "p" ? " (p is the lesson's own iterator)" : ""}.`],
  tooManyIterators: [(max) => `本页最多同时有 ${max} 个迭代器，p 也算一个。`,
                     (max) => `this page holds ${counted(max, "iterator")} at most, p among them.`],
  unsetIterator: [(it) => `${it} 声明时没有赋值，还不指向任何地方。给它赋值之前使用它，哪怕只是复制，都是未定义行为。`,
                  (it) => `${it} was declared without a value and points nowhere yet. Using it before it is given one, even copying it, is undefined behaviour.`],
  invalidIterator: [(it, n, code) => `${it} 在第 ${n} 句 ${code} 之后就失效了。使用失效的迭代器是未定义行为；先给它重新赋值。`,
                    (it, n, code) => `${it} has been invalid since statement ${n}, ${code}. Using an invalid iterator is undefined behaviour; set it again first.`],
  otherListsIterator: [(it, its, list) => `${it} 指向的是 ${its} 里的位置，不是 ${list} 的。把别的链表的迭代器交给 ${list} 是未定义行为。`,
                       (it, its, list) => `${it} is a position in ${its}, not in ${list}. Giving ${list} an iterator of another list is undefined behaviour.`],
  incrementEnd: [(it) => `${it} 已经在 end()，再往后没有位置了：越过 end() 是未定义行为。`,
                 (it) => `${it} is at end(), and there is nowhere after it: going past end() is undefined behaviour.`],
  decrementBegin: [(it) => `${it} 已经在 begin()，前面没有节点了：退到 begin() 之前是未定义行为。`,
                   (it) => `${it} is at begin(), and there is no node before it: going before begin() is undefined behaviour.`],
  notANode: [(it) => `${it} 在 end()，那里没有元素，也没有节点：对它解引用或者把它当作节点交出去，是未定义行为。`,
             (it) => `${it} is at end(), where there is no element and no node: dereferencing it, or giving it as a node, is undefined behaviour.`],
  badRange: ["从 first 一直 ++ 走不到 last，[first, last) 不是一个范围：这是未定义行为。",
             "last cannot be reached from first by ++, so [first, last) is no range: undefined behaviour."],
  spliceRangeIntoItself: ["插入的位置落在要搬走的范围 [first, last) 里面：这是未定义行为。",
                          "the position lies inside the range [first, last) being moved: undefined behaviour."],
  reservedName: [(name) => `“${name}”不能用作迭代器的名字：它是 C++ 的关键字或保留的名字、标准头文件定义的宏，或者程序已经用了这个名字。`,
                 (name) => `“${name}” cannot name an iterator: it is a C++ keyword or reserved name, a macro the standard headers define, or a name the program uses already.`],
  tooManyNodes: [(max) => `本页最多 ${max} 个节点，运行它会超出。`,
                 (max) => `this page allows ${counted(max, "node")} at most, and it would make more.`],
  tooManyStatements: [(max) => `最多 ${max} 条语句。`, (max) => `${counted(max, "statement")} at most.`],
  cannotRemove: [(code, why) => `不能删除 ${code}：删掉它之后，${why}`,
                 (code, why) => `${code} cannot be removed: without it, ${why}`],
  askHeading: ["先猜一猜", "Your guess"],
  askDestroy: [(code) => `${code} 会销毁哪些节点？点选它们（再点一次就取消），然后按“看结果”。` +
                         "如果你认为一个也不会销毁，就什么都不选。",
               (code) => `Which nodes will ${code} destroy? Pick them (pick again to take one ` +
                         "back), then press “Check”. If you think it destroys none, pick none."],
  askOrder: [(code) => `执行 ${code} 之后，节点是什么顺序？按顺序点下面“还没放的节点”，` +
                       "把它们一个个放进链表；点已经放进去的节点可以把它拿回来。",
             (code) => `In what order will the nodes be after ${code}? Pick the nodes under ` +
                       "“Not placed yet” in order to put them in the list; pick a placed node " +
                       "to take it back."],
  placeIn: [(name) => `放进 ${name}`, (name) => `Put into ${name}`],
  notPlaced: ["还没放的节点", "Not placed yet"],
  askPrint: [(code) => `${code} 会在控制台上输出什么？`, (code) => `What will ${code} write to the console?`],
  askPoint: [(code, name) => `执行 ${code} 之后，迭代器 ${name} 指向哪里？点选那个节点或头节点，然后按“看结果”。`,
             (code, name) => `After ${code}, where does the iterator ${name} point? Pick the node or ` +
                             "head node, then press Check."],
  askLinks: [(code) => `执行 ${code} 会改动下面哪些指针？点选它们（再点一次就取消），然后按“看结果”。` +
                       "新建节点自己的 next 和 prev 不算在内。",
             (code) => `Which of these links will ${code} change? Pick them (pick again to take one ` +
                       "back), then press Check. A new node's own next and prev do not count."],
  askHeld: [(code) => `执行 ${code} 之后，哪些迭代器仍然有效？勾选仍然有效的，然后按“看结果”。`,
            (code) => `After ${code}, which iterators are still valid? Tick those that are, then press Check.`],
  askHeldMoved: [(code) => `执行 ${code} 之后，每个迭代器怎么样了？仍然有效的，选它现在属于哪个链表；` +
                           "否则选“失效”。然后按“看结果”。",
                 (code) => `After ${code}, what has become of each iterator? For one still valid, choose ` +
                           "the list it now belongs to; otherwise choose invalid. Then press Check."],
  headPick: [(list) => `${list} 的头节点`, (list) => `the head node of ${list}`],
  linkName: [(id) => {
     const [owner, ...rest] = String(id).split(" ");
     return owner === "end" ? `${rest[0]} 头节点的 ${rest[1]}` : `${owner} 的 ${rest[0]}`;
   },
             (id) => {
     const [owner, ...rest] = String(id).split(" ");
     return owner === "end" ? `${rest[1]} of ${rest[0]}'s head node` : `${rest[0]} of ${owner}`;
   }],
  placeName: [(id) => (String(id).startsWith("end ") ? `${String(id).slice(4)} 的头节点` : `节点 ${id}`),
              (id) => (String(id).startsWith("end ") ? `the head node of ${String(id).slice(4)}` : `node ${id}`)],
  heldStill: ["仍然有效", "still valid"],
  linksGuessed: [(right, missed, extra) => `点对 ${right} 个，漏掉 ${missed} 个，多点了 ${extra} 个`,
                 (right, missed, extra) => `${right} right, ${missed} missed, ${extra} extra`],
  linksChanged: [(n) => `改动了 ${n} 个（图中加粗）`, (n) => `${n} changed (thick)`],
  heldIn: [(list) => `属于 ${list}`, (list) => `in ${list}`],
  heldGone: ["失效", "invalid"],
  heldState: [(name, list) => (list ? `${name} 仍然有效，属于 ${list}` : `${name} 失效`),
              (name, list) => (list ? `${name} valid, in ${list}` : `${name} invalid`)],
  newline: ["换行", "line break"],
  writesNothing: ["（什么也不输出）", "(nothing written)"],
  space: ["空格", "space"],
  guessHeading: ["你的猜测", "Your guess"],
  right: ["猜对了。", "Right."],
  wrong: ["没猜对。", "Not quite."],
  skipped: ["这一题没有猜，直接看了结果。", "You skipped this one and saw the result."],
  yourGuess: ["你的猜测：", "Your guess: "],
  actual: ["正确答案：", "What happened: "],
  none: ["一个也没有", "none"],
  nodeList: [(names) => names.join("、"), (names) => names.join(", ")],
  tally: [(right, answered, skipped, reasonsRight, reasoned) =>
     (answered ? `猜了 ${answered} 题，猜对 ${right} 题` : "一题也没有猜") +
     (reasoned ? `；理由选了 ${reasoned} 次，选对 ${reasonsRight} 次` : "") +
     (skipped ? `；${skipped} 题没猜，直接看了结果` : "") + "。",
          (right, answered, skipped, reasonsRight, reasoned) =>
     (answered ? `${right} of ${answered} right` : "No guesses") +
     (reasoned ? `; reasons: ${reasonsRight} of ${reasoned} right` : "") +
     (skipped ? `; ${skipped} skipped` : "") + "."],
  madeSummary: ["这个页面是怎么做的", "How this page is made"],
  made: [(lesson, engine) =>
     `本课的数由原生程序 native/list_nodes 运行并记录，标准库是 ${lesson}；你的数和你的程序由本页的引擎运行，` +
     `它是同一段代码（record/）编译成的 WebAssembly，标准库是 ${engine}。两者都在真正的链表上执行语句，` +
     "按地址识别节点，记下每一步之后的输出和节点。课堂视图里的二维码由 qrcode-generator 生成" +
     "（Copyright (c) 2009 Kazuhiko Arase，MIT 许可），课件包由 fflate 打包（Copyright (c) 2026 Arjun Barrett，MIT 许可）。",
         (lesson, engine) =>
     `The lesson's numbers were run and recorded by the native program native/list_nodes, with ${lesson}; ` +
     `your numbers and programs run in this page's engine, the same code (record/) compiled to WebAssembly, ` +
     `with ${engine}. Both run the statements on real lists, know each node by its address, and record the ` +
     "output and the nodes after each step. The class view's QR code is made by qrcode-generator " +
     "(Copyright (c) 2009 Kazuhiko Arase, MIT license) and a package is zipped by fflate " +
     "(Copyright (c) 2026 Arjun Barrett, MIT license)."],
  qrHeading: ["用手机扫码，打开这些题", "Scan with a phone to open these questions"],
  qrLabel: ["二维码：本页地址和要问的题", "QR code: this page's address with its questions"],
  qrClose: ["关闭", "Close"],
  handoutLink: ["打印讲义：这次运行的每一步依次排开", "Handout: every step of this run, to print"],
  handoutBack: ["← 回到逐句演示", "← Back to stepping"],
  print: ["打印", "Print"],
  handoutSource: ["main 函数执行的语句", "The statements main runs"],
  handoutWrote: ["输出：", "Output:"],
  worksheetLink: ["打印成练习卷：勾选的题依次排开，答案另起一页",
                  "Print as a worksheet: the ticked questions, the answers on a page of their own"],
  collectLink: ["收集学生交来的答题记录：核对、汇总、导出 CSV",
                "Collect the answer records students hand in: checked, summed up, as CSV"],
  scormHelp: ["学校用学习平台（LMS）的，可以下载课件包：勾选的题目都在包里，导入平台后学生在平台里作答，答题记录和成绩自动交回平台。",
              "For a school's learning management system: a package with the ticked questions; imported there, the learners answer in it and their answers and scores go back to it."],
  scormPackage: ["下载 SCORM 1.2 课件包（.zip）", "Download a SCORM 1.2 package (.zip)"],
  lmsError: [(call, code, text) => `学习平台没有接受这次记录（${call}${code ? `，错误码 ${code}` : ""}${text ? "：" + text : ""}）。你的答案仍保存在本页，可以接着答题。`,
             (call, code, text) => `The learning management system did not take this (${call}${code ? `, error ${code}` : ""}${text ? ": " + text : ""}). Your answers are kept on this page; carry on.`],
  sheetTitle: ["std::list<int> 练习：先猜再看", "std::list<int>: predict, then see"],
  sheetName: {
    class: ["班级", "Class"],
    name: ["姓名", "Name"],
    number: ["学号", "Student number"],
  },
  sheetLine: [(label) => `${label}：`, (label) => `${label}:`],
  sheetAnswer: ["答案：", "Answer: "],
  sheetReasonLetter: [(letter) => `；理由：${letter}`, (letter) => `; reason: ${letter}`],
  sheetQuestion: [(n, step) => `第 ${n} 题（第 ${step} 步）`, (n, step) => `Question ${n} (step ${step})`],
  sheetBefore: ["执行之前：", "Before it runs:"],
  sheetAsk: {
    destroy: [(code) => `执行 ${code} 会销毁哪些节点？把它们圈出来。`, (code) => `Which nodes will ${code} destroy? Circle them.`],
    order: [(code) => `执行 ${code} 之后，各个链表里的节点是什么顺序？按顺序写出节点的字母。`,
            (code) => `In what order will each list's nodes be after ${code}? Write their letters in order.`],
    print: [(code) => `${code} 会在控制台上输出什么？选一项（↵ 表示换行）。`,
            (code) => `What will ${code} write to the console? Choose one (↵ is a line feed).`],
    point: [(code, name) => `执行 ${code} 之后，迭代器 ${name} 指向哪里？在图中它指向的节点（或头节点）下面画一个箭头。`,
            (code, name) => `After ${code}, where does the iterator ${name} point? Draw an arrow under ` +
                            "that node (or head node) in the drawing."],
    links: [(code) => `执行 ${code} 会改动图中哪些指针？把它们圈出来（新建节点自己的指针不算）。`,
            (code) => `Which links in the drawing will ${code} change? Circle them (a new node's own ` +
                      "links do not count)."],
    held: [(code) => `执行 ${code} 之后，下面每个迭代器是否仍然有效？有效的写出它属于哪个链表，失效的打 ×。`,
           (code) => `After ${code}, is each iterator below still valid? For a valid one write the list ` +
                     "it belongs to; mark an invalid one ×."],
  },
  sheetWhy: ["为什么？选一项。", "Why? Choose one."],
  sheetKey: ["参考答案", "Answers"],
  sheetNote: ["解析：", "Explanation: "],
  sheetOrders: [(orders) => orders.map(([name, order]) => `${name}：${order}`).join("，"),
                (orders) => orders.map(([name, order]) => `${name}: ${order}`).join(", ")],
  sheetNone: ["这次运行没有要猜的题。", "This run has no questions."],
  badAsk: [(part) => `无法识别“${part}”。应写 ask=all 或 ask=20,24。`,
           (part) => `“${part}” should read ask=all or ask=20,24.`],
  askOutside: [(n, count) => `没有第 ${n} 步，这次运行只有 ${count} 步。`,
               (n, count) => `there is no step ${n}: this run has ${counted(count, "step")}.`],
  askNothing: [(n) => `第 ${n} 步没有可问的。`, (n) => `step ${n} has nothing to ask.`],
  setHelp: ["勾选要问的步骤，把链接发给学生：打开它就进入“先猜再看”，只问这些步骤。",
            "Tick the steps to ask and give learners the link: it opens the page predicting, asking just those."],
  askStep: [(n, code) => `第 ${n} 步：${code}`, (n, code) => `Step ${n}: ${code}`],
  askSteps: ["要问的步骤", "Steps to ask"],
  askLink: ["链接：", "Link: "],
  copyLink: ["复制链接", "Copy the link"],
  tickSome: ["至少勾选一步，才能生成链接。", "Tick at least one step to make a link."],
  askFromDisk: [(file) => `本页是从本机文件打开的，这个路径别人打不开：请把 ${file} 和上面这段以 # 开头的文字一起发给学生，` +
     "学生打开文件后，把这段文字接在地址栏的地址后面，按回车。",
                (file) => `This page was opened from a file, whose path no one else has: send students ${file} ` +
     "with the text above that starts with #; they open the file, add the text to the end of its address and press Enter."],
  tickAll: ["全选", "Tick all"],
  tickNone: ["全部取消", "Clear all"],
  anotherNone: [(tries) => `试了 ${tries} 组数，都只能让这一题一眼看穿，没有换题。`,
                (tries) => `In ${counted(tries, "try", "tries")} no numbers made this question less than obvious.`],
  anotherWait: ["引擎还在加载，稍后再试。", "The engine is still loading; try again in a moment."],
  savedSummary: ["已保存为 list_demo-results.txt。", "Saved as list_demo-results.txt."],
  selectIt: ["浏览器不允许复制，请自己选中上面的文字复制。", "The browser does not allow copying here: select the text above and copy it."],
  reasonAsk: ["你这么猜，依据是什么？选一个理由。", "Why will it do that? Choose a reason."],
  reasonNeeded: ["先选好理由，再看结果。", "Choose a reason before you check."],
  reasonRight: ["理由选对了。", "Right reason."],
  reasonWrong: ["理由没选对。", "Not that reason."],
  rightReason: ["正确的理由：", "The right reason: "],
  reasonMisfit: ["可是照这个理由，结果不会是你猜的那样。", "But by that reason, the result is not what you guessed."],
  mistake: ["可能的误解：", "Where it went wrong: "],
  // The answer record a learner hands in, and the collector that reads a class's records.
  // The collector (view=collect): a class's records read back, flagged, tabled and given as CSV.
  collect: {
    title: ["收集答题记录", "Collect answer records"],
    intro: ["把学生交来的答题记录粘贴到下面（一次可以贴很多份，直接接在一起即可），或者选择、拖入保存的 .txt 文件。" +
       "记录只在本页里读取，不会发送到任何地方。",
            "Paste the answer records your students handed in below (as many as you like, one after another), " +
       "or choose or drop their saved .txt files. They are read in this page only and sent nowhere."],
    codeNote: ["每份记录末尾的校验码能发现手工改动或缺行；它挡不住看过本页代码、有意伪造的人。",
               "The check code at the end of each record shows a record edited or cut by hand; it does not stop " +
       "someone who reads this page's code and forges one."],
    pasteLabel: ["答题记录", "Answer records"],
    filesLabel: ["或选择记录文件（.txt）", "Or choose record files (.txt)"],
    csv: ["下载 CSV", "Download CSV"],
    status: [(count, flagged, other = 0) => (count ? `读到 ${count} 份记录，其中 ${flagged} 份有问题。` : "还没有记录。") +
               (other ? `另有 ${other} 段文字不是答题记录（表中标出）。` : ""),
             (count, flagged, other = 0) => (count ? `${count} records read, ${flagged} of them flagged.` : "No records yet.") +
               (other ? ` ${other === 1 ? "One piece" : `${other} pieces`} of other text, no record (marked in the table).` : "")],
    setFromAddress: [(address) => `老师布置的题目：${address}（取自本页地址的 ask=）`,
                     (address) => `The questions set: ${address} (from this page's address, its ask=)`],
    setFromRecord: [(address) => `老师布置的题目：${address}（地址里没有 ask=，取自第一份完整的记录）`,
                    (address) => `The questions set: ${address} (the address has no ask=: from the first whole record)`],
    setNone: ["老师布置的题目：还不知道（地址里没有 ask=，也还没有完整的记录）",
              "The questions set: not known yet (the address has no ask=, and no record is whole yet)"],
    tableCaption: ["每份记录：姓名、学号、得分、每题每次作答的对错，以及发现的问题",
                   "Each record: name, student number, score, each try at each question, and what is wrong"],
    scoreCell: [(guesses, reasons, count) => `猜对 ${guesses}/${count}，理由对 ${reasons}/${count}`,
                (guesses, reasons, count) => `guesses ${guesses}/${count}, reasons ${reasons}/${count}`],
    right: ["对", "right"],
    wrong: ["错", "wrong"],
    skipped: ["跳过", "skipped"],
    another: ["（再来一题）", " (another question)"],
    none: ["未答", "not answered"],
    between: ["、", ", "],
    noName: ["（没有姓名）", "(no name)"],
    classHeading: [(good) => `全班情况（按 ${good} 份没有问题的记录，每题按第一次作答计）`,
                   (good) => `The class (from ${good} records not flagged, each question by its first try)`],
    share: [(n, step, right, answered, of) =>
       `第 ${n} 题${step ? `（第 ${step} 步）` : ""}：${answered} 人作答，${right} 人猜对` +
       (answered ? `（${Math.round((100 * right) / answered)}%）` : "") + (answered < of ? `，${of - answered} 人未答` : "") + "。",
            (n, step, right, answered, of) =>
       `Question ${n}${step ? ` (step ${step})` : ""}: ${answered} answered, ${right} right` +
       (answered ? ` (${Math.round((100 * right) / answered)}%)` : "") + (answered < of ? `, ${of - answered} not answered` : "") + "."],
    beliefsHeading: ["出现最多的误区", "Beliefs named most often"],
    beliefTimes: [(belief, times) => `${belief}（${times} 次）`, (belief, times) => `${belief} (${times} times)`],
    noBeliefs: ["没有猜错时对上的误区。", "No wrong guess matched a belief."],
  },
  collectColumn: {
    name: ["姓名", "Name"],
    id: ["学号", "Student number"],
    score: ["得分", "Score"],
    flags: ["问题", "Flagged"],
    guesses: ["猜对题数", "Guesses right"],
    reasons: ["理由对题数", "Reasons right"],
    count: ["题数", "Questions"],
    started: ["开始", "Started"],
    ended: ["结束", "Ended"],
    set: ["题目", "Questions set"],
    unanswered: ["没有作答的题", "Not answered"],
    code: ["校验码", "Check code"],
    language: ["语言", "Language"],
    question: [(n) => `第 ${n} 题`, (n) => `Question ${n}`],
    lines: [(n) => `第 ${n} 题作答详情`, (n) => `Question ${n}, in full`],
  },
  collectFlag: {
    unreadable: ["读不出来：不是答题记录，或有的行不是记录原有的", "unreadable: not a record, or a line not of one"],
    cut: ["不完整：缺了校验码，可能没复制全", "cut: no check code, perhaps not copied whole"],
    edited: ["校验码不符：记录被改过，或少了行", "check code does not match: edited, or lines missing"],
    score: ["得分与作答不符", "the score does not follow from the answers"],
    otherSet: ["题目与老师布置的不同", "other questions than the set"],
    again: ["这个学号前面已经交过一份", "this student number handed in a record before"],
  },
  collectLanguage: {
    zh: ["中文", "Chinese"],
    en: ["英文", "English"],
  },
  record: {
    title: ["std::list<int> 逐句演示：答题记录", "std::list<int>, statement by statement: answer record"],
    name: ["姓名：", "Name: "],
    id: ["学号：", "Student number: "],
    set: ["题目：", "Questions: "],
    started: ["开始：", "Started: "],
    ended: ["结束：", "Ended: "],
    question: [(n, step, code) => `第 ${n} 题（第 ${step} 步）：${code}`,
               (n, step, code) => `Question ${n} (step ${step}): ${code}`],
    tryOwn: [(k, verdict) => `第 ${k} 次，原题：${verdict}`, (k, verdict) => `Try ${k}, the question set: ${verdict}`],
    tryAnother: [(k, numbers, verdict) => `第 ${k} 次，再来一题（数为 ${numbers}）：${verdict}`,
                 (k, numbers, verdict) => `Try ${k}, another question (numbers ${numbers}): ${verdict}`],
    right: ["猜对了", "right"],
    wrong: ["猜错了", "wrong"],
    skipped: ["没猜，直接看了结果", "skipped, the result shown"],
    guess: ["猜测：", "Guess: "],
    actual: ["正确答案：", "Answer: "],
    belief: ["误区：", "Belief: "],
    reason: ["理由：", "Reason: "],
    reasonRight: ["（理由对）", " (reason right)"],
    reasonWrong: ["（理由错）", " (reason wrong)"],
    notAnswered: ["没有作答", "not answered"],
    unanswered: ["没有作答的题：", "Questions not answered: "],
    noneLeft: ["无", "none"],
    questionNumber: [(n) => `第 ${n} 题`, (n) => `question ${n}`],
    score: [(guesses, reasons, count) => `得分（每题按第一次作答计）：猜对 ${guesses}/${count} 题，理由对 ${reasons}/${count} 题`,
            (guesses, reasons, count) => `Score (each question by its first try): guesses ${guesses}/${count}, reasons ${reasons}/${count}`],
    code: ["校验码：", "Check code: "],
    needName: ["先写上姓名和学号，再交记录。", "Give your name and student number first, then hand the record in."],
  },
};

// The stage's words (stage_words.js) stand in a group of their own file too: its record group joins
// this one's.
const all = { ...STAGE_PAIRS, ...PAIRS, record: { ...STAGE_PAIRS.record, ...PAIRS.record }, ...claimWords() };

export const words = { zh: inLanguage(all, 0), en: inLanguage(all, 1) };
