#pragma once
// The little JSON the tool writes and reads: objects, arrays, strings, integers, booleans.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class JsonValue {
public:
    enum class Type { Null, Boolean, Number, String, Array, Object };

    // Parses a whole document; nullopt with the reason (and where) in `error`.
    static std::optional<JsonValue> parse(std::string_view text, std::string& error);

    Type type() const { return type_; }
    bool isString() const { return type_ == Type::String; }
    bool isNumber() const { return type_ == Type::Number; }
    bool isArray() const { return type_ == Type::Array; }
    bool isObject() const { return type_ == Type::Object; }
    int64_t number() const { return number_; }
    const std::string& string() const { return string_; } // UTF-8
    const std::vector<JsonValue>& items() const { return items_; }
    // Null when absent or not an object.
    const JsonValue* member(const std::string& name) const;

private:
    friend class JsonParser;
    Type type_ = Type::Null;
    bool boolean_ = false;
    int64_t number_ = 0;
    std::string string_;
    std::vector<JsonValue> items_;
    std::map<std::string, JsonValue> members_;
};

// A JSON string literal of UTF-8 text, quotes included.
std::string jsonString(std::string_view utf8);
