#pragma once
// Folders that a file the library writes needs: the settings directory and whatever
// folder a host named for the stamp library may not exist yet on a new account.
#include <string>

namespace vellum::kernel {

// The folder part of a path ("." for a bare name, "/" for a file in the root).
std::string folderOf(const std::string& path);

// Makes the folder and every missing folder above it, each readable by its owner only
// (0700, as configuration folders are made); true when the folder exists afterwards.
// The last error says why not.
bool makeMissingFolders(const std::string& folder);

} // namespace vellum::kernel
