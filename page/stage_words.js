// The words of the header, the stage and the source pane above the source: what the first step's
// drawing (first.js) says before the rest of the page's script has run, each one pair
// [Chinese, English] as in words.js, which merges them with its own.

// A count and its noun, in English: "1 node", "2 nodes".
export const counted = (n, noun, nouns = noun + "s") => `${n} ${n === 1 ? noun : nouns}`;

export const STAGE_PAIRS = {
  title: ["std::list<int> 逐句演示", "std::list<int>, statement by statement"],
  language: ["English", "中文"],
  controls: ["步骤", "Steps"],
  previous: ["← 上一步", "← Previous"],
  next: ["下一步 →", "Next →"],
  predict: ["先猜再看", "Predict first"],
  askAll: ["全部都问", "Ask all steps"],
  position: [(n, count) => `第 ${n} 步，共 ${count} 步`, (n, count) => `Step ${n} of ${count}`],
  nodes: ["链表的节点（执行这条语句之后）", "The lists' nodes (after this statement)"],
  nodesBefore: ["链表的节点（执行这条语句之前）", "The lists' nodes (before this statement)"],
  console: ["控制台（标题按代码页 936 显示）", "Console (headings as code page 936 shows them)"],
  emptyList: ["（空）", "(empty)"],
  node: [(name, value, ghost) => `节点 ${name}，值 ${value}` + (ghost ? "，已销毁" : ""),
         (name, value, ghost) => `node ${name}, value ${value}` + (ghost ? ", destroyed" : "")],
  headNode: ["头节点", "head"],
  headNodeSaid: [(list) => `${list} 的头节点，end() 指向它`, (list) => `the head node of ${list}, where end() points`],
  iteratorSaid: [(name, valid) => `，迭代器 ${name} ` + (valid ? "指向这里" : "已失效"),
                 (name, valid) => `, iterator ${name}` + (valid ? " points here" : ", invalid")],
  walkOpen: ["走进 print_list", "Step inside print_list"],
  walkPrev: ["← 上一轮", "← Back a turn"],
  walkNext: ["下一轮 →", "Next turn →"],
  walkClose: ["收起", "Close"],
  walkControls: ["print_list 的循环", "print_list's loop"],
  walkPosition: [(k, count) => `第 ${k} 轮，共 ${count} 轮`, (k, count) => `Turn ${k} of ${count}`],
  walkAt: [(node, value) => `cursor 指向节点 ${node}，输出 ${value} 和一个空格。`,
           (node, value) => `cursor points at node ${node}: it writes ${value} and a space.`],
  walkEnd: ["cursor 走到头节点，等于 end()，循环结束。", "cursor reaches the head node: it equals end(), and the loop ends."],
  walkEmpty: ["链表是空的，begin() 就等于 end()：cursor 一开始就在头节点，循环体一次也不执行。",
              "The list is empty, so begin() equals end(): cursor starts at the head node and the loop body never runs."],
  besideList: ["已失效，原来的节点已不存在：", "Invalid, their node is gone:"],
  besideEnd: ["已失效的 end()：swap 之后，标准不保证它还是哪个链表的 end()：",
              "Invalid end(): after a swap the standard does not say which list's end() it is:"],
  besideBoth: ["已失效：有的原来的节点已不存在，有的是 swap 作废的 end()：",
               "Invalid: a node gone, or an end() the swap invalidated:"],
  unsetIterators: ["还没有赋值的迭代器：", "Iterators not yet given a value:"],
  linksView: ["显示指针", "Show links"],
  linkTarget: [(to) => (to === "end" ? "头节点" : `节点 ${to}`), (to) => (to === "end" ? "head" : `node ${to}`)],
  linkSaid: [(from, dir, to) =>
     `，${from === "end" ? "头节点" : from} 的 ${dir} 指针指向${to === "end" ? "头节点" : " " + to}`,
             (from, dir, to) =>
     `, ${from === "end" ? "the head node" : from}'s ${dir} points at ${to === "end" ? "the head node" : to}`],
  cost: [(links, made, destroyed, copied) =>
     `这条语句改动了 ${links} 个指针，新建 ${made} 个节点，销毁 ${destroyed} 个节点，复制 ${copied} 个值。`,
         (links, made, destroyed, copied) =>
     `${counted(links, "link")} changed, ${counted(made, "node")} made, ${counted(destroyed, "node")} ` +
     `destroyed, ${counted(copied, "value")} copied.`],
  pause: ["请按任意键继续. . .", "Press any key to continue . . ."],
  lessonInfo: [(numbers) => `现在显示的是本课的数：${numbers}。`, (numbers) => `Showing the lesson's own numbers: ${numbers}.`],
  yourInfo: [(numbers) => `现在显示的是你的数：${numbers}。`, (numbers) => `Showing your numbers: ${numbers}.`],
  loading: ["引擎正在加载……加载完就运行你的数。", "Getting the engine ready… your numbers run as soon as it is."],
  waitingNumbers: [(numbers) => `正在准备运行你的数：${numbers}……本页的引擎一准备好就显示。`,
                   (numbers) => `Getting your numbers ready: ${numbers}… they show as soon as the page's engine is ready.`],
  waitingProgram: ["正在准备运行你的程序……本页的引擎一准备好就显示。",
                   "Getting your program ready… it shows as soon as the page's engine is ready."],
  programInfo: [(numbers) => (numbers ? `现在显示的是你的程序，one 开始时存放 ${numbers}。`
                                      : "现在显示的是你的程序，one 和 two 开始时都是空的。"),
                (numbers) => (numbers ? `Showing your program, with one starting as ${numbers}.`
                                      : "Showing your program, with one and two starting empty.")],
  check: ["看结果", "Check"],
  skip: ["不猜，直接看", "Just show me"],
  why: ["为什么：", "Why: "],
  again: ["再猜一遍", "Predict again"],
  classView: ["课堂视图", "Class view"],
  qrShow: ["扫码打开", "QR code"],
  another: ["再来一题", "Another one like this"],
  handIn: ["答题记录（交给老师）", "Answer record to hand in"],
  copySummary: ["复制答题记录", "Copy the record"],
  saveSummary: ["保存为 list_demo-results.txt", "Save as list_demo-results.txt"],
  covered: ["链表先遮住了：看着它就知道会输出什么。答完再看。",
            "The lists are covered: they would show what is written. They come back once you answer."],
  listState: [(name, nodes) => `${name}：` + (nodes.length ? nodes.join("；") : "空"),
              (name, nodes) => `${name}: ` + (nodes.length ? nodes.join("; ") : "empty")],
  tallyHeading: ["这一轮猜得怎么样", "This run's score"],
  // The source pane, above the source.
  intro: ["逐句执行 src/main.cpp，看每条语句执行后控制台输出了什么、链表的节点有什么变化。" +
          "用 ← → 键或按钮前后翻看，Home 和 End 键跳到第一步和最后一步。",
          "Step through src/main.cpp one statement at a time: after each, see what the console " +
          "shows and what became of the list's nodes. Move with ← and → or the buttons; " +
          "Home and End go to the first and last step."],
  legend: ["蓝色节点是为 one 创建的，橙色节点是为 two 创建的。字母是节点的名字，" +
           "一个节点从创建到销毁始终用同一个字母。虚线框是这条语句刚刚销毁的节点。",
           "Blue nodes were made for one, orange ones for two. The letter is the node's name, " +
           "which it keeps until it is destroyed. A dashed box is a node this statement has just destroyed."],
  headSummary: ["end() 和头节点", "end() and the head node"],
  numbersLabel: ["你自己的数", "Your own numbers"],
  run: ["运行", "Run"],
  lessonRun: ["回到本课的数", "Back to the lesson's numbers"],
  numbersHelp: [(f) => `输入 1 到 ${f.maxNumbers} 个 int 整数，用逗号或空格分隔，例如 3, 3, 1, 3。` +
                "本课的每条语句会在这些数上用真正的 std::list 重新运行一遍。",
                (f) => `1 to ${counted(f.maxNumbers, "int")}, separated by commas or spaces, such as 3, 3, 1, 3. Every ` +
                "statement of the lesson runs again on them, on a real std::list."],
  builderSummary: ["自己写语句", "Write your own statements"],
  setQuestions: ["出题", "Set questions"],
  jumpLabel: ["跳到", "Go to"],
  jumpNumbers: ["换一组数", "Your numbers"],
  jumpBuilder: ["自己写语句", "Your statements"],
  jumpQuestions: ["出题", "Set questions"],
  record: {
    learnerLegend: ["交之前写上姓名和学号（只留在这个标签页里，不会发送到任何地方）",
                    "Before handing in, give your name and student number (kept in this tab only, never sent anywhere)"],
    nameLabel: ["姓名", "Name"],
    idLabel: ["学号", "Student number"],
    codeNote: ["记录末尾的校验码让老师能看出记录是否被改过或少了行；它防的是手工改动，防不住读过本页代码的人伪造。",
               "The check code at its end shows your teacher whether the record was edited or cut; it catches edits by hand, not a forger who reads this page's code."],
  },
};

// One language's words, 0 Chinese or 1 English, from the pairs.
export const inLanguage = (group, i) => Object.fromEntries(Object.entries(group).map(([key, word]) =>
  [key, Array.isArray(word) ? word[i] : inLanguage(word, i)]));
