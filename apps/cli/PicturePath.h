#pragma once
// Where the picture of an image record is: records keep the path the person chose. A
// relative one is taken from the container's folder (not the folder the tool runs in), and
// a path that names nothing is looked for by its file name beside the container, as after
// a folder was sent on with its pictures.
#include <optional>
#include <string>

class PicturePath {
public:
    // The regular file that `stored` names for the container at `containerPath`; nullopt
    // when there is none.
    static std::optional<std::string> resolve(const std::string& stored, const std::string& containerPath);

    // The folder that relative picture paths of this container are taken from.
    static std::string folderOf(const std::string& containerPath);
};
