#pragma once
// Reading the files the tool is given (containers, exports): only regular files, opened
// without blocking, so that the name of a FIFO cannot hang the tool, and refused past a
// size bound before anything is read, so that a device or a huge file cannot fill the
// memory. A file that grows while it is read is bounded all the same.
#include <cstddef>
#include <optional>
#include <string>

class RegularFile {
public:
    // The file's bytes; throws CliFailure naming the file (missing, not a regular file,
    // larger than `limit`, unreadable).
    static std::string read(const std::string& path, size_t limit);
    // As read, but nullopt when there is no file of that name.
    static std::optional<std::string> readIfPresent(const std::string& path, size_t limit);
    // Throws CliFailure unless `path` names a regular file (for files that other readers
    // open by name, such as pictures).
    static void require(const std::string& path);
    // Standard input, whatever it is (a pipe too), up to `limit` bytes.
    static std::string readStandardInput(size_t limit);

    // The largest container file: the library's bound on a container.
    static constexpr size_t containerLimit = size_t{256} << 20;
};
