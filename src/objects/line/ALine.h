#pragma once

#include "objects/AObject.h"

#include <memory>
#include <string>
#include <string_view>

namespace vellum {

// The straight-line annotation (kind 3, record tag LINE): a segment between two end
// points drawn with the annotation's pen; created by a press, drag and release, moved as
// a whole, reshaped by dragging either end point (two handles). Base of APointer.
class ALine : public AObject {
public:
    // From the settings file: the six pen and fill keys of section "Line". No geometry
    // until BeginCreate.
    ALine();

    // From a record payload "%ld %ld %ld %ld %ld %ld %lX" = startX startY endX endY
    // penWidth penStyle foreColor, values as they stand; backColor, fillMode and pattern
    // are 0xFFFFFF, 1 and 100. Parsing stops at the first missing number (see FromRecord).
    explicit ALine(std::string_view payload);

    // The annotation of a record, or null when the payload holds fewer than the seven
    // numbers: a line without both end points is not loaded.
    static std::unique_ptr<ALine> FromRecord(std::string_view payload);

    static constexpr const char* recordTag = "LINE";
    static constexpr int recordNumbers = 7;
    // The records are formatted into a buffer of this size.
    static constexpr size_t recordBufferSize = 100;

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
    // Within trunc(penWidth * zoom * 0.5 + 6) pixels of the segment, the foot of the
    // perpendicular on it: a point beyond either end never hits.
    int32_t HitTest(int32_t x, int32_t y) override;
    int32_t HitBody(int32_t x, int32_t y) override;
    // The inverted segment between two window points (R2_NOT: twice restores).
    void DrawOutline(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    // Box 1 at the first end point, box 2 at the second, each a 10-unit square pushed
    // outward by half the pen width on each axis.
    void LayoutHandles() override;
    void ShowContextMenu(int32_t x, int32_t y) override;
    // 510 the line style dialog, 512 the foreground colour; nothing else.
    void OnCommand(uint32_t command) override;
    std::string ToRecord() override;
    // 31: the window box around the line, its pen, 12 more pixels and `margin` more
    // document units.
    virtual void GetHandleBox(gdi::Rect& windowRect, int32_t margin);

    // Fields, after those of AObject.
    int32_t startX = 0; // first end point; during a creation the press in view pixels
    int32_t startY = 0;
    int32_t endX = 0;   // second end point
    int32_t endY = 0;
    int32_t lastX = 0;  // last pointer seen during a move or resize, view pixels
    int32_t lastY = 0;
    double dragStartX = 0; // end points as reals during a move or resize; the pointer
    double dragStartY = 0; // (view pixels) during a creation
    double dragEndX = 0;
    double dragEndY = 0;

protected:
    // The settings constructor of a kind of its own section (APointer: "Pointer"). The
    // section comes wrapped so that a payload text never picks this constructor.
    struct SettingsSection {
        const char* name;
    };
    explicit ALine(SettingsSection section);

    // Whether the payload starts with the seven numbers of a line record.
    static bool HoldsLineNumbers(std::string_view payload);

    // "[tag] " and the seven values.
    std::string FormatLineRecord(const char* tag) const;

    // Draws the kind's strokes between two points of one space with what is selected in
    // dc: the segment here, the segment and the head in APointer.
    virtual void StrokeShape(gdi::DeviceContext& dc, gdi::Point from, gdi::Point to);

    // Paint's frame: the window's DC when dc is null, the clip region, a pen of penStyle,
    // trunc(penWidth * zoom) wide, in foreColor; then StrokeShape between the points.
    // Nothing while the line is not complete (a creation under way has no end points).
    void PaintStrokes(gdi::DeviceContext* dc, gdi::Point from, gdi::Point to);

    // The drag reals mapped to the window, trunc((d - origin) * zoom + offset).
    gdi::Point DragStartInWindow() const;
    gdi::Point DragEndInWindow() const;

    // h of the layout: half the pen width, truncated.
    int64_t HalfPen() const { return penWidth / 2; }

private:
    // The rubber band of a creation, from the press to the pointer; twice erases it.
    void DrawCreationBand();
    void DrawDragOutline();
    void ApplyResizeDelta(double dx, double dy);
    // The handle box grown by 10 pixels, as every repaint of the line asks for.
    gdi::Rect RepaintBox(int32_t margin);
};

} // namespace vellum
