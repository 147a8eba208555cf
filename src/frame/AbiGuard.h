#pragma once

#include <utility>

namespace vellum {

// Runs the body of an exported function so that no exception leaves the library: any
// exception makes the call return `fallback` (for void functions, just return).
template <typename Result, typename Body>
Result guardedCall(Result fallback, Body&& body) noexcept
{
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        return fallback;
    }
}

template <typename Body>
void guardedCall(Body&& body) noexcept
{
    try {
        std::forward<Body>(body)();
    } catch (...) {
    }
}

} // namespace vellum
