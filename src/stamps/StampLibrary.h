#pragma once

#include "stamps/StampEntry.h"
#include "stamps/StampLibraryFile.h"

#include <functional>
#include <string>
#include <vector>

namespace vellum {

namespace ui {
class Dialog;
}

// The stamp library in memory and the stamp dialogs' state, module-wide (shared by all
// layers; at most one stamp dialog at a time).
//
// The dialogs change only the records in memory; the file is written when a stamp is
// chosen. Each record remembers which entry of the file it was read from, so that the
// changes are made to the file's content as it is then: stamps another process added or
// changed meanwhile stay, and an edit or a deletion applies to the entry it was made on.
class StampLibrary {
public:
    static constexpr size_t maxStamps = StampLibraryContents::maxStamps;

    static StampLibrary& instance();

    struct Record {
        StampEntry entry;
        int32_t origin = -1; // index of the entry in the file as read, -1 for a new record
    };

    // ReadStampLibrary: the records of the file (none for a missing or unreadable one).
    void read(const std::string& path);
    // WriteStampLibrary: the changes made to the file's current content, under the file's
    // kernel::WriterLock from reading to replacing; the records are released whether or
    // not the file could be written. The library's folder is made when it is missing. A
    // library that is there but cannot be read is left as it is, and so is one that the
    // merge would leave with fewer stamps than the person kept (asked through allowLoss
    // with the number of stamps that would go; none to ask: left). False, with the reason
    // in the last error, when the file was not written.
    using AllowLoss = std::function<bool(size_t lost)>;
    bool write(const std::string& path, const AllowLoss& allowLoss = {});
    // Releases every record.
    void release();

    int32_t stampCount() const { return static_cast<int32_t>(records_.size()); }
    // Records not deleted.
    size_t liveCount() const;
    Record* record(int32_t index);
    // Appends a new record; null when the library already holds its 100 stamps.
    Record* append(const StampEntry& entry);

    // Dialog state.
    int32_t editIndex = 0;
    bool textDialogOpen = false;
    bool imageDialogOpen = false;
    bool entryAdded = false;
    bool editing = false;
    ui::Dialog* textDialog = nullptr;
    ui::Dialog* imageDialog = nullptr;
    StampEntry* currentStamp = nullptr;
    bool stampDialogRunning = false;
    gdi::LogFont workingFont{};
    gdi::ColorRef workingColor = 0;

private:
    StampLibrary() = default;
    // The records' changes made to the file's current content and written, under the lock.
    struct Merge {
        enum class Outcome { Written, Failed, WouldLoseStamps };
        Outcome outcome = Outcome::Failed;
        bool full = false; // a new stamp found the file holding 100 already
        size_t lost = 0;   // WouldLoseStamps: how many
    };
    Merge mergeIntoFile(const std::string& path, bool loseStamps) const;
    // The records read from the file that the person deleted.
    size_t deletionsOfRead() const;
    std::vector<Record> records_;
    StampLibraryContents snapshot_; // the file as read
};

// The operations by their established names.
void ReadStampLibrary(const std::string& path);
bool WriteStampLibrary(const std::string& path, const StampLibrary::AllowLoss& allowLoss = {});

// LookupStamp: completes an entry of which only the name is known from the library file
// (the last record of exactly that name wins): type and text, and for text stamps font
// and colour. A name the library lacks gives a text stamp in Arial of height 16, black,
// with "DEFAULT" for an empty text or name.
void LookupStamp(StampEntry& entry, const std::string& path);

// The message box that refuses a 101st stamp (owner: the dialog that tried to add it).
void ShowLibraryFull(ui::Dialog* owner);

} // namespace vellum
