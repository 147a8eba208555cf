#pragma once
// The digest of an annotation's standard keys that the private record keeps: FNV-1a over
// "key=value" of each key below, the value as qpdf unparses it ("" when it is absent).
// Written from the text the bridge writes, checked against what qpdf reads back; the two
// agree only while PdfSyntax writes each value as qpdf unparses it.
#include <array>
#include <string>
#include <string_view>

class StandardKeysDigest {
public:
    enum Key { Subtype, Rect, C, IC, BS, L, LE, Vertices, InkList, QuadPoints, Contents, DA, RD, Open, count };
    static const std::array<const char*, count> keys;

    static std::string of(const std::array<std::string_view, count>& values);
};
