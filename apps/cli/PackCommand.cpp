/*
 * Copies the pictures a container refers to into the container's own folder and rewrites the
 * stored paths to bare file names. A first pass over the records only collects: where each picture
 * is, what its copy will be called, and which are missing. The copies are made next and the
 * container is replaced last, so a copy that fails leaves the container with its old paths.
 */
#include "PackCommand.h"

#include "Arguments.h"
#include "CliFailure.h"
#include "ContainerChange.h"
#include "PicturePath.h"
#include "PictureRecords.h"
#include "RegularFile.h"
#include "ReplacedFile.h"

#include <cstdio>
#include <map>
#include <set>
#include <sys/stat.h>

namespace {

// Far beyond any picture the library decodes.
constexpr size_t largestPicture = size_t{1} << 30;

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// Follows symbolic links, so different spellings of a path to one file give equal identities.
// Nothing is returned when the file cannot be examined.
std::optional<FileIdentity> identityOf(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

} // namespace

int PackCommand::run(const std::vector<std::string>& words)
{
    const Arguments args("pack", words, {}, {});
    args.expectPositional(1, 1);
    const std::string& file = args.positional()[0];
    const ContainerChange change(file);
    if (!change.container())
        throw CliFailure::about(file, "No such file or directory");
    const std::string folder = PicturePath::folderOf(file);

    // Where each stored path's picture is and the name of its copy beside the container;
    // two pictures that would take one name are refused before anything is copied.
    std::map<std::string, std::string> copies; // stored path -> found file
    std::map<std::string, std::string> byName; // copy's name -> found file
    std::set<std::string> missing;
    // This pass is run for its visits alone: the callback gives no new path for any picture, and
    // the resulting text is dropped.
    PictureRecords::changed(*change.container(), [&](const std::string& stored) -> std::optional<std::string> {
        const std::optional<std::string> found = PicturePath::resolve(stored, file);
        if (!found) {
            missing.insert(stored);
            return std::nullopt;
        }
        const std::string name = ReplacedFile::nameOf(*found);
        // An existing entry is left as it was, so the first picture found under a name stands for
        // it. A second one passes if it is the same file or holds the same bytes.
        const auto [taken, added] = byName.emplace(name, *found);
        if (!added && identityOf(taken->second) != identityOf(*found)
            && RegularFile::read(taken->second, largestPicture) != RegularFile::read(*found, largestPicture))
            throw CliFailure::about(file, "the pictures " + taken->second + " and " + *found + " would both be "
                                              + name + " beside the container; nothing was changed");
        copies[stored] = *found;
        return std::nullopt;
    });
    for (const auto& [name, found] : byName) {
        const std::string beside = folder + "/" + name;
        // A picture already in place needs no copy. The first test matters because two absent
        // identities compare equal.
        if (identityOf(beside) && identityOf(beside) == identityOf(found))
            continue;
        ReplacedFile copy(beside);
        copy.write(RegularFile::read(found, largestPicture));
        copy.commit();
        std::printf("%s: copied %s\n", beside.c_str(), found.c_str());
    }
    const std::string packed = PictureRecords::changed(*change.container(), [&](const std::string& stored) {
        const auto found = copies.find(stored);
        return found == copies.end() ? std::nullopt : std::optional<std::string>(ReplacedFile::nameOf(found->second));
    });
    // A container whose paths are already bare names is not written again.
    if (packed != *change.container())
        change.replace(packed);
    for (const std::string& stored : missing)
        std::fprintf(stderr, "vellum: %s: the picture \"%s\" is not found; its records keep the path\n", file.c_str(),
                     stored.c_str());
    // Missing pictures make the status a failure, although the others were copied and their paths
    // rewritten.
    return missing.empty() ? 0 : CliFailure::failed;
}
