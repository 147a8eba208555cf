#pragma once
// What an export adds to one page, as PDF text: the references of its new annotations
// (popups included) for /Annots, or of their appearances for a flattened page, and its
// /VellumPage dictionary.
#include "ExportTarget.h"

#include <string>
#include <vector>

struct PageAnnotations {
    int32_t number = 0;
    std::string annotations;        // "a 0 R b 0 R ", each followed by a blank
    std::vector<int> forms;         // the appearances, in drawing order
    std::string vellumPage;         // "<< /Position p /Resolution [ x y ] >>"

    static std::vector<PageAnnotations> of(ExportTarget& target, const std::vector<AnnotatedPage>& pages);
    // A picture page's /VellumPage, which names no position.
    static std::string resolutionOnly(const PageFrame& frame);
};
