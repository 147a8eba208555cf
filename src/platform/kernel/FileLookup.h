#pragma once
// Finding files whose names the platform compared without regard to case.
#include <cstdint>
#include <string>

namespace vellum::kernel {

// "dir/name" when it exists; else "dir/<entry>" for the first directory entry whose name
// equals `name` ignoring ASCII case; else "dir/name" (which does not exist).
//
// A folder listed in vain is not listed again for that name while it stays as it was
// (its FileIdentity: any entry made, removed or renamed changes its times), as the
// settings cache knows its files: where no settings file is, each of the hundred settings
// of a label's or stamp's creation listed the whole folder.
std::string findInDirectory(const std::string& dir, const std::string& name);
bool fileExists(const std::string& path);

// Folders listed so far (tests count them).
uint64_t folderListingsForTesting();

}  // namespace vellum::kernel
