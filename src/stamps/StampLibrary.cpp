#include "stamps/StampLibrary.h"

#include "platform/kernel/FileReplace.h"
#include "platform/kernel/Folders.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/WriterLock.h"
#include "platform/ui/MessageBox.h"
#include "stamps/LookedUpLibrary.h"
#include "stamps/StampDialogs.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <new>

namespace vellum {

StampLibrary& StampLibrary::instance()
{
    static StampLibrary library;
    return library;
}

void StampLibrary::read(const std::string& path)
{
    // Emptied first, so a file that cannot be read leaves no records of an earlier one.
    release();
    if (std::optional<StampLibraryContents> file = readStampLibraryFile(path))
        snapshot_ = std::move(*file);
    records_.reserve(snapshot_.stamps.size());
    for (size_t i = 0; i < snapshot_.stamps.size(); ++i)
        records_.push_back(Record{snapshot_.stamps[i], static_cast<int32_t>(i)});
}

void StampLibrary::release()
{
    records_.clear();
    snapshot_ = StampLibraryContents{};
}

size_t StampLibrary::liveCount() const
{
    size_t n = 0;
    for (const Record& r : records_)
        n += r.entry.stampType != stampType::deleted ? 1 : 0;
    return n;
}

StampLibrary::Record* StampLibrary::record(int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= records_.size())
        return nullptr;
    // Points into the vector: an append may move the records, so the pointer must not be kept
    // across one.
    return &records_[static_cast<size_t>(index)];
}

StampLibrary::Record* StampLibrary::append(const StampEntry& entry)
{
    // Deleted records stay in the list but take no place: of 100 records with one deleted, 99
    // count, and the new one becomes the 101st element.
    if (liveCount() >= maxStamps)
        return nullptr;
    records_.push_back(Record{entry, -1});
    return &records_.back();
}

bool StampLibrary::write(const std::string& path, const AllowLoss& allowLoss)
{
    Merge merge;
    try {
        merge = mergeIntoFile(path, false);
        if (merge.outcome == Merge::Outcome::WouldLoseStamps && allowLoss && allowLoss(merge.lost))
            merge = mergeIntoFile(path, true);
    } catch (const std::bad_alloc&) {
        // The file is replaced whole or not at all: out of memory, it is as it was.
        release();
        kernel::setLastError(kernel::ErrorCode::NoMemory, "cannot write the stamp library " + path + ": out of memory");
        return false;
    }
    release();
    // Shown once the lock is given up: a person reading it keeps no other writer waiting.
    if (merge.full)
        ShowLibraryFull(nullptr);
    if (merge.outcome == Merge::Outcome::WouldLoseStamps)
        kernel::setLastError(kernel::ErrorCode::File, "the stamp library " + path + " was left as it was: writing it "
                                                          "would have lost " + std::to_string(merge.lost) + " stamps");
    return merge.outcome == Merge::Outcome::Written;
}

size_t StampLibrary::deletionsOfRead() const
{
    size_t deleted = 0;
    for (const Record& r : records_)
        deleted += r.origin >= 0 && r.entry.stampType == stampType::deleted ? 1 : 0;
    return deleted;
}

StampLibrary::Merge StampLibrary::mergeIntoFile(const std::string& path, bool loseStamps) const
{
    Merge merge;
    if (path.empty()) {
        kernel::setLastError(kernel::ErrorCode::Argument, "no stamp library was named");
        return merge;
    }
    // A new account has no settings folder yet: the library's folder is made first.
    const std::string target = kernel::resolveLinks(path);
    if (target.empty() || !kernel::makeMissingFolders(kernel::folderOf(target))) {
        if (target.empty())
            kernel::setLastError(kernel::ErrorCode::File, "cannot write " + path + ": its symbolic links do not end");
        return merge;
    }
    // Held from reading the file's current content to replacing it, so that another
    // writer's stamps saved meanwhile are neither read stale nor overwritten.
    const kernel::WriterLock lock(path);
    if (!lock.held()) {
        kernel::setLastError(kernel::ErrorCode::File,
                             "cannot write " + path + ": another writer kept it locked for five seconds");
        return merge;
    }
    // The file as it is now: another process may have changed it since it was read. A
    // library that is there but cannot be read is never replaced by the stamps in memory.
    StampLibraryRead now = readStampLibrary(path);
    if (!now.file.read() && now.file.status != kernel::RegularFileRead::Status::Missing)
        return merge;
    StampLibraryContents& current = now.contents;
    const size_t before = current.stamps.size() + current.extraLines.size();
    size_t deletedByPerson = 0;
    std::vector<bool> taken(current.stamps.size(), false);
    const auto findOriginal = [&](const StampEntry& original) -> StampEntry* {
        for (size_t k = 0; k < current.stamps.size(); ++k)
            if (!taken[k] && sameStamp(current.stamps[k], original)) {
                taken[k] = true;
                return &current.stamps[k];
            }
        return nullptr;
    };
    const auto live = [&] {
        size_t count = current.extraLines.size();
        for (const StampEntry& e : current.stamps)
            count += e.stampType != stampType::deleted ? 1 : 0;
        return count;
    };
    const auto add = [&](const StampEntry& entry) {
        if (live() >= maxStamps)
            merge.full = true;
        else
            current.stamps.push_back(entry);
    };
    for (const Record& r : records_) {
        const bool deleted = r.entry.stampType == stampType::deleted;
        if (r.origin < 0) {
            if (!deleted)
                add(r.entry);
            continue;
        }
        const StampEntry& original = snapshot_.stamps[static_cast<size_t>(r.origin)];
        if (!deleted && sameStamp(original, r.entry))
            continue; // unchanged: the file keeps what it holds now
        StampEntry* inFile = findOriginal(original);
        if (deleted) {
            if (inFile) {
                inFile->stampType = stampType::deleted;
                ++deletedByPerson;
            }
        } else if (inFile) {
            *inFile = r.entry;
        } else {
            add(r.entry); // changed by the other process too: the edit is kept as a stamp of its own
        }
    }
    // No stamp goes that the person did not delete, unless they say so: neither one of
    // the file as it is now nor one of the library as the dialog read it (a file that
    // another writer left with fewer stamps meanwhile).
    const size_t kept = live();
    const size_t read = snapshot_.stamps.size() + snapshot_.extraLines.size();
    const size_t shouldKeep = std::max(before - deletedByPerson, read - std::min(read, deletionsOfRead()));
    if (kept < shouldKeep && !loseStamps) {
        merge.outcome = Merge::Outcome::WouldLoseStamps;
        merge.lost = shouldKeep - kept;
        return merge;
    }
    if (writeStampLibraryFile(path, current))
        merge.outcome = Merge::Outcome::Written;
    return merge;
}

void ReadStampLibrary(const std::string& path) { StampLibrary::instance().read(path); }

bool WriteStampLibrary(const std::string& path, const StampLibrary::AllowLoss& allowLoss)
{
    return StampLibrary::instance().write(path, allowLoss);
}

void LookupStamp(StampEntry& entry, const std::string& path)
{
    bool found = false;
    if (const std::shared_ptr<const StampLibraryContents> file = LookedUpLibrary::read(path)) {
        for (const StampEntry& e : file->stamps) {
            if (e.stampName.view() != entry.stampName.view())
                continue;
            found = true;
            entry.stampType = e.stampType;
            entry.stampText = e.stampText;
            if (e.isText()) {
                entry.font = e.font;
                entry.textColor = e.textColor;
            }
        }
    }
    if (found)
        return;
    entry.font = defaultStampFont();
    if (entry.stampText.empty())
        entry.stampText.assign("DEFAULT");
    if (entry.stampName.empty())
        entry.stampName.assign("DEFAULT");
    entry.textColor = 0;
    entry.stampType = stampType::text;
}

void ShowLibraryFull(ui::Dialog* owner)
{
    const char* text = stampMessages::libraryFull;
    if (owner)
        ui::messageBox(*owner, text, stampMessages::caption, ui::MB_OK | ui::MB_ICONWARNING);
    else
        ui::messageBox(static_cast<ui::Window*>(nullptr), text, stampMessages::caption, ui::MB_OK | ui::MB_ICONWARNING);
}

} // namespace vellum
