/*
 * Condenses an annotation's standard keys into 16 hexadecimal digits for comparison. Values are
 * matched to keys by position, so the key list must keep the order of the Key enum, and any change
 * to the order or the constants changes the digests.
 */
#include "StandardKeysDigest.h"

#include <cstdint>
#include <cstdio>

const std::array<const char*, StandardKeysDigest::count> StandardKeysDigest::keys = {
    "/Subtype", "/Rect", "/C", "/IC", "/BS", "/L", "/LE", "/Vertices", "/InkList", "/QuadPoints", "/Contents", "/DA", "/RD", "/Open"};

std::string StandardKeysDigest::of(const std::array<std::string_view, count>& values)
{
    // Hashed piece by piece rather than joined first.
    uint64_t hash = 1469598103934665603ull;
    auto add = [&hash](std::string_view text) {
        for (unsigned char c : text)
            hash = (hash ^ c) * 1099511628211ull;
    };
    for (size_t i = 0; i < count; ++i) {
        add(keys[i]);
        add("=");
        add(values[i]);
    }
    char hex[20];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}
