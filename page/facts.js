// What the build wrote into the page: the lesson's source, print_list's, the step data of a real
// run of the lesson, and what the C++ that runs a learner's statements says of them.

const block = (id) => document.getElementById(id).textContent;

// The text blocks begin with the line feed that ends their opening tag.
export const lessonSource = block("lesson-source").replace(/^\n/, "");
export const lessonPrinting = block("lesson-printing").replace(/^\n/, "");
export const lessonData = JSON.parse(block("lesson-steps"));
// The operations ({ name, label, takes, include }), the lists, the positions atBegin and atEnd,
// the limits maxNumbers, maxStatements and maxNodes, the letters that name each list's nodes, and
// the definition of at(list, k).
export const facts = JSON.parse(block("facts"));

export const LISTS = facts.lists;
export const operationName = (operation) => facts.operations[operation].name;
export const takes = (operation) => facts.operations[operation].takes;
