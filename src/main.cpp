// What std::list<int> does, shown on one fixed example: each step changes the list `one`, and the
// list is printed again under a heading that names the step.

#include "print_list.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <list>
#include <new>

namespace {

// The headings are for a Windows console on code page 936, so they are stored as GBK bytes,
// spelled as escapes so that no compiler's source or execution character set can change them.
// Each begins and ends with a line feed. The text beside each one is the heading as UTF-8.
const char reverse_heading[] =  // "倒转所有元素": reverse all elements
    "\n\xB5\xB9\xD7\xAA\xCB\xF9\xD3\xD0\xD4\xAA\xCB\xD8\n";
const char sort_heading[] =  // "按升序排列所有元素": sort all elements in ascending order
    "\n\xB0\xB4\xC9\xFD\xD0\xF2\xC5\xC5\xC1\xD0\xCB\xF9\xD3\xD0\xD4\xAA\xCB\xD8\n";
const char splice_heading[] =  // "将list two的所有元素添加到one的后面": append two to one
    "\n\xBD\xAB"
    "list two\xB5\xC4\xCB\xF9\xD3\xD0\xD4\xAA\xCB\xD8\xCC\xED\xBC\xD3\xB5\xBD"
    "one\xB5\xC4\xBA\xF3\xC3\xE6\n";
const char unique_heading[] =  // "删除重复元素": delete repeated elements
    "\n\xC9\xBE\xB3\xFD\xD6\xD8\xB8\xB4\xD4\xAA\xCB\xD8\n";
// The "0" is a literal of its own: "\xAA0" would be read as the single escape \xAA0.
const char remove_heading[] =  // "删除为0的元素": delete the elements that are 0
    "\n\xC9\xBE\xB3\xFD\xCE\xAA"
    "0"
    "\xB5\xC4\xD4\xAA\xCB\xD8\n";
const char clear_heading[] =  // "清空所有元素": empty out all elements
    "\n\xC7\xE5\xBF\xD5\xCB\xF9\xD3\xD0\xD4\xAA\xCB\xD8\n";

// Flushes the listing and tells whether all of it was written. A write that failed (a full disk,
// a closed standard output) leaves the stream failed, and errno says why.
int finish_listing()
{
    std::cout.flush();
    if (!std::cout.fail()) {
        return EXIT_SUCCESS;
    }
    if (errno != 0) {
        std::perror("list_demo: write error");  // adds ": " and what errno means
    }
    else {
        std::cerr << "list_demo: write error" << std::endl;
    }
    return EXIT_FAILURE;
}

}  // namespace

// The example is fixed: command-line arguments are ignored. The whole body is one try block, so
// that running out of memory in any step ends the run in the catch at the bottom.
int main(int /*argc*/, char* /*argv*/[])
try {
    std::list<int> one;
    int num[] = {0, 1, 2, 3, 4, 5};
    // The range is two pointers: to the first element of num and one past its last.
    one.insert(one.begin(), num, num + 6);

    // print_list sets its own copy of the cursor before reading it, so any cursor that may be
    // copied will do. Before C++11 a default-constructed one may not even be copied, so p starts
    // at end(), which none of the steps below invalidates.
    std::list<int>::iterator p = one.end();
    print_list(one, p);

    std::cout << reverse_heading;
    one.reverse();
    print_list(one, p);

    // list has its own sort: std::sort needs random-access iterators, which list lacks.
    one.sort();
    std::cout << sort_heading;

    // The other way to print: copy the elements into an iterator that writes to the stream.
    std::ostream_iterator<int> pp(std::cout, element_separator);
    std::copy(one.begin(), one.end(), pp);
    std::cout << std::endl;

    std::list<int> two(2);  // two value-initialized elements: 0 0
    std::cout << splice_heading;
    // splice relinks the nodes of two at the end of one: nothing is copied, and two is left empty.
    one.splice(one.end(), two);
    std::copy(one.begin(), one.end(), pp);
    std::cout << std::endl;

    std::cout << unique_heading;
    // unique drops only adjacent equal elements, keeping the first of each run: with the lesson's
    // numbers, 0 1 2 3 4 5 0 0 becomes 0 1 2 3 4 5 0, and the leading 0 stays.
    one.unique();
    print_list(one, p);
    std::cout << std::endl;

    std::cout << remove_heading;
    one.remove(0);
    print_list(one, p);
    std::cout << std::endl;

    std::cout << clear_heading;
    one.clear();
    print_list(one, p);

    // Flushed before the pause, so that the whole listing comes before what "pause" writes.
    const int status = finish_listing();
    // Keeps a console window open on Windows. The result is ignored: with no interpreter or no
    // such command (POSIX shells have none) the listing is still complete.
    std::system("pause");
    return status;
}
catch (const std::bad_alloc&) {
    // A list could not get memory for a node; its lists are already destroyed. Keep what was
    // printed and say why the rest is missing, as a literal: a built string would need memory.
    // errno now tells why memory ran out, not why an earlier write failed, so it is cleared: a
    // write error is then reported without a reason, unless this last flush gives its own.
    errno = 0;
    finish_listing();
    std::cerr << "list_demo: out of memory" << std::endl;
    std::system("pause");
    return EXIT_FAILURE;
}
