#pragma once
// What ends a command early: a message for standard error and the exit status (1 for a
// failure, 2 for a wrong command line).
#include <stdexcept>
#include <string>

class CliFailure : public std::runtime_error {
public:
    static constexpr int failed = 1;
    static constexpr int wrongCommandLine = 2;

    CliFailure(int exitStatus, const std::string& message) : std::runtime_error(message), exitStatus_(exitStatus) {}
    int exitStatus() const { return exitStatus_; }

    // "<file>: <reason>", exit status 1.
    static CliFailure about(const std::string& file, const std::string& reason)
    {
        return CliFailure(failed, file + ": " + reason);
    }
    // A wrong command line for `command`, exit status 2.
    static CliFailure usage(const std::string& command, const std::string& reason)
    {
        return CliFailure(wrongCommandLine, reason + " (see: vellum " + command + " --help)");
    }

private:
    int exitStatus_;
};
