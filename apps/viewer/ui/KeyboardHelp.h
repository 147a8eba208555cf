#pragma once
// The viewer's keys, as the Help menu's Keys window lists them.
#include <string>
#include <utility>
#include <vector>

class KeyboardHelp {
public:
    // Pairs of keys and what they do, in the order people look for them.
    static std::vector<std::pair<std::string, std::string>> keys();
};
