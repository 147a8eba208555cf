// Finds a font file for a face name, weight and slant through fontconfig.
#pragma once

#include <string>

namespace vellum::gdi {

struct ResolvedFace {
    std::string file;
    int index = 0;
    std::string family;
    bool bold = false;    // the file is a bold face
    bool italic = false;  // the file is an italic or oblique face
};

class FaceResolver {
public:
    // faceName in UTF-8; an empty or unknown name falls back to fontconfig's choice for
    // the default sans-serif face. False only when fontconfig finds no font at all.
    static bool resolve(const std::string& faceName, bool bold, bool italic, ResolvedFace& out);
    // A face that has `character`, as GTK falls back: fontconfig's choice for the family
    // with that character in its set (Noto or DejaVu for scripts Liberation lacks). False
    // when no installed face has it.
    static bool resolveFor(char32_t character, const std::string& family, bool bold, bool italic, ResolvedFace& out);
};

}  // namespace vellum::gdi
