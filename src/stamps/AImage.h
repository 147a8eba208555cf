#pragma once

#include "objects/box/ARectangle.h"
#include "stamps/GraphicsBridge.h"
#include "stamps/HeldPicture.h"

#include <string>
#include <string_view>

namespace vellum {

// The image annotation (kind 9, record tag IMAGE): a picture read from a file through the
// graphics bridge and stretched into a box of the document. The box is drawn like a
// rectangle; then the open-file chooser asks for the picture. The decoded picture is kept,
// so repainting never reads the file again, and shared with every other image and image
// stamp of the same unchanged file. Each image holds one reference to the reader modules
// for its lifetime.
//
// Paths keep the letter case they were chosen or stored with (this file system tells
// cases apart); the readers match extensions without regard to case.
class AImage : public ARectangle {
public:
    // For a creation: the rectangle's settings, background 0x0000FF, fill mode 2, no
    // picture, then LoadGraphics ("Initialization Graph Lib" when it fails).
    AImage();

    // From a record payload "%ld %ld %ld %ld %lX <file name>": left top width height
    // backColor, then the file name as the rest of the payload after one blank, so a
    // name with blanks reads back whole. "Can not load Image" when no picture results.
    explicit AImage(std::string_view payload);

    static constexpr const char* recordTag = "IMAGE";
    // The longest path the platform opens; a longer stored name is kept (and written
    // back) whole, but never opened.
    static constexpr size_t maxPathLength = 4095;

    // Whether a record can keep the picture file name: records are lines of a container
    // read in text mode, so a name with a line feed, a carriage return, a 0x1A byte or a
    // NUL would not come back as it was written (or would break the record). Such names
    // are refused where they come in: the chooser and CreateImage.
    static bool StorableFileName(std::string_view name);
    static constexpr const char* unstorableNameMessage =
        "The picture's file name holds a line break or a control character that the annotations cannot store.";

    void Paint(gdi::DeviceContext* dc) override;
    void PaintToBitmap(gdi::Bitmap& bitmap) override;
    void EndCreate(int32_t x, int32_t y) override;
    void ShowContextMenu(int32_t x, int32_t y) override;
    void OnCommand(uint32_t command) override;
    std::string ToRecord() override;

    // The open-file chooser, then the picture read from the chosen file; used after the
    // creation gesture and by the Picture command (513).
    void ChoosePicture();

    bool hasPicture() const { return static_cast<bool>(picture); }

    // Fields that AImage adds, in order.
    int32_t libraryLoaded = 0;
    HeldPicture picture;      // the bitmap and palette, shared with other images of the file, or none
    std::string fileName;     // as chosen or stored

private:
    void ReadFromFile();      // picture := ReadPicture(fileName), for a name that can be opened
    GraphicsReference graphics_;
};

} // namespace vellum
