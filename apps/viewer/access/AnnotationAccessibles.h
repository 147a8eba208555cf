#pragma once
// The accessible children of the page's canvas: one object a page annotation, in the
// order Tab goes through them (reading order), replaced whenever the annotations
// change; the one the keyboard selected carries the selected and focused states.
#include "access/AnnotationAccessible.h"
#include "access/AnnotationSummary.h"
#include "view/ViewGeometry.h"
#include "view/ViewRotation.h"

#include <functional>
#include <optional>
#include <vector>

class AnnotationAccessibles {
public:
    // Where the canvas is: the view's mapping, its device scale, the canvas's top left
    // corner in the coordinates asked for (logical pixels), and the view's turn.
    struct Frame {
        ViewMapping mapping;
        int scale = 1;
        int canvasX = 0, canvasY = 0;
        ViewRotation rotation;
    };
    using FrameSource = std::function<std::optional<Frame>(AtkCoordType)>;

    AnnotationAccessibles(AtkObject* parent, FrameSource frame);
    ~AnnotationAccessibles();
    AnnotationAccessibles(const AnnotationAccessibles&) = delete;
    AnnotationAccessibles& operator=(const AnnotationAccessibles&) = delete;

    // The page's annotations in the table's order; `selected` a table position.
    void update(const std::vector<AnnotationSummary::Item>& items, std::optional<size_t> selected);
    void select(std::optional<size_t> selected);
    int count() const { return static_cast<int>(children_.size()); }
    AtkObject* child(int index) const;  // not a new reference; null out of range

    // For the end-to-end test: a line for each child of an accessible object, as ATK
    // tells it: "accessible_child=name|description|x y width height on the screen|
    // selected or unselected".
    static std::string report(AtkObject* parent);

    // The annotation's box on the screen, in logical pixels (at least 1 by 1).
    static AnnotationAccessible::Extents extentsOf(const AnnotationSummary::Item& item, const Frame& frame);
    static std::string nameOf(const AnnotationSummary::Item& item);
    static std::string descriptionOf(const AnnotationSummary::Item& item);

private:
    struct Child {
        ObjectRef<AtkObject> object;
        size_t position;  // in the table
        AnnotationSummary::Item item;
    };
    void clear();

    AtkObject* parent_;
    FrameSource frame_;
    std::vector<Child> children_;
};
