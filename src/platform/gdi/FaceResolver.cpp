/*
 * Turns a family, weight and slant, and optionally a character the face must contain, into a font
 * file by asking fontconfig for its nearest match. Both public lookups go through match, which
 * builds the query, and take, which copies the answer out and decides whether it is acceptable.
 * Each lookup has its own cache and its own mutex, held across the fontconfig calls too, so a slow
 * first search blocks other threads making the same kind of lookup.
 */
#include "platform/gdi/FaceResolver.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>
#include <tuple>

namespace vellum::gdi {
namespace {

// The sans-serif face the platform uses when a record names none.
constexpr const char* kDefaultFamily = "Liberation Sans";

// The found face's file, index, family and style; false when `found` is null or names no
// file, or when `character` is given and the face lacks it.
bool take(FcPattern* found, ResolvedFace& out, char32_t character = 0);

// A character set holding one character, released on leaving.
class OneCharacter {
public:
    explicit OneCharacter(char32_t c) : set_(FcCharSetCreate()) {
        if (set_) FcCharSetAddChar(set_, FcChar32(c));
    }
    ~OneCharacter() {
        if (set_) FcCharSetDestroy(set_);
    }
    OneCharacter(const OneCharacter&) = delete;
    OneCharacter& operator=(const OneCharacter&) = delete;
    FcCharSet* get() const { return set_; }

private:
    FcCharSet* set_;
};

bool match(const std::string& family, bool bold, bool italic, ResolvedFace& out, char32_t character = 0) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return false;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    const OneCharacter wanted(character);
    // The set only steers the match: fontconfig may still return a face without the character, so
    // take checks again. The pattern holds its own reference to the set, apart from the one that
    // wanted releases.
    if (character && wanted.get()) FcPatternAddCharSet(pattern, FC_CHARSET, wanted.get());
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // FcFontMatch expects both substitutions to have run: first the configuration's rules such as
    // family aliases, then defaults for whatever is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    // The strings take reads belong to found, so they must be copied into out before found is
    // destroyed.
    const bool ok = take(found, out, character);
    if (found) FcPatternDestroy(found);
    return ok;
}

bool take(FcPattern* found, ResolvedFace& out, char32_t character) {
    if (!found) return false;
    if (character) {
        FcCharSet* set = nullptr;
        // Rejecting here, before out is written, lets resolveFor go on to its next family.
        if (FcPatternGetCharSet(found, FC_CHARSET, 0, &set) != FcResultMatch || !FcCharSetHasChar(set, FcChar32(character)))
            return false;
    }
    FcChar8* file = nullptr;
    FcChar8* foundFamily = nullptr;
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    bool ok = FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file;
    if (ok) {
        FcPatternGetInteger(found, FC_INDEX, 0, &index);
        FcPatternGetInteger(found, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(found, FC_SLANT, 0, &slant);
        if (FcPatternGetString(found, FC_FAMILY, 0, &foundFamily) != FcResultMatch) foundFamily = nullptr;
        out.file = reinterpret_cast<const char*>(file);
        out.index = index;
        out.family = foundFamily ? reinterpret_cast<const char*>(foundFamily) : "";
        // These describe the face found, not the one requested. A medium face (100) is below the
        // demibold threshold (180) and counts as not bold, while a bold one (200) passes.
        out.bold = weight >= FC_WEIGHT_DEMIBOLD;
        out.italic = slant != FC_SLANT_ROMAN;
    }
    return ok;
}

}  // namespace

bool FaceResolver::resolve(const std::string& faceName, bool bold, bool italic, ResolvedFace& out) {
    static std::mutex mutex;
    static std::map<std::tuple<std::string, bool, bool>, ResolvedFace> cache;
    std::lock_guard<std::mutex> lock(mutex);
    auto key = std::make_tuple(faceName, bold, italic);
    if (auto it = cache.find(key); it != cache.end()) {
        out = it->second;
        return true;
    }
    if (!FcInit()) return false;
    bool ok = match(faceName.empty() ? kDefaultFamily : faceName, bold, italic, out);
    // An empty name has already tried the default family, so only a named face retries with it.
    if (!ok && !faceName.empty()) ok = match(kDefaultFamily, bold, italic, out);
    if (!ok) ok = match("sans-serif", bold, italic, out);
    // Only successes are kept, so a failed lookup asks fontconfig again next time.
    if (ok) cache.emplace(key, out);
    return ok;
}

bool FaceResolver::resolveFor(char32_t character, const std::string& family, bool bold, bool italic,
                              ResolvedFace& out) {
    static std::mutex mutex;
    static std::map<std::tuple<char32_t, std::string, bool, bool>, std::pair<bool, ResolvedFace>> cache;
    std::lock_guard<std::mutex> lock(mutex);
    auto key = std::make_tuple(character, family, bold, italic);
    if (auto it = cache.find(key); it != cache.end()) {
        out = it->second.second;
        return it->second.first;
    }
    const bool ok = FcInit() && (match(family, bold, italic, out, character) || match("sans-serif", bold, italic, out, character));
    // Unlike resolve, this stores failures as well: a character that no face supplied is not
    // searched for again under the same key.
    cache.emplace(key, std::make_pair(ok, out));
    return ok;
}

}  // namespace vellum::gdi
