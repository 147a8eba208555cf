/*
 * Keeps the stamp library in memory and carries its changes back into the file. Reading fills two
 * stores, the file as read (snapshot_) and the editable records, whose origin indexes the first;
 * writing compares the two, applies only the differences to the file's content of that moment, and
 * empties both. A write therefore relies on the read before it. LookupStamp stands apart: it reads
 * the file directly and sees no unsaved records.
 */
#include "stamps/StampLibrary.h"

#include "platform/kernel/LastError.h"
#include "platform/kernel/WriterLock.h"
#include "platform/ui/MessageBox.h"
#include "stamps/StampDialogs.h"
#include "platform/ui/Window.h"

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

bool StampLibrary::write(const std::string& path)
{
    bool full = false;
    const bool written = mergeIntoFile(path, full);
    release();
    // Shown once the lock is given up: a person reading it keeps no other writer waiting.
    if (full)
        ShowLibraryFull(nullptr);
    return written;
}

bool StampLibrary::mergeIntoFile(const std::string& path, bool& full) const
{
    // Held from reading the file's current content to replacing it, so that another
    // writer's stamps saved meanwhile are neither read stale nor overwritten.
    const kernel::WriterLock lock(path);
    if (!lock.held()) {
        kernel::setLastError(kernel::ErrorCode::File,
                             "cannot write " + path + ": another writer kept it locked for five seconds");
        return false;
    }
    // The file as it is now: another process may have changed it since it was read.
    StampLibraryContents current = readStampLibraryFile(path).value_or(StampLibraryContents{});
    std::vector<bool> taken(current.stamps.size(), false);
    const auto findOriginal = [&](const StampEntry& original) -> StampEntry* {
        for (size_t k = 0; k < current.stamps.size(); ++k)
            if (!taken[k] && sameStamp(current.stamps[k], original)) {
                // One entry answers one record, so deleting two identical stamps removes both
                // instead of matching the first twice.
                taken[k] = true;
                return &current.stamps[k];
            }
        return nullptr;
    };
    const auto add = [&](const StampEntry& entry) {
        // Counted anew on each call, because deletions handled earlier in the loop free places.
        // Unparsed lines count too: with 100 stamps and 20 extra lines an addition is refused even
        // after one deletion (119).
        size_t live = current.extraLines.size();
        for (const StampEntry& e : current.stamps)
            live += e.stampType != stampType::deleted ? 1 : 0;
        if (live >= maxStamps)
            full = true;
        else
            current.stamps.push_back(entry);
    };
    for (const Record& r : records_) {
        const bool deleted = r.entry.stampType == stampType::deleted;
        if (r.origin < 0) {
            // A stamp created and deleted before the write never reaches the file.
            if (!deleted)
                add(r.entry);
            continue;
        }
        const StampEntry& original = snapshot_.stamps[static_cast<size_t>(r.origin)];
        if (!deleted && sameStamp(original, r.entry))
            continue; // unchanged: the file keeps what it holds now
        StampEntry* inFile = findOriginal(original);
        // A deletion whose entry has changed or gone meanwhile finds no match and leaves the
        // file's version alone; a match is only marked, and formatStampLibrary leaves it out.
        if (deleted) {
            if (inFile)
                inFile->stampType = stampType::deleted;
        } else if (inFile) {
            *inFile = r.entry;
        } else {
            add(r.entry); // changed by the other process too: the edit is kept as a stamp of its own
        }
    }
    return writeStampLibraryFile(path, current);
}

void ReadStampLibrary(const std::string& path) { StampLibrary::instance().read(path); }

bool WriteStampLibrary(const std::string& path) { return StampLibrary::instance().write(path); }

void LookupStamp(StampEntry& entry, const std::string& path)
{
    bool found = false;
    if (std::optional<StampLibraryContents> file = readStampLibraryFile(path)) {
        for (const StampEntry& e : file->stamps) {
            // Compared byte for byte, so "Ok" does not find "OK"; the loop has no break, which
            // lets the last match win.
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
    // Also reached when the file could not be read; a text or name the caller supplied is kept.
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
