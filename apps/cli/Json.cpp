/*
 * Reads JSON text into a tree of JsonValue and writes strings back out as JSON literals.
 * JsonValue::parse runs a JsonParser, which walks the text by recursive descent: parseValue picks
 * a branch from the first character, and parseArray and parseObject call it again for what they
 * hold. The methods share position_, the next unread byte, and error_. A false result means error_
 * is set and sends the callers straight back, and parse then drops the half-filled value.
 */
#include "Json.h"

#include <charconv>
#include <cstdio>

// Fills the private fields of JsonValue as its friend. It holds the text only as a view, so the
// text must outlive the parser.
class JsonParser {
public:
    explicit JsonParser(std::string_view text) : text_(text) {}

    bool document(JsonValue& value)
    {
        if (!parseValue(value, 0))
            return false;
        skipSpace();
        return position_ == text_.size() || fail("text after the end of the document");
    }
    const std::string& error() const { return error_; }

private:
    // Bounds the recursion and with it the stack. The outermost value has depth 0, so 65 arrays
    // inside one another pass and a 66th fails.
    static constexpr int deepest = 64;

    // Keeps the first message, the one nearest the fault, and ignores later ones added while
    // callers return. It returns false so that a caller can return its result directly. Positions
    // count bytes from 1.
    bool fail(const std::string& what)
    {
        if (error_.empty())
            error_ = "character " + std::to_string(position_ + 1) + ": " + what;
        return false;
    }
    void skipSpace()
    {
        while (position_ < text_.size()
               && (text_[position_] == ' ' || text_[position_] == '\n' || text_[position_] == '\r' || text_[position_] == '\t'))
            ++position_;
    }
    bool literal(std::string_view word)
    {
        // substr stops at the end of the text, so a cut-off "tru" compares unequal and nothing is
        // read past the end.
        if (text_.substr(position_, word.size()) != word)
            return fail("unexpected text");
        position_ += word.size();
        return true;
    }

    bool parseValue(JsonValue& value, int depth)
    {
        if (depth > deepest)
            return fail("nested too deeply");
        skipSpace();
        if (position_ >= text_.size())
            return fail("unexpected end");
        const char c = text_[position_];
        if (c == '{')
            return parseObject(value, depth);
        if (c == '[')
            return parseArray(value, depth);
        if (c == '"') {
            value.type_ = JsonValue::Type::String;
            return parseString(value.string_);
        }
        if (c == 't' || c == 'f') {
            value.type_ = JsonValue::Type::Boolean;
            value.boolean_ = c == 't';
            return literal(c == 't' ? "true" : "false");
        }
        if (c == 'n')
            return literal("null");
        value.type_ = JsonValue::Type::Number;
        // from_chars takes a minus but no plus, and reports a value outside int64_t, such as
        // 9223372036854775808, as an error.
        const auto result = std::from_chars(text_.data() + position_, text_.data() + text_.size(), value.number_);
        if (result.ec != std::errc())
            return fail("not a value (numbers are whole numbers)");
        position_ = static_cast<size_t>(result.ptr - text_.data());
        // from_chars stops at the first character that is no digit, so 1.5 would pass as 1 with .5
        // left over; this check names the real reason.
        if (position_ < text_.size() && (text_[position_] == '.' || text_[position_] == 'e' || text_[position_] == 'E'))
            return fail("numbers are whole numbers");
        return true;
    }

    bool parseArray(JsonValue& value, int depth)
    {
        value.type_ = JsonValue::Type::Array;
        ++position_;
        skipSpace();
        // The empty array is settled here because the loop demands a value after [ and after each
        // comma, which is also why [1,] fails.
        if (position_ < text_.size() && text_[position_] == ']')
            return ++position_, true;
        for (;;) {
            JsonValue item;
            if (!parseValue(item, depth + 1))
                return false;
            value.items_.push_back(std::move(item));
            skipSpace();
            if (position_ < text_.size() && text_[position_] == ',') {
                ++position_;
                continue;
            }
            if (position_ < text_.size() && text_[position_] == ']')
                return ++position_, true;
            return fail("expected , or ]");
        }
    }

    bool parseObject(JsonValue& value, int depth)
    {
        value.type_ = JsonValue::Type::Object;
        ++position_;
        skipSpace();
        if (position_ < text_.size() && text_[position_] == '}')
            return ++position_, true;
        for (;;) {
            skipSpace();
            std::string name;
            if (position_ >= text_.size() || text_[position_] != '"')
                return fail("expected a member name");
            if (!parseString(name))
                return false;
            skipSpace();
            if (position_ >= text_.size() || text_[position_] != ':')
                return fail("expected :");
            ++position_;
            JsonValue member;
            if (!parseValue(member, depth + 1))
                return false;
            // A name that comes twice keeps its last value: {"a":1,"a":2} gives 2.
            value.members_[name] = std::move(member);
            skipSpace();
            if (position_ < text_.size() && text_[position_] == ',') {
                ++position_;
                continue;
            }
            if (position_ < text_.size() && text_[position_] == '}')
                return ++position_, true;
            return fail("expected , or }");
        }
    }

    bool hex4(uint32_t& unit)
    {
        if (position_ + 4 > text_.size())
            return fail("a short \\u escape");
        const auto result = std::from_chars(text_.data() + position_, text_.data() + position_ + 4, unit, 16);
        // All four characters must be hex digits: from_chars stops early at 00g1, and the end
        // pointer shows it.
        if (result.ec != std::errc() || result.ptr != text_.data() + position_ + 4)
            return fail("a bad \\u escape");
        position_ += 4;
        return true;
    }

    // Puts the top bits into a lead byte and six bits into each byte after it: 0xE9 becomes C3 A9.
    // parseString keeps lone surrogates from getting here.
    static void appendUtf8(std::string& out, uint32_t c)
    {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }

    // Starts on the opening quote and ends just past the closing one, adding the text to out with
    // its escapes resolved.
    bool parseString(std::string& out)
    {
        ++position_;
        while (position_ < text_.size()) {
            const char c = text_[position_++];
            if (c == '"')
                return true;
            // Without the cast, a platform with signed char would see UTF-8 bytes from 0x80 up as
            // negative and refuse them here.
            if (static_cast<unsigned char>(c) < 0x20)
                return fail("a control character inside a string");
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (position_ >= text_.size())
                break;
            const char e = text_[position_++];
            switch (e) {
            case '"': out.push_back('"'); break;
            case '\\': out.push_back('\\'); break;
            case '/': out.push_back('/'); break;
            case 'b': out.push_back('\b'); break;
            case 'f': out.push_back('\f'); break;
            case 'n': out.push_back('\n'); break;
            case 'r': out.push_back('\r'); break;
            case 't': out.push_back('\t'); break;
            case 'u': {
                uint32_t unit = 0;
                if (!hex4(unit))
                    return false;
                if (unit >= 0xD800 && unit < 0xDC00) {
                    uint32_t low = 0;
                    if (text_.substr(position_, 2) != "\\u" || (position_ += 2, !hex4(low)) || low < 0xDC00 || low > 0xDFFF)
                        return fail("a lone surrogate");
                    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
                    return fail("a lone surrogate");
                }
                appendUtf8(out, unit);
                break;
            }
            default: return fail("an unknown escape");
            }
        }
        return fail("a string without its closing quote");
    }

    std::string_view text_;
    size_t position_ = 0;
    std::string error_;
};

std::optional<JsonValue> JsonValue::parse(std::string_view text, std::string& error)
{
    JsonParser parser(text);
    JsonValue value;
    if (!parser.document(value)) {
        error = parser.error();
        return std::nullopt;
    }
    return value;
}

const JsonValue* JsonValue::member(const std::string& name) const
{
    if (type_ != Type::Object)
        return nullptr;
    // The pointer leads into this value's own map, so it is good only while the value lives.
    const auto found = members_.find(name);
    return found == members_.end() ? nullptr : &found->second;
}

std::string jsonString(std::string_view utf8)
{
    std::string out = "\"";
    for (char c : utf8) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
                out += escape;
            } else {
                out.push_back(c);
            }
        }
    }
    return out + "\"";
}
