#pragma once
// Every host API call runs its body through guarded(): no exception leaves the library.
#include <cstdint>
#include <utility>

namespace vellum::ui {

template <class Result, class Body>
Result guarded(Result fallback, Body&& body) noexcept {
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        return fallback;
    }
}

template <class Body>
void guarded(Body&& body) noexcept {
    try {
        std::forward<Body>(body)();
    } catch (...) {
    }
}

// Writes an optional out-parameter.
inline void putOut(int32_t* out, int32_t value) {
    if (out) *out = value;
}

}  // namespace vellum::ui
