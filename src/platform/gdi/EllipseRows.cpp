#include "platform/gdi/EllipseRows.h"

#include <algorithm>
#include <cmath>

namespace vellum::gdi {
namespace {

using Wide = __int128;

// Sizes up to this keep the products of the exact comparisons inside 128 bits; larger
// ellipses are rounded in floating point.
constexpr int64_t kExactLimit = int64_t(1) << 30;

// In doubled coordinates about the centre, with A = w - 1 and B = h - 1, the ellipse is
// (X / A)^2 + (Y / B)^2 = 1 and pixel x sits at X = 2x - A.

// The outline column of row Y on the left: the largest k <= A / 2 with
// B^2 (A + 1 - 2k)^2 >= A^2 (B^2 - Y^2).
int64_t rowOutline(int64_t A, int64_t B, int64_t Y) {
    if (B == 0) return 0;
    double s = double(A) * std::sqrt(std::max(0.0, 1 - double(Y) * double(Y) / (double(B) * double(B))));
    int64_t k = std::clamp<int64_t>(int64_t(std::floor((A + 1 - s) / 2)), 0, A / 2);
    if (A > kExactLimit || B > kExactLimit) return k;
    Wide rhs = Wide(A) * A * (Wide(B) * B - Wide(Y) * Y);
    auto holds = [&](int64_t kk) {
        Wide d = A + 1 - 2 * kk;
        return Wide(B) * B * d * d >= rhs;
    };
    while (k > 0 && !holds(k)) --k;
    while (k < A / 2 && holds(k + 1)) ++k;
    return k;
}

// The first column whose top outline pixel lies on or above row j: the smallest x with
// (2x - A)^2 B^2 < A^2 (B^2 - (B - 1 - 2j)^2); every column once j reaches the middle.
int64_t firstColumn(int64_t A, int64_t B, int64_t j) {
    if (A == 0 || j >= B / 2) return 0;
    int64_t c = B - 1 - 2 * j;
    double t = double(A) * std::sqrt(std::max(0.0, 1 - double(c) * double(c) / (double(B) * double(B))));
    int64_t x = std::clamp<int64_t>(int64_t(std::floor((A - t) / 2)) + 1, 0, A / 2 + 1);
    if (A > kExactLimit || B > kExactLimit) return x;
    Wide rhs = Wide(A) * A * (Wide(B) * B - Wide(c) * c);
    auto inside = [&](int64_t xx) {
        Wide d = 2 * xx - A;
        return d * d * B * B < rhs;
    };
    while (x > 0 && inside(x - 1)) --x;
    while (x <= A / 2 && !inside(x)) ++x;
    return x;
}

}  // namespace

int64_t EllipseRows::inset(int64_t w, int64_t h, int64_t j) {
    if (w <= 0 || h <= 0 || j < 0 || j >= h) return 0;
    int64_t A = w - 1, B = h - 1;
    if (2 * j > B) j = B - j;  // the lower half mirrors the upper
    int64_t left = std::min(rowOutline(A, B, 2 * j - B), firstColumn(A, B, j));
    return std::clamp<int64_t>(left, 0, A / 2);
}

}  // namespace vellum::gdi
