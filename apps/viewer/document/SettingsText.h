#pragma once
// The text of a profile file (the library's settings file) read with the library's rules
// and edited line by line: sections and keys without regard to case, the first matching
// section and in it the first matching key win, blanks around names and values and one
// pair of matching quotes around a value dropped, ';' lines are comments. An edit
// changes the value of one line, or adds one; every other byte stays as it was, so a
// person's own lines and comments survive the viewer's changes.
#include <optional>
#include <string>

class SettingsText {
public:
    SettingsText() = default;
    explicit SettingsText(std::string text);
    const std::string& text() const { return text_; }

    std::optional<std::string> value(const std::string& section, const std::string& key) const;
    // The value's leading sign and digits as a decimal integer (0 for text that does not
    // start so); the fallback for a missing or empty value.
    long integer(const std::string& section, const std::string& key, long fallback) const;
    // Sets the key's value: its line keeps its spelling of the key and its line end; a
    // missing key joins the end of its section, a missing section the end of the text.
    void set(const std::string& section, const std::string& key, const std::string& value);
    // Removes the key's line; false when there is none.
    bool remove(const std::string& section, const std::string& key);

private:
    struct Found {
        size_t sectionEnd = std::string::npos;  // where a key added to the section goes
        size_t lineStart = std::string::npos;   // the key's line, npos when it is missing
        size_t valueStart = 0, valueEnd = 0;    // the value's bytes, blanks and quotes outside
        size_t lineEnd = 0;                     // past the line's line end
    };
    Found find(const std::string& section, const std::string& key) const;
    std::string lineEnding() const;

    std::string text_;
};
