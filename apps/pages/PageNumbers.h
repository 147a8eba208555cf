#pragma once
// Page numbers as people read them: from 1, as the viewer shows pages and as PDF readers,
// qpdf and pdftoppm count them. The command-line tool's --zero-based numbers them from 0
// instead, as a container's directory does; the readers word their reasons in whichever
// numbering the program chose.
#include <string>

class PageNumbers {
public:
    // The number people see for the page at `index` (0 for the first page).
    static int shown(int index) { return index + first(); }
    static long long shown(long long index) { return index + first(); }
    // "page N" in the chosen numbering.
    static std::string name(long long index) { return "page " + std::to_string(shown(index)); }
    // 1, or 0 once countFromZero() was called.
    static int first();
    static void countFromZero();
};
