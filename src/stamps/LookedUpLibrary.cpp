/*
 * Serves repeated lookups of a stamp library from one kept parse. Under the mutex, the path and
 * the file's identity are compared with those kept, and the file is parsed again when either
 * differs. Callers share the contents through a shared_ptr, so replacing the kept ones leaves
 * theirs intact.
 */
#include "stamps/LookedUpLibrary.h"

#include <optional>

namespace vellum {

LookedUpLibrary& LookedUpLibrary::instance()
{
    static LookedUpLibrary library;
    return library;
}

std::shared_ptr<const StampLibraryContents> LookedUpLibrary::read(const std::string& path)
{
    LookedUpLibrary& self = instance();
    const std::lock_guard<std::mutex> lock(self.mutex_);
    // Taken before the read and compared again after it, so contents parsed while the file changed
    // are returned but not kept.
    const std::optional<kernel::FileIdentity> identity = kernel::FileIdentity::ofRegular(path);
    if (identity && self.contents_ && self.path_ == path && self.identity_ == *identity)
        return self.contents_;
    ++self.reads_;
    StampLibraryRead read = readStampLibrary(path);
    if (!read.file.read())
        return nullptr;
    auto contents = std::make_shared<const StampLibraryContents>(std::move(read.contents));
    // Kept only under the identity of what was read, and not while a rewrite could keep
    // the file's times.
    if (identity && kernel::FileIdentity::ofRegular(path) == identity && !identity->recent()) {
        self.path_ = path;
        self.identity_ = *identity;
        self.contents_ = contents;
    }
    return contents;
}

uint64_t LookedUpLibrary::readsForTesting()
{
    LookedUpLibrary& self = instance();
    const std::lock_guard<std::mutex> lock(self.mutex_);
    return self.reads_;
}

} // namespace vellum
