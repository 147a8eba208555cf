#pragma once

#include "objects/box/ARectangle.h"
#include "stamps/GraphicsBridge.h"
#include "stamps/HeldPicture.h"
#include "stamps/StampEntry.h"

#include <string>
#include <string_view>

namespace vellum {

// The rubber stamp annotation (kind 12, record tag STAMP): a stamp of the stamp library
// placed in the document, either one line of text in the stamp's font and colour (its
// time and date fields filled in when the stamp is placed) or a picture. Its size follows
// from its content; the drag gives only its top-left corner. It can be moved and chosen
// anew, not resized.
class AStamp : public ARectangle {
public:
    // For a creation: the rectangle's settings, then pen width 1, transparent, no pattern;
    // no content until EndCreate.
    AStamp();

    // From a record payload: position, \a, name, \a, text. The library gives the type and
    // the font; a stored text wins, an empty one takes the library text with the present
    // time and date. Image stamps take their picture path from the library.
    explicit AStamp(std::string_view payload);

    static constexpr const char* recordTag = "STAMP";

    // Whether the record can keep a stamp name: no line feed, carriage return or 0x1A
    // (the record is a line of a text-mode container) and no 0x07 (its field mark).
    static bool StorableName(std::string_view name);

    void Paint(gdi::DeviceContext* dc) override;
    void PaintToBitmap(gdi::Bitmap& bitmap) override;
    void EndCreate(int32_t x, int32_t y) override;
    int32_t HitTest(int32_t x, int32_t y) override;
    void ShowContextMenu(int32_t x, int32_t y) override;
    void OnCommand(uint32_t command) override;
    std::string ToRecord() override;

    // width, height := the extent of the text in one line, in the stamp's font.
    void MeasureText();
    // The picture of an image stamp, and its size; a picture that cannot be read turns the
    // stamp into a text stamp showing the path in Arial 16, black.
    void LoadStampPicture();

    bool hasPicture() const { return static_cast<bool>(picture); }

    // Fields that AStamp adds, in order.
    StampEntry stamp;
    int32_t libraryLoaded = 0;
    HeldPicture picture;

private:
    // The content after a choice or a read: measured or loaded by type.
    void TakeContent();
    // A stamp chosen in the dialog, with its content, or (on a failure) nothing of it.
    void TakeChoice(const StampEntry& chosen);
    GraphicsReference graphics_;
};

} // namespace vellum
