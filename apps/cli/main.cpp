// vellum: the command line over the annotation library.
#include "AddCommand.h"
#include "Arguments.h"
#include "BurnCommand.h"
#include "CheckCommand.h"
#include "CliFailure.h"
#include "ExportCommand.h"
#include "HelpText.h"
#include "ImportCommand.h"
#include "ListCommand.h"
#include "NearestWord.h"
#include "PackCommand.h"
#include "PageNumbers.h"
#include "PagesCommand.h"
#include "PdfPageRender.h"
#include "RecordsCommand.h"
#include "ReportedRun.h"

#include <vellum/host.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <string_view>
#include <string>
#include <vector>

namespace {

using Runner = int (*)(const std::vector<std::string>&);

// One row of the command table: the word typed, and the function that gets the words after it and
// gives the exit status.
struct Command {
    const char* name;
    Runner run;
};

// A row here is enough to make a command run and to offer its name for a mistyped one, as dispatch
// and commandNames both walk this table. "list" and "info" share a runner, which is not told which
// word was typed.
constexpr Command commands[] = {
    {"list", ListCommand::run},       {"info", ListCommand::run},     {"records", RecordsCommand::run},
    {"check", CheckCommand::run},     {"pages", PagesCommand::run},   {"add", AddCommand::run},
    {"export", ExportCommand::run},   {"import", ImportCommand::run}, {"burn", BurnCommand::run},     {"pack", PackCommand::run},
};

// "help" is put in by hand because dispatch handles it outside the table. The views point at
// string literals, so they outlive the call.
std::vector<std::string_view> commandNames()
{
    std::vector<std::string_view> names{"help"};
    for (const Command& command : commands)
        names.push_back(command.name);
    return names;
}

CliFailure noCommand(const std::string& name)
{
    return CliFailure(CliFailure::wrongCommandLine,
                      "no command \"" + name + "\"" + NearestWord::hint(name, commandNames()) + " (see: vellum --help)");
}

// The search ends at "--", so "-- --help" gives false and "x.png --help" gives true.
bool asksForHelp(const std::vector<std::string>& words)
{
    for (const std::string& word : words) {
        if (word == "--")
            return false;
        if (word == "--help" || word == "-h")
            return true;
    }
    return false;
}

int help(const std::vector<std::string>& words)
{
    if (words.empty()) {
        std::fputs(HelpText::of(nullptr).c_str(), stdout);
        return 0;
    }
    // "vellum help --help" is the help of help.
    const std::string& name = words[0] == "--help" || words[0] == "-h" ? std::string("help") : words[0];
    const CommandHelp* entry = HelpText::find(name);
    if (!entry)
        throw noCommand(name);
    // The name has been looked up by now, so an unknown command is reported before a stray word.
    // Help flags are let through: "help burn -h" prints the help of burn.
    for (size_t i = 1; i < words.size(); ++i)
        if (words[i] != "--help" && words[i] != "-h")
            throw CliFailure::usage("help", "unexpected argument " + words[i]);
    std::fputs(HelpText::of(entry).c_str(), stdout);
    return 0;
}

// --zero-based, before the command or among its options (not after "--"), numbers pages
// from 0 for the whole run; the command does not see it.
std::vector<std::string> withoutNumbering(std::vector<std::string> words)
{
    // The header has no step because erase already gives the word after the removed one; stepping
    // again would skip it.
    for (auto word = words.begin(); word != words.end() && *word != "--";) {
        if (*word == Arguments::kZeroBased) {
            PageNumbers::countFromZero();
            word = words.erase(word);
        } else {
            ++word;
        }
    }
    return words;
}

int dispatch(int argc, char** argv)
{
    const std::vector<std::string> given = withoutNumbering({argv + 1, argv + argc});
    // Numbering is stripped first, so "vellum --zero-based" alone lands here too. A missing
    // command is an error: the help goes to stderr with a failing status, where "--help" prints it
    // to stdout and gives 0.
    if (given.empty()) {
        std::fputs(HelpText::of(nullptr).c_str(), stderr);
        return CliFailure::wrongCommandLine;
    }
    const std::string name = given[0];
    const std::vector<std::string> words(given.begin() + 1, given.end());
    if (name == "--help" || name == "-h")
        return help({});
    if (name == "--man") {
        std::fputs(HelpText::manualPage().c_str(), stdout);
        return 0;
    }
    if (name == "help")
        return help(words);
    for (const Command& command : commands) {
        if (name != command.name)
            continue;
        // Tested before the runner is called, so "burn x.tif --help" prints help and burns
        // nothing.
        if (asksForHelp(words))
            return help({name});
        return command.run(words);
    }
    throw noCommand(name);
}

} // namespace

int main(int argc, char** argv)
{
    // A PDF page is drawn by this program started again (PdfPageRender).
    if (argc > 1 && std::strcmp(argv[1], PdfPageRender::kChildArgument) == 0)
        return PdfPageRender::drawingMain(argc, argv);
    std::error_code unknown;
    // With an error_code, read_symlink does not throw: a failed read gives an empty path. The
    // program is set before dispatch so that it is in place when a command runs.
    PdfPageRender::setProgram(std::filesystem::read_symlink("/proc/self/exe", unknown).string());
    return reportedRun([&] { return dispatch(argc, argv); });
}
