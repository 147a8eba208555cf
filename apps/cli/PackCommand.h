#pragma once
#include <string>
#include <vector>

// vellum pack: see its entry in HelpText.cpp.
class PackCommand {
public:
    // The exit status; throws CliFailure for a failure or a wrong command line.
    static int run(const std::vector<std::string>& words);
};
