#pragma once
// Annotations on the clipboard under the viewer's own type: their records as saving
// writes them, bottom of the z-order first, with the box around them in document units
// (where they stood, so that a paste can keep or shift their place). The text is
//   vellum-records 1
//   <left> <top> <right> <bottom>
//   <record>            (one line each)
// and anything else read back is refused with a reason, never half taken.
#include <vellum/host.h>

#include <optional>
#include <string>
#include <vector>

class ClipboardRecords {
public:
    static constexpr const char* kTarget = "application/x-vellum-records";
    // A layer holds 300 annotations; a record line is bounded well above any real one.
    static constexpr size_t kMaxRecords = 300;
    static constexpr size_t kMaxRecordBytes = size_t{1} << 20;

    std::vector<std::string> records;
    VellumRect bounds{};

    std::string encode() const;
    // nullopt with the reason in `error`.
    static std::optional<ClipboardRecords> decode(const std::string& text, std::string& error);
};
