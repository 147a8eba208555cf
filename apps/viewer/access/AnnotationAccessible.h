#pragma once
// One annotation of the page as assistive technologies see it: an ATK object of the
// comment role (ATK's role for annotations in a document) whose name is the kind and
// text, whose description is its place in document pixels, with its extents on the
// screen (AtkComponent) and the selected and focused states while it is selected.
#include "ui/ObjectRef.h"

#include <atk/atk.h>

#include <functional>
#include <optional>
#include <string>

class AnnotationAccessible {
public:
    struct Extents {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Extents&) const = default;
    };
    // The extents in a coordinate system of ATK's; nullopt when the page is not shown.
    using ExtentsSource = std::function<std::optional<Extents>(AtkCoordType)>;

    static GType type();
    static ObjectRef<AtkObject> create(AtkObject* parent, int index, const std::string& name,
                                       const std::string& description, ExtentsSource extents);
    static bool isSelected(AtkObject* object);
    // Tells listeners of the change (state-change signals).
    static void setSelected(AtkObject* object, bool selected);
    // The annotation left the page: the object says so (defunct) and knows no extents.
    static void retire(AtkObject* object);
};
