/*
 * Implements the image annotation: a rectangle that shows a picture read from a file. A new one
 * gets its picture from a file chooser once its rectangle is drawn, while a stored one is rebuilt
 * from its record, which holds the file's name and not its pixels. Both ways end in ReadFromFile,
 * and the painting methods draw nothing while no picture is held. The chooser can outlive the
 * annotation, so code that runs after it first checks that the object still exists.
 */
#include "stamps/AImage.h"

#include "objects/LayerContext.h"
#include "objects/LayerDrawing.h"
#include "objects/MenuCommands.h"
#include "objects/ModalScope.h"
#include "objects/RecordScanner.h"
#include "objects/RecordText.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Window.h"
#include "resources/UiTexts.h"
#include "stamps/PictureDrawing.h"

#include <cstdio>
#include <filesystem>

namespace vellum {

namespace {

constexpr uint32_t pictureCommand = 513;

void showError(const char* text)
{
    ui::messageBox(static_cast<ui::Window*>(nullptr), text, "Error", ui::MB_OK);
}

std::string currentDirectory()
{
    // The error_code overload does not throw when the current folder cannot be read, for instance
    // because it was deleted; the result is then empty.
    std::error_code error;
    std::filesystem::path here = std::filesystem::current_path(error);
    return error ? std::string() : here.string();
}

} // namespace

AImage::AImage()
{
    complete = 0;
    activeHandle = 0;
    creating = 0;
    ResetCustomColors();
    backColor = 0x0000FF;
    fillMode = fill::opaque;
    libraryLoaded = LoadGraphics(graphics_);
    if (!libraryLoaded)
        showError("Initialization Graph Lib");
}

AImage::AImage(std::string_view payload)
{
    libraryLoaded = LoadGraphics(graphics_);
    if (!libraryLoaded)
        showError("Initialization Graph Lib");
    complete = 1;
    activeHandle = 0;
    handleCount = 4;
    creating = 0;
    fillMode = fill::opaque;
    ResetCustomColors();
    RecordScanner scan(payload);
    // Fields are read in the order ToRecord writes them, and the first one that fails ends the
    // reading. The name then stays empty, so no picture is loaded and the message below appears,
    // but the object is still built.
    if (scan.readDecimal(left) && scan.readDecimal(top) && scan.readDecimal(width) && scan.readDecimal(height)
        && scan.readHex(backColor)) {
        // The file name is the rest of the payload after its separator: blanks inside
        // the name belong to it. Blanks before it are skipped, as a word scan did.
        std::string_view rest = scan.rest();
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
            rest.remove_prefix(1);
        // Only line ends and zero bytes are taken off the end; trailing blanks stay part of the
        // name.
        while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n' || rest.back() == '\0'))
            rest.remove_suffix(1);
        fileName.assign(rest);
    }
    ReadFromFile();
    if (!picture)
        showError("Can not load Image");
    LayoutHandles();
}

bool AImage::StorableFileName(std::string_view name)
{
    return RecordText::Storable(name);
}

void AImage::ReadFromFile()
{
    // The old picture goes first, so a name that is refused or cannot be read leaves none, not the
    // previous one.
    picture.reset();
    if (fileName.empty() || fileName.size() > maxPathLength || fileName.find('\0') != std::string::npos)
        return;
    picture = HeldPicture::Read(fileName);
}

std::string AImage::ToRecord()
{
    char numbers[80];
    // The numbers fit at their longest: 8 characters of tag, four numbers of up to 11, 8 hex
    // digits and 5 blanks make 65. The name is appended outside the buffer, so its length does not
    // matter here.
    const int length = std::snprintf(numbers, sizeof numbers, "[IMAGE] %d %d %d %d %X ", left, top, width, height,
                                     backColor);
    if (length < 0 || static_cast<size_t>(length) >= sizeof numbers)
        return {};
    std::string record(numbers, static_cast<size_t>(length));
    record += fileName;
    return record;
}

void AImage::EndCreate(int32_t x, int32_t y)
{
    ARectangle::EndCreate(x, y);
    complete = 1;
    // This comes last because the object may be removed while the chooser is open; no member may
    // be touched after it.
    ChoosePicture();
}

void AImage::ChoosePicture()
{
    if (!libraryLoaded) {
        showError("Graph Lib hasn't been Loaded");
        return;
    }
    // Dropped before the chooser opens, so a repaint while it is open draws no picture.
    picture.reset();
    ui::FileChoice choice;
    choice.owner = currentLayer().window;
    choice.filters = {{"bmp", "*.bmp"}, {"jpeg", "*.jpg"}, {"gif", "*.gif"}, {"pcx", "*.pcx"},
                      {"png", "*.png"}, {"tif", "*.tif"},  {"pcd", "*.pcd"}};
    choice.filterIndex = 1;
    choice.fileName = "*.bmp";
    choice.initialDir = currentDirectory();
    choice.defaultExtension = "BMP";
    choice.maxPath = maxPathLength + 1;
    choice.flags = 0;
    // Has to exist before the chooser runs in order to notice a removal. The cancel path needs no
    // check, as it touches no member.
    const ModalScope scope(*this);
    if (!ui::getOpenFileName(choice))
        return; // the old file name stays, without a picture
    if (!scope.ObjectRemains())
        return; // removed while the chooser ran: nobody takes the choice
    if (!StorableFileName(choice.fileName)) {
        // Refused as a cancel is, with the reason: the old name stays, without a picture.
        showError(unstorableNameMessage);
        return;
    }
    fileName = choice.fileName;
    ReadFromFile();
    if (!picture)
        showError("Can not load BitMap");
}

void AImage::Paint(gdi::DeviceContext* dc)
{
    if (!picture)
        return;
    LayerDrawing drawing(dc);
    if (!drawing.dc())
        return;
    const ViewMapping& v = drawing.layer().view;
    const double zoom = v.effectiveZoom();
    const gdi::StretchMode colorOnColor = gdi::StretchMode::ColorOnColor;
    // The extra 1 includes the far edge: a width of 100 at zoom 0.5 gives 51 pixels, and a width
    // of 0 still gives one.
    StretchPicture(*drawing.dc(), *picture, v.toWindowX(left), v.toWindowY(top), truncToInt32(width * zoom + 1),
                   truncToInt32(height * zoom + 1), &colorOnColor);
}

void AImage::PaintToBitmap(gdi::Bitmap& bitmap)
{
    if (!picture)
        return;
    // Uses document coordinates directly, without the view's zoom or offset, so a width of 100
    // gives 101 pixels.
    StretchPictureToBitmap(bitmap, *picture, left, top, truncToInt32(double(width) + 1), truncToInt32(double(height) + 1));
}

void AImage::ShowContextMenu(int32_t x, int32_t y)
{
    ui::Window* window = currentLayer().window;
    if (!window)
        return;
    ui::PopupMenu properties;
    properties.appendItem(pictureCommand, uiText(UiText::Picture));

    ui::PopupMenu menu;
    menu.appendItem(commands::deleteAnnotation, uiText(UiText::DeleteImage));
    menu.appendSeparator();
    menu.appendItem(commands::bringToFront, uiText(UiText::BringToFront));
    menu.appendItem(commands::sendToBack, uiText(UiText::SendToBack));
    menu.appendSeparator();
    menu.appendSubmenu(uiText(UiText::ImageProperties), std::move(properties));

    // The click arrives in the window's client coordinates, but the menu is placed in screen
    // coordinates.
    gdi::Point screen{x, y};
    window->clientToScreen(screen);
    ui::trackPopupMenu(menu, ui::TPM_RIGHTBUTTON, screen.x, screen.y, *window);
}

void AImage::OnCommand(uint32_t command)
{
    if (commands::number(command) != pictureCommand)
        return;
    // ChoosePicture's own scope has ended by the time it returns, so this outer one is needed to
    // know whether Invalidate may still be called. The repaint also follows a cancel, which has
    // already dropped the picture.
    const ModalScope scope(*this);
    ChoosePicture();
    if (scope.ObjectRemains())
        Invalidate(5); // a removed image has no area of the window left to repaint
}

} // namespace vellum
