#pragma once
#include <string>
#include <vector>

// vellum records: see its entry in HelpText.cpp.
class RecordsCommand {
public:
    // The exit status; throws CliFailure for a failure or a wrong command line.
    static int run(const std::vector<std::string>& words);
};
