#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vellum {

// The rule for every text that a person or a host hands to a record (a note's or a
// label's text, a stamp's name and text, a picture's path). Records are lines of a
// container, and files keep containers in text mode: reading drops every carriage return
// and ends the data at the first 0x1A byte. So a text may hold those bytes only where the
// record would not lose them:
//  - a CR LF pair is the line break as an edit field or another system writes it, and
//    becomes the line feed that the text kinds keep;
//  - any other carriage return, every 0x1A byte and a NUL are refused (the creation
//    functions answer -1 with refusalReason, the dialogs say so and stay open).
// Writing checks the finished records once more (Storable), so that no record that the
// reader cannot give back is ever written, whatever way its text came in.
class RecordText {
public:
    static constexpr const char* refusalReason =
        "the text holds a carriage return that ends no line, a 0x1A byte or a NUL, which no record can keep";
    static constexpr const char* refusalMessage =
        "The text holds a control character (a carriage return on its own or the byte 0x1A) that the annotations "
        "cannot store. Remove it and try again.";

    // Every CR LF of a text as a line feed.
    static std::string WithLineFeeds(std::string_view text);
    // The text as a record keeps it (WithLineFeeds), or nothing when it holds a byte that
    // the record could not give back.
    static std::optional<std::string> Accepted(std::string_view text);
    // Whether a finished record (the text before its framing line feed) reads back from a
    // container file as it was written: no carriage return, line feed, 0x1A byte or NUL.
    static bool Storable(std::string_view record);
};

} // namespace vellum
