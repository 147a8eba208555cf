/* A small run-time module for the module loading tests. */
#define EXPORT __attribute__((visibility("default")))

static int calls;

EXPORT int vellum_test_add(int a, int b) {
    ++calls;
    return a + b;
}

/* Calls since the module was loaded: module data lives as long as a reference does. */
EXPORT int vellum_test_calls(void) { return calls; }
