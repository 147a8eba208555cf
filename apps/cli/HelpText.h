#pragma once
// The tool's help: one entry per command, shown by "vellum COMMAND --help" and gathered
// into the manual page ("vellum --man" writes it in roff).
#include <string>
#include <string_view>

struct CommandHelp {
    const char* name;
    const char* synopsis;    // lines, each a way to call the command
    const char* summary;     // one line
    const char* description; // paragraphs separated by blank lines; "  -x  text" lines list options
};

class HelpText {
public:
    static const CommandHelp* find(std::string_view command);
    // The help of one command, or the overview (null).
    static std::string of(const CommandHelp* command);
    static std::string manualPage();
};
