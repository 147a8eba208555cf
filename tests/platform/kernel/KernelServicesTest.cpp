/*
 * Checks the settings directory lookup, the replaceable clock, the text mode conversions and the
 * loading of modules against fixed results. Environment variables and the clock belong to the
 * whole process, so the tests put them back: variables through the destructors of ScopedEnv and
 * ScopedSettingsDir, the clock by an explicit reset. The module test is one sequence in which each
 * step relies on the reference count and call counter left by the steps before it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/kernel/Clock.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/SettingsDirectory.h"
#include "platform/kernel/TextMode.h"
#include "platform/kernel/ScopedSettingsDir.h"

namespace {

using namespace vellum::kernel;

// Sets a variable, or removes it for a null value, until the end of the scope. Nested objects undo
// their changes in reverse order. The name is kept as a pointer and must outlive the object, as
// the literals used here do.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, because setenv may invalidate the pointer
        // getenv returned. had_ tells a variable that was empty from one that was not set, so the
        // destructor can restore either state.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value) ::setenv(name, value, 1); else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_) ::setenv(name_, old_.c_str(), 1); else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(SettingsDirectoryTest, EnvironmentDecidesInOrder) {
    ScopedEnv home("HOME", "/home/person");
    {
        ScopedEnv system("VELLUM_SYSTEM_DIR", "/srv/vellum");
        ScopedEnv xdg("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(settingsDirectory(), "/srv/vellum");
        EXPECT_EQ(settingsFilePath("wezo_txt.ini"), "/srv/vellum/wezo_txt.ini");
    }
    {
        // An empty value counts as not set: the lookup goes on to XDG_CONFIG_HOME and appends the
        // folder name there, which it does not do for VELLUM_SYSTEM_DIR.
        ScopedEnv system("VELLUM_SYSTEM_DIR", "");
        ScopedEnv xdg("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(settingsDirectory(), "/cfg/vellum");
    }
    ScopedEnv system("VELLUM_SYSTEM_DIR", nullptr);
    ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(settingsDirectory(), "/home/person/.config/vellum");
}

TEST(SettingsDirectoryTest, CopyFollowsTheBufferRules) {
    ScopedEnv system("VELLUM_SYSTEM_DIR", "/srv/vellum");  // 11 characters
    char buffer[190];
    EXPECT_EQ(copySettingsDirectory(buffer, sizeof buffer), 11u);
    EXPECT_STREQ(buffer, "/srv/vellum");
    // Room for the 11 characters but not for the terminator. The call then returns 12, more than
    // any successful copy into this buffer could, and leaves an empty string instead of a cut
    // path.
    char small[11] = "xxxxxxxxxx";
    EXPECT_EQ(copySettingsDirectory(small, sizeof small), 12u);  // size needed, terminator included
    EXPECT_EQ(small[0], '\0');
    EXPECT_EQ(copySettingsDirectory(buffer, 12), 11u);
}

TEST(ClockTest, TestClockReplacesTheSystemClockUntilReset) {
    setTestClock(LocalTime{2024, 3, 5, 9, 7, 0, 2});
    const LocalTime fixed = localTime();
    EXPECT_EQ(fixed.year, 2024);
    EXPECT_EQ(fixed.month, 3);
    EXPECT_EQ(fixed.day, 5);
    EXPECT_EQ(fixed.hour, 9);
    EXPECT_EQ(fixed.minute, 7);
    // Must come before the next reading, and also keeps the fixed time from leaking into later
    // tests.
    setTestClock(std::nullopt);
    const LocalTime now = localTime();
    EXPECT_GE(now.year, 2024);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    EXPECT_LE(now.dayOfWeek, 6);
}

TEST(TextModeTest, WritingStoresLineFeedsAsCrLf) {
    EXPECT_EQ(toTextModeBytes("a\nb\n"), "a\r\nb\r\n");
    EXPECT_EQ(toTextModeBytes("a\r\nb"), "a\r\r\nb");  // an existing CR is written as it is
    EXPECT_EQ(toTextModeBytes(""), "");
}

TEST(TextModeTest, ReadingDropsEveryCrAndStopsAt1A) {
    struct Case {
        std::string bytes, text;
    } cases[] = {
        {"a\r\nb\r\n", "a\nb\n"},
        {"a\rb", "ab"},                           // a lone CR is dropped too
        {"one\r\ntwo\x1Ahidden\r\n", "one\ntwo"}, // 0x1A ends the data
        {"\x1A", ""},
        {std::string("nul\0kept", 8), std::string("nul\0kept", 8)},
    };
    for (const Case& c : cases) EXPECT_EQ(fromTextModeBytes(c.bytes), c.text);
}

TEST(TextModeTest, FilesRoundTripAndMissingFilesFail) {
    ScopedSettingsDir dir;
    const std::string path = dir.path() + "/container.txt";
    ASSERT_TRUE(writeTextFile(path, "[PAGE 1]\nline\n"));
    // The bytes on disk carry CR LF, while reading as text gives back the line feeds that were
    // written.
    EXPECT_EQ(readBinaryFile(path).value(), "[PAGE 1]\r\nline\r\n");
    EXPECT_EQ(readTextFile(path).value(), "[PAGE 1]\nline\n");
    ASSERT_TRUE(writeBinaryFile(path, "raw\r\n"));
    EXPECT_EQ(readBinaryFile(path).value(), "raw\r\n");
    EXPECT_FALSE(readTextFile(dir.path() + "/missing.txt").has_value());
    EXPECT_FALSE(writeTextFile(dir.path() + "/no/such/folder/file.txt", "x"));
}

TEST(ModuleTest, LoadsBesideTheLibraryResolvesAndCountsReferences) {
    ASSERT_EQ(Module::libraryDirectory(), VELLUM_TEST_MODULE_DIR);
    Module first = Module::load("libvellum_test_module.so");
    ASSERT_TRUE(first.loaded());
    EXPECT_EQ(first.path(), std::string(VELLUM_TEST_MODULE_DIR) + "/libvellum_test_module.so");
    auto add = first.function<int (*)(int, int)>("vellum_test_add");
    auto calls = first.function<int (*)()>("vellum_test_calls");
    ASSERT_NE(add, nullptr);
    ASSERT_NE(calls, nullptr);
    EXPECT_EQ(add(2, 3), 5);
    EXPECT_EQ(first.symbol("no_such_entry"), nullptr);

    {
        // A second load (a name differing in case finds the same file) adds a reference;
        // the module, and its data, stay while one is held.
        Module second = Module::load("LIBVELLUM_TEST_MODULE.SO");
        ASSERT_TRUE(second.loaded());
        EXPECT_EQ(second.path(), first.path());
        EXPECT_EQ(Module::references(first.path()), 2);
    }
    EXPECT_EQ(Module::references(first.path()), 1);
    // One call of vellum_test_add so far. Still 1 after the second load and release, so neither
    // set the module's data back.
    EXPECT_EQ(calls(), 1);

    // Moving hands the reference over instead of adding one: the source is unloaded and the count
    // stays 1.
    Module moved = std::move(first);
    EXPECT_FALSE(first.loaded());
    EXPECT_EQ(Module::references(moved.path()), 1);
    // Copied first, because the path is needed for the count after reset() has given up the
    // module.
    const std::string path = moved.path();
    moved.reset();
    EXPECT_EQ(Module::references(path), 0);
}

TEST(ModuleTest, MissingModulesAndEntriesGiveNothing) {
    EXPECT_FALSE(Module::load("libno_such_module.so").loaded());
    EXPECT_FALSE(Module::load("").loaded());
    EXPECT_FALSE(Module::load("/no/such/libmodule.so").loaded());
    Module none;
    EXPECT_EQ(none.symbol("anything"), nullptr);
    EXPECT_EQ(none.path(), "");
}

}  // namespace
