#pragma once
// The stamp library the tool takes stamps from: the one named by --stamps, else the
// person's own, where the viewer keeps it (beside the settings file), so that a stamp made
// in the viewer is known to the tool by its name; while the person has none, the built-in set.
#include <optional>
#include <string>

class StampLibraryPath {
public:
    static std::string of(const std::optional<std::string>& given);
};
