#pragma once
// A command run as the tool ends it: its exit status, or the status of the failure that
// ended it with the failure's message on standard error; and a failure too when it left
// platform objects behind (every bitmap, window and layer is owned by a scope that has
// ended by then).
#include <functional>

int reportedRun(const std::function<int()>& command);
