#pragma once
// What assistive technologies are told of the page shown: the canvas is named "Page"
// and described by what the keyboard did last followed by a summary of the annotations,
// and has an accessible child for each annotation. For the end-to-end test the same goes
// into the state report (the announcement, the crosshair, the children as ATK gives them).
#include "access/AnnotationAccessibles.h"
#include "ui/StateReport.h"

#include <gtk/gtk.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class PageAccessibility {
public:
    // `canvas` is a PageCanvas; `report` outlives this.
    PageAccessibility(GtkWidget* canvas, StateReport& report, AnnotationAccessibles::FrameSource frame);
    ~PageAccessibility();
    PageAccessibility(const PageAccessibility&) = delete;
    PageAccessibility& operator=(const PageAccessibility&) = delete;

    // The page's annotations, bottom first; `selected` a table position.
    void showAnnotations(const std::vector<AnnotationSummary::Item>& items, std::optional<size_t> selected);
    void select(std::optional<size_t> selected);
    // What the keyboard did, and where its crosshair is (document units) while it draws.
    void announce(const std::string& text, std::optional<std::pair<long, long>> crosshair);
    void clearAnnouncement();

private:
    void update();

    GtkWidget* canvas_;
    StateReport& report_;
    std::unique_ptr<AnnotationAccessibles> children_;
    std::string summary_;
    std::string announcement_;
    std::optional<std::pair<long, long>> crosshair_;
};
