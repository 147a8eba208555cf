/*
 * Turns a note's or a label's box and text fields into one record line and back. Format writes the
 * numbers, then the face name and the text behind a mark each; Read splits at the first two marks
 * before it scans, so digits in a face name or a text are never taken for numbers. The numbers
 * carry no names, so both sides must keep the same field order.
 */
#include "text/TextRecord.h"

#include "objects/RecordScanner.h"
#include "objects/box/ARectangle.h"
#include "text/TextFields.h"

#include <algorithm>
#include <cstdio>

namespace vellum {

std::string TextRecord::Format(std::string_view tag, const ARectangle& box, const TextFields& fields)
{
    const gdi::LogFont& f = fields.fontDescription;
    // The longest case fits: the flag 1, nine signed numbers 99, three colours 24, eight byte
    // fields 24 and 22 spaces make 170 characters.
    char numbers[320];
    const int length = std::snprintf(numbers, sizeof numbers,
                                     " %d %d %d %d %d %X %X %X %d %d %d %d %d %d %d %d %d %d %d %d %d ",
                                     box.iconic ? 1 : 0, box.left, box.top, box.width, box.height, box.backColor,
                                     fields.textBackColor, fields.textColor, f.height, f.width, f.escapement,
                                     f.orientation, f.weight, f.italic, f.underline, f.strikeOut, f.charSet,
                                     f.outPrecision, f.clipPrecision, f.quality, f.pitchAndFamily);
    const std::string_view face = fields.FaceName();
    std::string record;
    record.reserve(tag.size() + 2 + sizeof numbers + face.size() + fields.text.size() + 2);
    record += '[';
    record += tag;
    record += ']';
    // The clamp turns a negative error result into an empty piece and keeps the length within the
    // buffer.
    record.append(numbers, static_cast<size_t>(std::clamp(length, 0, int(sizeof numbers) - 1)));
    record += fieldMark;
    record += face;
    record += fieldMark;
    record += fields.text;
    std::replace(record.begin(), record.end(), '\n', lineFeedMark);
    return record;
}

void TextRecord::Read(std::string_view payload, ARectangle& box, TextFields& fields)
{
    // Without a mark the whole payload counts as numbers, and face name and text become empty.
    // With one mark, what follows it is the face name and the text is empty.
    const size_t firstMark = payload.find(fieldMark);
    const std::string_view numbers = payload.substr(0, firstMark);
    std::string_view face;
    std::string_view text;
    if (firstMark != std::string_view::npos) {
        const std::string_view rest = payload.substr(firstMark + 1);
        const size_t secondMark = rest.find(fieldMark);
        face = rest.substr(0, secondMark);
        if (secondMark != std::string_view::npos)
            text = rest.substr(secondMark + 1);
    }

    RecordScanner scan(numbers);
    int32_t iconicFlag = 0;
    if (scan.readDecimal(iconicFlag))
        box.iconic = iconicFlag != 0 ? 1 : 0;
    for (int32_t* field : {&box.left, &box.top, &box.width, &box.height})
        scan.readDecimal(*field);
    for (gdi::ColorRef* color : {&box.backColor, &fields.textBackColor, &fields.textColor})
        scan.readHex(*color);
    gdi::LogFont& f = fields.fontDescription;
    for (int32_t* field : {&f.height, &f.width, &f.escapement, &f.orientation, &f.weight})
        scan.readDecimal(*field);
    for (uint8_t* field : {&f.italic, &f.underline, &f.strikeOut, &f.charSet, &f.outPrecision, &f.clipPrecision,
                           &f.quality, &f.pitchAndFamily}) {
        int32_t value = 0;
        // 400 is stored as 144 (400 - 256), and -1 as 255.
        if (scan.readDecimal(value))
            *field = static_cast<uint8_t>(value & 0xFF);
    }

    fields.SetFaceName(face);
    fields.text.assign(text);
    std::replace(fields.text.begin(), fields.text.end(), lineFeedMark, '\n');
}

} // namespace vellum
