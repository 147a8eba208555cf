// How settings files are read: never from anything but a regular file, and parsed once per
// change of the file.
#include "platform/kernel/FileLookup.h"
#include "platform/kernel/Profile.h"
#include "platform/kernel/ProfileCache.h"
#include "platform/kernel/ScopedSettingsDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

using vellum::kernel::getPrivateProfileInt;
using vellum::kernel::getPrivateProfileString;
using vellum::kernel::ProfileCache;
using vellum::kernel::folderListingsForTesting;

std::string value(const char* section, const char* key, const char* fallback = "default") {
    char buffer[64];
    getPrivateProfileString(section, key, fallback, buffer, sizeof buffer, "wezo_txt.ini");
    return buffer;
}

// Fault: a FIFO named as the settings file hung the host at library load, and again at
// every main menu and creation. The read runs in a child that an alarm ends if it waits.
TEST(SettingsReading, APipeNamedAsTheSettingsFileIsNeverWaitedFor) {
    ScopedSettingsDir dir;
    ASSERT_EQ(::mkfifo((dir.path() + "/wezo_txt.ini").c_str(), 0644), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(10);
        const bool defaults = value("Menus", "New") == "default" &&
                              getPrivateProfileInt("Rectangle", "PENWIDTH", 7, "wezo_txt.ini") == 7u;
        ::_exit(defaults ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "the read waited on the pipe";
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << "defaults for a pipe";
}

TEST(SettingsReading, AFolderNamedAsTheSettingsFileGivesTheDefaults) {
    ScopedSettingsDir dir;
    ASSERT_EQ(::mkdir((dir.path() + "/wezo_txt.ini").c_str(), 0755), 0);
    EXPECT_EQ(value("Menus", "New"), "default");
}

// Fault: the settings file was opened and parsed again for every value (some hundred at
// each main menu). It is parsed once, and again as soon as it changes.
TEST(SettingsReading, TheFileIsParsedOncePerChange) {
    ScopedSettingsDir dir;
    ProfileCache::clear();
    const std::string file = dir.path() + "/wezo_txt.ini";
    // Written a minute ago, as a settings file usually was.
    const auto aMinuteAgo = [&] {
        std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));
    };
    dir.write("wezo_txt.ini", "[Menus]\nNew=first\n[Rectangle]\nPENWIDTH=3\n");
    aMinuteAgo();
    const uint64_t before = ProfileCache::loadsForTesting();
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(value("Menus", "New"), "first");
        EXPECT_EQ(getPrivateProfileInt("Rectangle", "PENWIDTH", 1, "wezo_txt.ini"), 3u);
    }
    EXPECT_EQ(ProfileCache::loadsForTesting() - before, 1u);

    // The same size, written at once: the change is seen at the next question. Within a
    // second of the write another one of the same size may keep the file's times (the
    // file system's clock is coarse), so until then each question reads the file.
    dir.write("wezo_txt.ini", "[Menus]\nNew=other\n[Rectangle]\nPENWIDTH=5\n");
    EXPECT_EQ(value("Menus", "New"), "other");
    EXPECT_EQ(getPrivateProfileInt("Rectangle", "PENWIDTH", 1, "wezo_txt.ini"), 5u);
    EXPECT_EQ(ProfileCache::loadsForTesting() - before, 3u);
    aMinuteAgo();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(value("Menus", "New"), "other");
    EXPECT_EQ(ProfileCache::loadsForTesting() - before, 4u) << "an older file is parsed once";

    ::unlink((dir.path() + "/wezo_txt.ini").c_str());
    EXPECT_EQ(value("Menus", "New"), "default") << "a removed file gives the defaults at once";
}

// Where no settings file is, its folder is listed once (for a name in another case), not
// at each of the settings a creation asks for; a file made later, in any case of its name,
// is seen at the next question.
TEST(SettingsReading, AMissingFileIsLookedForOncePerChangeOfItsFolder) {
    ScopedSettingsDir dir;
    ProfileCache::clear();
    // Changed a minute ago: a folder changed in the last second is listed at each question.
    std::filesystem::last_write_time(dir.path(), std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));
    const uint64_t before = folderListingsForTesting();
    for (int i = 0; i < 100; ++i) EXPECT_EQ(value("Menus", "New"), "default");
    EXPECT_EQ(folderListingsForTesting() - before, 1u);
    dir.write("WEZO_TXT.INI", "[Menus]\nNew=made later\n");
    EXPECT_EQ(value("Menus", "New"), "made later");
}

}  // namespace
