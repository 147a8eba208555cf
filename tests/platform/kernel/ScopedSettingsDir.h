#pragma once
// A fresh temporary settings directory for one test; VELLUM_SYSTEM_DIR points at it while
// the object lives, and both are removed afterwards.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

class ScopedSettingsDir {
public:
    ScopedSettingsDir() {
        char pattern[] = "/tmp/vellum-settings-XXXXXX";
        dir_ = ::mkdtemp(pattern) ? pattern : "";
        if (const char* old = std::getenv("VELLUM_SYSTEM_DIR")) old_ = old;
        ::setenv("VELLUM_SYSTEM_DIR", dir_.c_str(), 1);
    }
    ~ScopedSettingsDir() {
        if (old_) ::setenv("VELLUM_SYSTEM_DIR", old_->c_str(), 1); else ::unsetenv("VELLUM_SYSTEM_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    const std::string& path() const { return dir_; }
    std::string write(const std::string& name, const std::string& bytes) const {
        const std::string file = dir_ + "/" + name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

private:
    std::string dir_;
    std::optional<std::string> old_;
};
