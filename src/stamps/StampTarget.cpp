#include "stamps/StampTarget.h"

#include "platform/kernel/Cp1252.h"
#include "platform/ui/MessageBox.h"
#include "stamps/StampDialogs.h"
#include "stamps/StampLibrary.h"

namespace vellum {

StampTarget ConfirmStampTarget(ui::Dialog& dialog, const std::string& name, const std::string& text, int32_t type,
                               const char* textTooLong)
{
    StampTarget target;
    if (name.empty() || text.empty())
        return target;
    // Too long for the record, or holding a byte that ends a line of the library file or
    // of the stamp's record (line feed, carriage return, 0x1A) or separates their fields
    // (0x07): refused, and the dialog stays for the person to change it.
    const auto unstorable = [](const std::string& field) {
        return field.find_first_of(std::string_view("\n\r\x1A\x07", 4)) != std::string::npos;
    };
    const char* refusal = name.size() > decltype(StampEntry::stampName)::capacity   ? stampMessages::nameTooLong
                          : text.size() > decltype(StampEntry::stampText)::capacity ? textTooLong
                          : unstorable(name) || unstorable(text)                    ? stampMessages::unstorable
                                                                                    : nullptr;
    if (refusal) {
        ui::messageBox(dialog, refusal, stampMessages::caption, ui::MB_OK | ui::MB_ICONWARNING);
        target.outcome = StampTarget::Outcome::Refused;
        return target;
    }
    StampLibrary& library = StampLibrary::instance();
    if (library.editing) {
        if (StampLibrary::Record* r = library.record(library.editIndex))
            target.entry = &r->entry;
    } else {
        StampEntry fresh;
        fresh.stampType = type;
        if (StampLibrary::Record* r = library.append(fresh)) {
            target.entry = &r->entry;
            library.entryAdded = true;
        } else {
            ShowLibraryFull(&dialog); // a 101st stamp is refused, not dropped
        }
    }
    if (target.entry) {
        target.entry->stampName.assign(kernel::upperCase1252(name));
        target.entry->stampText.assign(text);
        target.outcome = StampTarget::Outcome::Written;
    }
    return target;
}

} // namespace vellum
