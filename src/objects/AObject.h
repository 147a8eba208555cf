#pragma once

#include "platform/gdi/Types.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace vellum {

namespace gdi {
class Bitmap;
class Brush;
class DeviceContext;
class Pen;
} // namespace gdi

// Values of the `fillMode` and `pattern` fields that the rules below name. The fields
// themselves stay plain integers: records may carry any value and keep it.
namespace fill {
inline constexpr int32_t transparent = 1;
inline constexpr int32_t opaque = 2;
inline constexpr int32_t transparentOnce = 200; // painted as 1, and replaced by 1 when painted
inline constexpr int32_t solidPattern = 100;    // pattern value: no hatch
} // namespace fill

// The base of every annotation kind: the state all kinds share (selection handles, pen,
// colours, fill) and the virtual interface through which the frame and the store drive an
// annotation without knowing its kind.
//
// Window points handed to the interface are client pixels of the current layer's window
// (currentLayer(), objects/LayerContext.h), each an unsigned 16-bit mouse coordinate
// widened to 32 bits. Geometry is kept in document units and mapped with the current
// layer's ViewMapping.
//
// Record texts: ToRecord returns the record line as a std::string that the caller owns;
// an empty string means "no record" (the base behaviour).
//
// Ownership: a layer's table holds its annotations by shared pointer, so that a modal loop
// opened for an annotation (ModalScope) can keep it alive while the host, calling back into
// the library meanwhile, removes it from the table. The table marks its members
// (EnterTable, LeaveTable); an annotation that has left its table takes no more results.
class AObject : public std::enable_shared_from_this<AObject> {
public:
    static constexpr int32_t maxHandles = 4;
    static constexpr int32_t customColorCount = 16;

    AObject();
    virtual ~AObject();
    AObject(const AObject&) = delete;
    AObject& operator=(const AObject&) = delete;

    // The virtual interface, in slot order. The base behaviour does nothing and answers 0,
    // null or an empty record.
    virtual void Invalidate(int32_t margin);                                         // 0
    virtual void Paint(gdi::DeviceContext* dc);                                      // 1: null = the window's DC
    virtual void PaintToBitmap(gdi::Bitmap& bitmap);                                 // 2
    virtual void BeginCreate(int32_t x, int32_t y);                                  // 3
    virtual void DragCreate(int32_t x, int32_t y);                                   // 4
    virtual void EndCreate(int32_t x, int32_t y);                                    // 5
    virtual void BeginMove(int32_t x, int32_t y);                                    // 6
    virtual void DragMove(int32_t x, int32_t y);                                     // 7
    virtual void EndMove(int32_t x, int32_t y);                                      // 8
    virtual void BeginResize(int32_t x, int32_t y, int32_t handle);                  // 9: handle 1-based
    virtual void DragResize(int32_t x, int32_t y);                                   // 10
    virtual void EndResize(int32_t x, int32_t y);                                    // 11
    virtual int32_t HitTest(int32_t x, int32_t y);                                   // 12: selection
    virtual int32_t HitBody(int32_t x, int32_t y);                                   // 13: move, context menu
    virtual void DrawOutline(int32_t left, int32_t top, int32_t right, int32_t bottom); // 14: window pixels
    virtual void LayoutHandles();                                                    // 15
    virtual void ShowContextMenu(int32_t x, int32_t y);                              // 16
    virtual int32_t HitOther();                                                      // 17
    virtual void OnCommand(uint32_t command);                                        // 18: low 16 bits count
    virtual const char* GetText();                                                   // 19: borrowed, or null
    virtual void DrawNodes();                                                        // 20
    virtual void SetText(const char* text);                                          // 21: copied
    virtual void ShowNodeMenu(int32_t x, int32_t y, int32_t onNode);                 // 22
    virtual int32_t HitNode(int32_t x, int32_t y);                                   // 23
    virtual int32_t HitSegment(int32_t x, int32_t y);                                // 24
    virtual void UpdateBounds();                                                     // 25
    virtual void BeginNodeDrag(int32_t x, int32_t y);                                // 26
    virtual void DragNode(int32_t x, int32_t y);                                     // 27
    virtual void EndNodeDrag(int32_t x, int32_t y);                                  // 28
    virtual void DrawNodeOutline();                                                  // 29
    virtual std::string ToRecord();                                                  // 30: "" = no record
    // 31: GetHandleBox(gdi::Rect& windowRect, int32_t margin), declared by ALine and APolyline.
    // 32: ComputeArrowHead(...), declared by APointer.

    // Operations shared by all kinds.

    // Leaves the table: complete = 0, then Invalidate(0).
    void Withdraw();
    // Becomes selected: LayoutHandles, then ToggleHandles.
    void Select();
    // Draws the handle squares inverted (10 by 10 window pixels around each handle box's
    // mapped centre, whatever the zoom); drawing them twice restores the window.
    void ToggleHandles();
    // 1-based number of the first handle whose square (bounds inclusive) holds the point,
    // 0 for none.
    int32_t HitHandle(int32_t x, int32_t y) const;

    // The colour dialog on foreColor / backColor, starting from the current colour, with
    // this annotation's custom colours. Cancel changes nothing.
    void ChooseForeColor();
    void ChooseBackColor();

    void GetLineStyle(int32_t& style, int32_t& width) const;
    // Does nothing when both values are unchanged; a thinner pen repaints penWidth + 2
    // more document units around the annotation, and the area it had with the old pen.
    void SetLineStyle(int32_t style, int32_t width);
    void GetFillStyle(int32_t& mode, int32_t& patternValue) const;
    void SetFillStyle(int32_t mode, int32_t patternValue);

    // Pen rule: style penStyle, colour foreColor, the given width (trunc(penWidth * zoom)
    // for the window, penWidth for a bitmap). A style code outside 0..6 draws solid.
    gdi::Pen MakePen(int32_t width) const;
    // Fill brush rule: hollow for (1, 100), solid foreColor for (2, 100), otherwise hatched
    // in foreColor with the stored pattern. fillMode 200 is replaced by 1 first, for good.
    // A pattern that is no hatch code (only a record can carry one) is handed to the
    // platform's hatched brush as it stands, which draws such codes as its cross hatch.
    gdi::Brush MakeFillBrush();
    // Background mode for the drawing: opaque for fillMode 2, transparent for every other.
    gdi::BackgroundMode FillBackgroundMode() const;

    // Fields, in order.
    int32_t activeHandle = 0;      // handle being dragged during a resize (1-based), else 0
    int32_t handleCount = 0;       // valid boxes in `handles`; set by each kind's constructors
    std::array<gdi::Rect, maxHandles> handles{}; // handle boxes in document units
    int32_t creating = 0;          // 1 after BeginCreate
    int32_t complete = 0;          // 1 once finished
    gdi::ColorRef foreColor = 0;   // pen, solid and hatch colour
    std::array<gdi::ColorRef, customColorCount> customColors{}; // colour dialog slots, white
    int32_t penWidth = 1;          // document units
    int32_t penStyle = 0;          // gdi::PenStyle code
    int32_t fillMode = fill::transparent;
    int32_t pattern = fill::solidPattern; // gdi::HatchStyle code or 100
    gdi::ColorRef backColor = 0xFFFFFF;
    uint8_t iconic = 0;            // notes and labels shown as an icon

    // All custom colours back to white.
    void ResetCustomColors();

    // Membership of a layer's table, kept by the table alone.
    void EnterTable() { inTable_ = true; }
    void LeaveTable() { inTable_ = false; }
    bool InTable() const { return inTable_; }

    // The six pen and fill keys of a kind's settings section (PENWIDTH, PENSTYLE,
    // FORECOLOR, BACKCOLOR, TRANSPARENT, PATTERN), the style, fill mode and pattern
    // through MapPenStyle, MapFillMode and MapPattern.
    void ApplyShapeSettings(const char* section);

private:
    void ChooseColorInto(gdi::ColorRef& color);

    bool inTable_ = false;
};

// Settings values to field values.
int32_t MapPenStyle(int32_t value);   // 1, 2, 3, 5, 6 kept; everything else 0
int32_t MapFillMode(int32_t value);   // 2 and 200 kept; everything else 1
int32_t MapPattern(int32_t value);    // 0..5 kept; everything else 100

// Square root, 0 for a negative argument (and for NaN).
float SafeSqrt(float value);

// The 10 by 10 square around the centre of (left, top, right, bottom): cx = left +
// (right - left) / 2, cy likewise (halves truncated toward zero), square cx - 5 .. cx + 5.
gdi::Rect HandleSquare(int32_t left, int32_t top, int32_t right, int32_t bottom);

// left <= x <= right and top <= y <= bottom.
bool PointInRect(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom);
inline bool PointInRect(int32_t x, int32_t y, const gdi::Rect& r)
{
    return PointInRect(x, y, r.left, r.top, r.right, r.bottom);
}

} // namespace vellum
