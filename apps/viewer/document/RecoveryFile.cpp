#include "document/RecoveryFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

bool RecoveryFile::exists() const {
    struct stat info {};
    return ::stat(path_.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> RecoveryFile::read() const {
    if (!exists()) return std::nullopt;
    std::ifstream in(path_, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Written with the library's in-memory line ends; a copy that passed through a text
    // editor has CR LF, which the library's readers drop as they do in container files.
    std::string container;
    container.reserve(bytes.size());
    for (char c : bytes)
        if (c != '\r') container.push_back(c);
    return container;
}

bool RecoveryFile::write(const std::string& container, std::string& error) const {
    const std::string temporary = path_ + ".new";
    {
        std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(temporary.c_str(), "wb"), std::fclose);
        if (!file) {
            error = std::strerror(errno);
            return false;
        }
        if (std::fwrite(container.data(), 1, container.size(), file.get()) != container.size() ||
            std::fflush(file.get()) != 0) {
            error = std::strerror(errno);
            ::unlink(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path_.c_str()) != 0) {
        error = std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

void RecoveryFile::remove() const { ::unlink(path_.c_str()); }
