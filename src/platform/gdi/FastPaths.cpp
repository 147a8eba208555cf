/*
 * Holds one process-wide flag, initially on; relaxed access suffices because it orders no other
 * data.
 */
#include "platform/gdi/FastPaths.h"

#include <atomic>

namespace vellum::gdi {
namespace {
std::atomic<bool> fastPathsOn{true};
}

bool FastPaths::enabled() { return fastPathsOn.load(std::memory_order_relaxed); }
void FastPaths::setEnabled(bool on) { fastPathsOn.store(on, std::memory_order_relaxed); }

}  // namespace vellum::gdi
