// The page's own words, in Chinese and in English. The program's headings and output are never
// translated. A word is a string or a function of what it names.
const nodeCount = (n) => `${n} node${n === 1 ? "" : "s"}`;

export const words = {
  zh: {
    title: "std::list<int> 逐句演示",
    intro: "逐句执行 src/main.cpp，看每条语句执行后控制台输出了什么、链表的节点有什么变化。" +
           "用 ← → 键或按钮前后翻看，Home 和 End 键跳到第一步和最后一步。",
    numbersLabel: "你自己的数",
    numbersHelp: (f) => `输入 1 到 ${f.maxNumbers} 个 int 整数，用逗号或空格分隔，例如 3, 3, 1, 3。` +
                 "本课的每条语句会在这些数上用真正的 std::list 重新运行一遍。",
    run: "运行",
    lessonRun: "回到本课的数",
    lessonInfo: (numbers) => `现在显示的是本课的数：${numbers}。`,
    yourInfo: (numbers) => `现在显示的是你的数：${numbers}。`,
    loading: "引擎正在加载……加载完就运行你的数。",
    engineFailed: "这个浏览器无法运行本页的引擎，只能显示本课自己的数。",
    trapped: "引擎运行出错，没有得到结果，页面上仍是原来的运行。可以再试一次。",
    disagrees: "引擎的记录和本课的语句对不上，因此不显示。",
    address: "地址有误：",
    empty: (f) => `请输入 1 到 ${f.maxNumbers} 个整数。`,
    notInteger: (word) => `“${word}”不是整数。`,
    missing: "两个逗号之间缺了一个数。",
    outOfRange: (word) => `${word} 超出了 int 的范围（-2147483648 到 2147483647）。`,
    tooMany: (count, max) => `最多 ${max} 个数，这里有 ${count} 个。`,
    unknownPart: (part) => `无法识别“${part}”。地址的写法是 #nums=3,3,1,3&step=9。`,
    controls: "步骤",
    previous: "← 上一步",
    next: "下一步 →",
    position: (n, count) => `第 ${n} 步，共 ${count} 步`,
    nodes: "链表的节点（执行这条语句之后）",
    nodesBefore: "链表的节点（执行这条语句之前）",
    legend: "蓝色节点是为 one 创建的，橙色节点是为 two 创建的。字母是节点的名字，" +
            "一个节点从创建到销毁始终用同一个字母。虚线框是这条语句刚刚销毁的节点。",
    console: "控制台（标题按代码页 936 显示）",
    emptyList: "（空）",
    node: (name, value, ghost) => `节点 ${name}，值 ${value}` + (ghost ? "，已销毁" : ""),
    listState: (name, nodes) => `${name}：` + (nodes.length ? nodes.join("；") : "空"),
    pause: "请按任意键继续. . .",
    takeAway: "复制或保存这个程序",
    takeAwayProgram: "下面是你写的完整程序，print_list 也在里面，一个文件就能编译；你的每条语句各占一行。" +
                     "用任何 C++ 编译器编译运行，输出和上面的控制台完全一样。",
    takeAwayText: "下面是完整的程序：src/main.cpp 连同 print_list 合成一个文件，数组里是上面正在运行的数。" +
                  "用任何 C++ 编译器编译运行，输出和上面的控制台完全一样。",
    copy: "复制程序",
    save: "保存为 list_demo.cpp",
    copied: "已复制。",
    notCopied: "浏览器不允许复制。请展开程序，自己选中后复制，或者保存为文件。",
    saved: "已保存为 list_demo.cpp。",
    showProgram: "显示整个程序",
    builderSummary: "自己写语句",
    builderHelp: (f) => "选好链表和操作，按“添加”：语句立即在真正的 std::list 上运行，成为新的一步。" +
                 "位置也可以点击上图中的节点来选。会导致未定义行为的语句不会运行。" +
                 `最多 ${f.maxStatements} 条语句、${f.maxNodes} 个节点。`,
    startLegend: "开始时：",
    startNumbers: (numbers) => `one 存放 ${numbers}，two 为空`,
    startEmpty: "one 和 two 都为空",
    bList: "链表",
    bOperation: "操作",
    bPosition: "位置",
    bOther: "另一个链表 x",
    bFrom: "x 的第 i 个节点",
    bValue: "值 v",
    bCount: "个数 n",
    bAdd: "添加",
    bReset: "删除全部语句",
    bStatements: "你的语句",
    removeStatement: "删除",
    removeNamed: (code) => `删除 ${code}`,
    pastLast: "最后一个节点之后",
    oneNumber: "这里只能填一个整数。",
    programInfo: (numbers) => (numbers ? `现在显示的是你的程序，one 开始时存放 ${numbers}。`
                                       : "现在显示的是你的程序，one 和 two 开始时都是空的。"),
    programHeading: "list_demo.cpp（你的程序）",
    unreadable: (text) => `“${text}”不是本页能运行的语句。`,
    otherListsPosition: (list, position) =>
      `${position} 不是 ${list} 里的位置：把别的链表的迭代器交给 ${list} 是未定义行为。`,
    inAddress: (i, text) => `地址里的第 ${i} 条语句没有运行：${text}这一条和后面的语句都没有放进程序。`,
    noSemicolon: (text) => `“${text}”后面缺少分号。`,
    emptyList2: (code, list, op) =>
      `${code} 不能运行：${list} 是空的。对空链表调用 ${op}() 是未定义行为，C++ 不规定会发生什么。`,
    pastTheEnd: (code, list, n) =>
      `${code} 不能运行：位置超出了 ${list} 的末尾。${list} 有 ${n} 个节点，at(${list}, k) 的 k 最大是 ${n}，也就是 end()。`,
    eraseEnd: (code) => `${code} 不能运行：end() 不指向任何节点，erase(end()) 是未定义行为。`,
    noSuchNode: (code, other, from, n) => `${code} 不能运行：` +
      (n ? `${other} 只有 ${n} 个节点，没有第 ${from} 个（从 0 数起）。要移动的节点必须存在。`
         : `${other} 是空的，没有节点可移动。`),
    spliceIntoSelf: (code, list) =>
      `${code} 不能运行：splice(位置, x) 要求 x 不是 ${list} 自己。把链表整个接进它自己是未定义行为。`,
    mergeUnsorted: (code, lists) =>
      `${code} 不能运行：merge 要求两个链表都已按升序排好，而 ${lists.join(" 和 ")} 没有。这时 C++ 不规定结果；可以先 sort()。`,
    mergeSelf: (code) => `${code} 不能运行：C++98 没有规定一个链表和它自己 merge 会怎样。`,
    negativeSize: (code) => `${code} 不能运行：个数不能是负数。`,
    tooManyNodes: (code, max) => `${code} 不能运行：本页最多 ${max} 个节点，运行它会超出。`,
    tooManyStatements: (max) => `最多 ${max} 条语句。`,
    cannotRemove: (code, why) => `不能删除 ${code}：删掉它之后，${why}`,
    predict: "先猜再看",
    askHeading: "先猜一猜",
    askDestroy: (code) => `${code} 会销毁哪些节点？点选它们（再点一次就取消），然后按“看结果”。` +
                          "如果你认为一个也不会销毁，就什么都不选。",
    askOrder: (code) => `执行 ${code} 之后，节点是什么顺序？按顺序点下面“还没放的节点”，` +
                        "把它们一个个放进链表；点已经放进去的节点可以把它拿回来。",
    placeIn: (name) => `放进 ${name}`,
    notPlaced: "还没放的节点",
    askPrint: (code) => `${code} 会在控制台上写出什么？`,
    newline: "换行",
    check: "看结果",
    skip: "不猜，直接看",
    guessHeading: "你的猜测",
    right: "猜对了。",
    wrong: "没猜对。",
    skipped: "这一题没有猜，直接看了结果。",
    yourGuess: "你的猜测：",
    actual: "实际：",
    none: "一个也没有",
    nodeList: (names) => names.join("、"),
    why: "为什么：",
    tallyHeading: "这一轮的成绩",
    tally: (right, answered, skipped) => `${answered} 题里猜对了 ${right} 题` +
                                         (skipped ? `，另有 ${skipped} 题没猜` : "") + "。",
    again: "再猜一遍",
    madeSummary: "这个页面是怎么做的",
    made: (lesson, engine) =>
      `本课的数由原生程序 native/list_nodes 运行并记录，标准库是 ${lesson}；你的数和你的程序由本页的引擎运行，` +
      `它是同一段代码（record/）编译成的 WebAssembly，标准库是 ${engine}。两者都在真正的链表上执行语句，` +
      "按地址识别节点，记下每一步之后的输出和节点。",
    language: "English",
  },
  en: {
    title: "std::list<int>, statement by statement",
    intro: "Step through src/main.cpp one statement at a time: after each, see what the console " +
           "shows and what became of the list's nodes. Move with ← and → or the buttons; " +
           "Home and End go to the first and last step.",
    numbersLabel: "Your own numbers",
    numbersHelp: (f) => `1 to ${f.maxNumbers} ints, separated by commas or spaces, such as 3, 3, 1, 3. Every ` +
                 "statement of the lesson runs again on them, on a real std::list.",
    run: "Run",
    lessonRun: "Back to the lesson's numbers",
    lessonInfo: (numbers) => `Showing the lesson's own numbers: ${numbers}.`,
    yourInfo: (numbers) => `Showing your numbers: ${numbers}.`,
    loading: "Getting the engine ready… your numbers run as soon as it is.",
    engineFailed: "This browser cannot run the page's engine: only the lesson's own numbers can be shown.",
    trapped: "The engine failed while running and gave no result; the run above is still the one " +
             "from before. You can try again.",
    disagrees: "The engine's record does not match the lesson's statements, so it is not shown.",
    address: "The address is wrong: ",
    empty: (f) => `Type 1 to ${f.maxNumbers} integers.`,
    notInteger: (word) => `“${word}” is not an integer.`,
    missing: "A number is missing between two commas.",
    outOfRange: (word) => `${word} is outside the range of int (-2147483648 to 2147483647).`,
    tooMany: (count, max) => `${max} numbers at most; this is ${count}.`,
    unknownPart: (part) => `“${part}” is not part of an address. An address reads #nums=3,3,1,3&step=9.`,
    controls: "Steps",
    previous: "← Previous",
    next: "Next →",
    position: (n, count) => `Step ${n} of ${count}`,
    nodes: "The lists' nodes (after this statement)",
    nodesBefore: "The lists' nodes (before this statement)",
    legend: "Blue nodes were made for one, orange ones for two. The letter is the node's name, " +
            "which it keeps until it is destroyed. A dashed box is a node this statement has just destroyed.",
    console: "Console (headings as code page 936 shows them)",
    emptyList: "(empty)",
    node: (name, value, ghost) => `node ${name}, value ${value}` + (ghost ? ", destroyed" : ""),
    listState: (name, nodes) => `${name}: ` + (nodes.length ? nodes.join("; ") : "empty"),
    pause: "Press any key to continue . . .",
    takeAway: "Copy or save the program",
    takeAwayProgram: "Below is the whole program you wrote, print_list included, in one file; each of " +
                     "your statements is a line. Build and run it with any C++ compiler: it prints " +
                     "exactly what the console above shows.",
    takeAwayText: "Below is the whole program (src/main.cpp with print_list, in one file) with " +
                  "the numbers that run above. Build and run it with any C++ compiler: it prints " +
                  "exactly what the console above shows.",
    copy: "Copy the program",
    save: "Save as list_demo.cpp",
    copied: "Copied.",
    notCopied: "The browser does not allow copying here: open the program and select it, or save it.",
    saved: "Saved as list_demo.cpp.",
    showProgram: "Show the whole program",
    builderSummary: "Write your own statements",
    builderHelp: (f) => "Choose a list and an operation and press Add: the statement runs at once on a " +
                 "real std::list and becomes a new step. Click a node in the drawing to choose its " +
                 "position. A statement with undefined behaviour is not run. " +
                 `At most ${f.maxStatements} statements, ${f.maxNodes} nodes.`,
    startLegend: "At the start:",
    startNumbers: (numbers) => `one holds ${numbers}, two is empty`,
    startEmpty: "one and two are both empty",
    bList: "List",
    bOperation: "Operation",
    bPosition: "Position",
    bOther: "Other list x",
    bFrom: "Node i of x",
    bValue: "Value v",
    bCount: "Count n",
    bAdd: "Add",
    bReset: "Remove all statements",
    bStatements: "Your statements",
    removeStatement: "Remove",
    removeNamed: (code) => `Remove ${code}`,
    pastLast: "after the last node",
    oneNumber: "Only one integer goes here.",
    programInfo: (numbers) => (numbers ? `Showing your program, with one starting as ${numbers}.`
                                       : "Showing your program, with one and two starting empty."),
    programHeading: "list_demo.cpp (your program)",
    unreadable: (text) => `“${text}” is not a statement this page can run.`,
    otherListsPosition: (list, position) =>
      `${position} is not a position in ${list}: giving ${list} an iterator of another list is undefined behaviour.`,
    inAddress: (i, text) => `Statement ${i} of the address did not run: ${text} It and the statements after it are left out.`,
    noSemicolon: (text) => `“${text}” lacks its semicolon.`,
    emptyList2: (code, list, op) =>
      `${code} cannot run: ${list} is empty. ${op}() on an empty list is undefined behaviour; C++ does not say what happens.`,
    pastTheEnd: (code, list, n) =>
      `${code} cannot run: the position is past the end of ${list}, which has ${nodeCount(n)}, so k in at(${list}, k) is at most ${n}, which is end().`,
    eraseEnd: (code) => `${code} cannot run: end() is not a node, and erase(end()) is undefined behaviour.`,
    noSuchNode: (code, other, from, n) => `${code} cannot run: ` +
      (n ? `${other} has ${nodeCount(n)}, so there is no node ${from} (counting from 0). The node to move must exist.`
         : `${other} is empty: there is no node to move.`),
    spliceIntoSelf: (code, list) =>
      `${code} cannot run: splice(position, x) needs x to be another list than ${list}. Splicing a whole list into itself is undefined behaviour.`,
    mergeUnsorted: (code, lists) =>
      `${code} cannot run: merge needs both lists in ascending order, and ${lists.join(" and ")} ${lists.length > 1 ? "are" : "is"} not. C++ does not say what happens then; sort() first.`,
    mergeSelf: (code) => `${code} cannot run: C++98 does not say what merging a list with itself does.`,
    negativeSize: (code) => `${code} cannot run: a count cannot be negative.`,
    tooManyNodes: (code, max) => `${code} cannot run: this page allows ${max} nodes at most, and it would make more.`,
    tooManyStatements: (max) => `${max} statements at most.`,
    cannotRemove: (code, why) => `${code} cannot be removed: without it, ${why}`,
    predict: "Predict first",
    askHeading: "Your guess",
    askDestroy: (code) => `Which nodes will ${code} destroy? Pick them (pick again to take one ` +
                          "back), then press “Check”. If you think it destroys none, pick none.",
    askOrder: (code) => `In what order will the nodes be after ${code}? Pick the nodes under ` +
                        "“Not placed yet” in order to put them in the list; pick a placed node " +
                        "to take it back.",
    placeIn: (name) => `Put into ${name}`,
    notPlaced: "Not placed yet",
    askPrint: (code) => `What will ${code} write to the console?`,
    newline: "line break",
    check: "Check",
    skip: "Just show me",
    guessHeading: "Your guess",
    right: "Right.",
    wrong: "Not quite.",
    skipped: "You skipped this one and saw the result.",
    yourGuess: "Your guess: ",
    actual: "What happened: ",
    none: "none",
    nodeList: (names) => names.join(", "),
    why: "Why: ",
    tallyHeading: "This run's score",
    tally: (right, answered, skipped) => `${right} of ${answered} right` +
                                         (skipped ? `, ${skipped} skipped` : "") + ".",
    again: "Predict again",
    madeSummary: "How this page is made",
    made: (lesson, engine) =>
      `The lesson's numbers were run and recorded by the native program native/list_nodes, with ${lesson}; ` +
      `your numbers and programs run in this page's engine, the same code (record/) compiled to WebAssembly, ` +
      `with ${engine}. Both run the statements on real lists, know each node by its address, and record the ` +
      "output and the nodes after each step.",
    language: "中文",
  },
};
