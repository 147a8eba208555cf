#include "LibraryLayer.h"

#include "PdfFailure.h"

#include <vellum/host.h>

#include <new>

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
    // InitAnnotation gives no result; a layer that memory ran out for names no layer, which
    // the resolution call (0: the default it has anyway) says.
    if (vellum_set_document_resolution(key_, 0) != 1) {
        vellum_window_destroy(window_);
        throw std::bad_alloc();
    }
}

LibraryLayer::~LibraryLayer()
{
    DestroyAnnotation(key_);
    vellum_window_destroy(window_);
}
