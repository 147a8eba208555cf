#pragma once
// Where a command's result goes: a file (replaced whole, ReplacedFile) or standard output
// when no name or "-" is given.
#include <optional>
#include <string>
#include <string_view>

class OutputFile {
public:
    // Throws CliFailure naming the file when it cannot be written.
    static void write(const std::optional<std::string>& path, std::string_view bytes);
};
