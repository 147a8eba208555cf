#pragma once
// A record's values by name as JSON, per kind: what export --json writes beside the record
// text for readers that do not parse payloads ("x", "width", "pen-width", "fore", "points",
// "text", ...; colours as "#RRGGBB").
#include "RecordFields.h"

#include <string>

class RecordJson {
public:
    // A JSON object; "{}" for an unknown kind.
    static std::string fields(const RecordFields& fields);
};
