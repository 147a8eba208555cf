/*
 * Keeps the process-wide number of the first page, initially 1.
 */
#include "PageNumbers.h"

namespace {

int& firstNumber()
{
    static int number = 1;
    return number;
}

} // namespace

int PageNumbers::first() { return firstNumber(); }

void PageNumbers::countFromZero() { firstNumber() = 0; }
