/*
 * Mirrors the page's state onto the canvas's ATK object. The constructor sets name, role and
 * children once; the public calls then store an announcement, crosshair or summary, or pass the
 * selection to the children, and finish in update(). That method rebuilds the description from the
 * stored strings and, when the report is enabled, the keyboard lines.
 */
#include "access/PageAccessibility.h"

#include "view/PageCanvas.h"
#include "Translation.h"

PageAccessibility::PageAccessibility(GtkWidget* canvas, StateReport& report, AnnotationAccessibles::FrameSource frame)
    : canvas_(canvas), report_(report), summary_(_("No annotations")) {
    AtkObject* accessible = gtk_widget_get_accessible(canvas_);
    if (!accessible) return;
    atk_object_set_name(accessible, _("Page"));
    atk_object_set_role(accessible, ATK_ROLE_DOCUMENT_FRAME);
    children_ = std::make_unique<AnnotationAccessibles>(accessible, std::move(frame));
    PageCanvas::setChildren(canvas_, children_.get());
}

// Runs before the members are destroyed, so the canvas lets go of the children while they still
// exist.
PageAccessibility::~PageAccessibility() { PageCanvas::setChildren(canvas_, nullptr); }

void PageAccessibility::showAnnotations(const std::vector<AnnotationSummary::Item>& items, std::optional<size_t> selected) {
    summary_ = AnnotationSummary::describe(items);
    // The children are brought up to date before update(), because the report reads them back
    // through the accessible.
    if (children_) children_->update(items, selected);
    update();
}

void PageAccessibility::select(std::optional<size_t> selected) {
    if (children_) children_->select(selected);
    update();
}

void PageAccessibility::announce(const std::string& text, std::optional<std::pair<long, long>> crosshair) {
    announcement_ = text;
    crosshair_ = crosshair;
    update();
}

void PageAccessibility::clearAnnouncement() {
    if (announcement_.empty() && !crosshair_) return;
    announcement_.clear();
    crosshair_.reset();
    update();
}

void PageAccessibility::update() {
    AtkObject* accessible = gtk_widget_get_accessible(canvas_);
    // With "Moved" announced on an empty page this gives "Moved. No annotations".
    const std::string description = announcement_.empty() ? summary_ : announcement_ + ". " + summary_;
    if (accessible) atk_object_set_description(accessible, description.c_str());
    if (!report_.enabled()) return;
    std::string lines;
    if (!announcement_.empty()) lines += "announcement=" + announcement_ + "\n";
    if (crosshair_) lines += "crosshair=" + std::to_string(crosshair_->first) + " " + std::to_string(crosshair_->second) + "\n";
    lines += AnnotationAccessibles::report(accessible);
    report_.setKeyboard(lines);
}
