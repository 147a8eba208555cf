#pragma once
// The words of one command's command line: positional words and options. Options are
// declared by the command (those that take a value and those that do not); anything else
// that starts with "-" and is not a number is a wrong command line.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

class Arguments {
public:
    // The run's numbering of pages from 0 (PageNumbers); main takes it off every command line.
    static constexpr const char* kZeroBased = "--zero-based";

    Arguments(std::string command, const std::vector<std::string>& words,
              std::initializer_list<const char*> valueOptions, std::initializer_list<const char*> flags);

    const std::string& command() const { return command_; }
    const std::vector<std::string>& positional() const { return positional_; }
    bool helpRequested() const { return help_; }
    bool has(const std::string& option) const { return values_.count(option) != 0 || flags_.count(option) != 0; }
    std::optional<std::string> value(const std::string& option) const;
    // The value of an option that must be given.
    std::string required(const std::string& option) const;

    // Exactly `count` positional words (between min and max), else a wrong command line.
    void expectPositional(size_t min, size_t max) const;

    // A decimal number in [min, max]; `what` names it in the message.
    int64_t number(const std::string& text, const std::string& what, int64_t min, int64_t max) const;
    // A colour: "#RRGGBB", "0x" and the library's 0x00BBGGRR value in hexadecimal, or a
    // decimal 0x00BBGGRR value.
    uint32_t color(const std::string& text, const std::string& what) const;
    // A page as people number it (PageNumbers: from 1, or from 0 with --zero-based), at
    // most the page at index `last`; the page's index from 0. Page 0 when pages count
    // from 1 is a wrong command line that names --zero-based, so that a command line
    // written for the numbering from 0 fails instead of reaching another page.
    int64_t pageIndex(const std::string& text, const std::string& what, int64_t last) const;
    // A container page (the first 100 pages); its index from 0.
    uint32_t page(const std::string& text) const;

    [[noreturn]] void wrong(const std::string& reason) const;

private:
    std::string command_;
    std::vector<std::string> positional_;
    std::map<std::string, std::string> values_;
    std::map<std::string, bool> flags_;
    bool help_ = false;
};
