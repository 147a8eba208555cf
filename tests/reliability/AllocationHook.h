#pragma once
// The test build's allocation-failure hook: this executable replaces the global operator
// new, so that the n-th allocation after arming throws std::bad_alloc as if memory had run
// out. The library's own behaviour is untouched; only this test executable counts.
#include <cstdint>

namespace vellum::test::allocation {

// Fails the `n`-th allocation from now (1-based); 0 counts without failing.
void arm(int64_t n);
// Stops failing and counting; returns the allocations counted since arm().
int64_t disarm();
// Whether the armed failure has happened.
bool failed();

// Bytes currently allocated through operator new and the most at any time since the last
// resetPeak() (a load must not copy a block per directory line).
int64_t liveBytes();
int64_t peakBytes();
void resetPeak();

} // namespace vellum::test::allocation
