/*
 * Sets up an annotation layer on a window of its own and, on destruction, takes the layer down
 * before its window.
 */
#include "HeadlessLayer.h"

HeadlessLayer::HeadlessLayer(const std::string& stampLibrary, int32_t width, int32_t height)
    : window_(vellum_window_create(width, height, 0))
{
    if (window_)
        InitAnnotation(key_, window_, 0, nullptr, 0, stampLibrary.c_str());
}

HeadlessLayer::~HeadlessLayer()
{
    if (!window_)
        return;
    DestroyAnnotation(key_);
    vellum_window_destroy(window_);
}
