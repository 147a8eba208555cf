#pragma once
// Finding files whose names the platform compared without regard to case.
#include <string>

namespace vellum::kernel {

// "dir/name" when it exists; else "dir/<entry>" for the first directory entry whose name
// equals `name` ignoring ASCII case; else "dir/name" (which does not exist).
std::string findInDirectory(const std::string& dir, const std::string& name);
bool fileExists(const std::string& path);

}  // namespace vellum::kernel
