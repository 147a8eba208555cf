#include "LibraryLayer.h"

#include "PdfFailure.h"

namespace {

// Keys far from the small numbers hosts give their layers.
constexpr int32_t firstKey = 0x56504400;
constexpr int32_t keysTried = 256;

} // namespace

LibraryLayer::LibraryLayer(const std::string& stampLibrary)
{
    for (int32_t k = firstKey; k < firstKey + keysTried && key_ == 0; ++k)
        if (!IsAnnotation(k))
            key_ = k;
    window_ = vellum_window_create(1, 1, 0);
    if (key_ == 0 || !window_) {
        vellum_window_destroy(window_);
        throw PdfFailure(VELLUM_PDF_ERROR_LIBRARY, "no annotation layer could be made");
    }
    InitAnnotation(key_, window_, 0, nullptr, 0, stampLibrary.c_str());
}

LibraryLayer::~LibraryLayer()
{
    DestroyAnnotation(key_);
    vellum_window_destroy(window_);
}
