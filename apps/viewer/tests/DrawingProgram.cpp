// PDF pages are drawn by the viewer's program in a process of its own: the tests name the
// one built beside them before any test runs.
#include "PdfPageRender.h"

namespace {

const bool kDrawingProgramSet = (PdfPageRender::setProgram(VELLUM_VIEWER), true);

}  // namespace
