#pragma once
// The viewer's keys, listed once for the Help menu's window and for --help.
#include <string>
#include <utility>
#include <vector>

class KeyboardHelp {
public:
    // Pairs of keys and what they do, in the order people look for them.
    static std::vector<std::pair<std::string, std::string>> keys();
    // The list as text, one key a line, the keys in a column of their own.
    static std::string text();
};
