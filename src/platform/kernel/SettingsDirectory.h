#pragma once
// The settings directory stands where the platform had its system directory:
// $VELLUM_SYSTEM_DIR when set and not empty, else $XDG_CONFIG_HOME/vellum, else
// $HOME/.config/vellum (read at every call, so tests may point it elsewhere).
#include <cstdint>
#include <string>

namespace vellum::kernel {

std::string settingsDirectory();
// The file of that name in the settings directory.
std::string settingsFilePath(const char* name);

// The settings directory copied into a caller's buffer with the platform's rules: the
// length without terminator when it fits; otherwise nothing is copied (buffer[0] = 0 when
// size > 0) and the size needed, terminator included, is returned.
uint32_t copySettingsDirectory(char* buffer, uint32_t size);

// The process's current directory ("" when it cannot be read).
std::string currentDirectory();

}  // namespace vellum::kernel
