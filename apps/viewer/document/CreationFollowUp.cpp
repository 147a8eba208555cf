#include "document/CreationFollowUp.h"

#include <vellum/host.h>

#include <vector>

bool CreationFollowUp::opensText(uint32_t kind) { return kind == VELLUM_KIND_NOTES || kind == VELLUM_KIND_LABEL; }

void CreationFollowUp::follow(AnnotationLayer& layer, uint32_t finished, const std::function<void()>& edited) const {
    if (finished == 0 || layer.busy()) return;
    // The text command goes to the selection: the new annotation (the top of the table)
    // is selected for it and left as the creation left it. OK keeps the typed text;
    // Cancel leaves the annotation with its default one.
    if (textAtOnce && opensText(finished)) {
        const std::vector<VellumAnnotationInfo> boxes = layer.boxes();
        const int32_t before = layer.selection().index;
        if (!boxes.empty() && boxes.back().kind == static_cast<int32_t>(finished) && layer.select(boxes.back().index)) {
            layer.command(VELLUM_CMD_TEXT);
            if (before < 0) layer.deselect();
            if (edited) edited();
        }
    }
    if (stickyTools && !layer.creating()) {
        layer.command(finished);
        if (edited) edited();
    }
}
