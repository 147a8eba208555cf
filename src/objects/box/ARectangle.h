#pragma once

#include "objects/AObject.h"
#include "objects/ViewMapping.h"

#include <string>
#include <string_view>

namespace vellum {

// The rectangle annotation (kind 1, record tag RECTANGLE) and the base of every
// box-shaped kind: an axis-parallel box in document units, created by dragging corner to
// corner, moved by its body and resized from four corner handles.
class ARectangle : public AObject {
public:
    // From the settings file: the six keys of section "Rectangle" of the bare settings
    // file name. No geometry until BeginCreate.
    ARectangle();

    // From the payload of a record (the text after the tag):
    // "%ld %ld %ld %ld %ld %ld %ld %ld %lX %lX" = left top width height penWidth penStyle
    // fillMode pattern foreColor backColor, values taken as they stand. Parsing stops at
    // the first value that is missing or not a number; the fields from there on keep their
    // defaults: the box 0, the pen, fill and colours the AObject defaults. Numbers beyond
    // 32 bits keep their low 32 bits, as the platform's 32-bit longs did.
    explicit ARectangle(std::string_view payload);

    static constexpr const char* recordTag = "RECTANGLE";
    // The longest record: 125 characters.
    static constexpr size_t maxRecordLength = 125;

    void Invalidate(int32_t margin) override;
    void Paint(gdi::DeviceContext* dc) override;
    void PaintToBitmap(gdi::Bitmap& bitmap) override;
    void BeginCreate(int32_t x, int32_t y) override;
    void DragCreate(int32_t x, int32_t y) override;
    void EndCreate(int32_t x, int32_t y) override;
    void BeginMove(int32_t x, int32_t y) override;
    void DragMove(int32_t x, int32_t y) override;
    void EndMove(int32_t x, int32_t y) override;
    void BeginResize(int32_t x, int32_t y, int32_t handle) override;
    void DragResize(int32_t x, int32_t y) override;
    void EndResize(int32_t x, int32_t y) override;
    int32_t HitTest(int32_t x, int32_t y) override;
    int32_t HitBody(int32_t x, int32_t y) override;
    void DrawOutline(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void LayoutHandles() override;
    void ShowContextMenu(int32_t x, int32_t y) override;
    void OnCommand(uint32_t command) override;
    std::string ToRecord() override;

    // The window rectangle repainted for this box: pen, handles, `margin` more document
    // units and 10 more pixels on every side.
    gdi::Rect AreaRectangle(int32_t margin) const;

    enum class BoxShape { Rectangle, Ellipse };
    // What burning the box in `shape` touches, so that a burn can leave out of the
    // annotations below it the pixels it paints over: `reach` bounds every pixel it may
    // draw; `opaque` holds pixels it paints whatever lies beneath them (empty without an
    // opaque fill). In the bitmap's pixels.
    struct Coverage {
        gdi::Rect reach, opaque;
    };
    Coverage BurnCoverage(BoxShape shape) const;
    // The same for painting in a window at `view`: in window pixels. A window DC's raster
    // operation is the host's, so only `copyPen` true (R2_COPYPEN) lets the fill cover.
    Coverage WindowCoverage(BoxShape shape, const ViewMapping& view, bool copyPen) const;

    // Box fields, after those of AObject.
    int32_t left = 0;   // between BeginCreate and EndCreate: the anchor in view pixels
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t lastX = 0;  // previous pointer during a move or resize, view pixels
    int32_t lastY = 0;
    double dragLeft = 0; // the dragged box (document units); the pointer during creation
    double dragTop = 0;
    double dragRight = 0;
    double dragBottom = 0;

protected:
    // Reads the ten record values into the fields (see the record constructor); returns
    // how many were read.
    int ReadRecordPayload(std::string_view payload);
    // "[tag] " and the ten values in the order ReadRecordPayload reads them.
    std::string FormatBoxRecord(const char* tag) const;

    // The mapped window rectangle of the box (its edges in order) and the hit tolerance
    // used by HitTest and HitBody.
    struct HitFrame {
        int32_t left, top, right, bottom, tolerance;
    };
    HitFrame ComputeHitFrame() const;

    // Painting shared by the box kinds that differ only in their shape (AEllipse): the
    // pen and fill rules, the window's DC when dc is null, the clip region, the mapped box.
    void PaintBoxShape(gdi::DeviceContext* dc, BoxShape shape);
    // The same at document scale into a bitmap, pen penWidth wide, no clip.
    void PaintBoxShapeToBitmap(gdi::Bitmap& bitmap, BoxShape shape);
    // The inverted rubber band of DrawOutline in either shape: solid pen trunc(penWidth *
    // zoom) wide, hollow brush, R2_NOT, so a second identical call erases it.
    void DrawBoxOutline(int32_t left, int32_t top, int32_t right, int32_t bottom, BoxShape shape);

private:
    // The box as painted, its edges in order, and the pen width: in window pixels at the
    // view, or at document scale for a burn.
    struct DrawnBox {
        int32_t left, top, right, bottom, penWidth;
    };
    DrawnBox WindowBox(const ViewMapping& view) const;
    DrawnBox DocumentBox() const;
    Coverage BoxCoverage(const DrawnBox& box, BoxShape shape, bool opaqueFill) const;

    // The rubber band of a creation, from the anchor to the pointer; twice erases it.
    void DrawCreationBand();
    void DrawDragOutline(double l, double t, double r, double b);
    void ApplyResizeDelta(double dx, double dy);
};

} // namespace vellum
