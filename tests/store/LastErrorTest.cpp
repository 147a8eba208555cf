// vellum_last_error: what the store's exported functions leave for the host when they fail.
#include "StoreFixture.h"

#include <cerrno>
#include <thread>

namespace vellum {
namespace {

using namespace vellum::test;

// Starts from null and keeps "(null)" for that case, so a message that was never set can be told
// from the empty one expected after a success. The returned code is dropped here; the tests ask
// for it with a null argument, and reading either one leaves the error in place for the next call.
std::string lastMessage()
{
    const char* message = nullptr;
    vellum_last_error(&message);
    return message ? message : "(null)";
}

TEST_F(StoreTest, FailedWriteNamesTheFileAndTheSystemsReason)
{
    addRectangles({10});
    const std::string file = path("letter.vlm");
    // Makes the write step fail as on a full disk, so ENOSPC and its system text can be expected
    // without filling one.
    ContainerFile::failStepForTesting(ContainerFile::Step::Write);
    EXPECT_EQ(SaveAnnotation(key, 0, file.c_str()), -1);
    EXPECT_EQ(vellum_last_error(nullptr), VELLUM_ERROR_FILE);
    EXPECT_EQ(vellum_last_system_error(), ENOSPC);
    EXPECT_EQ(lastMessage(), "cannot write " + file + ": No space left on device");

    // The hook is cleared before the same save is tried again; TearDown clears it too, so a test
    // that stops early does not pass the failure on.
    ContainerFile::failStepForTesting(std::nullopt);
    EXPECT_GT(SaveAnnotation(key, 0, file.c_str()), 0);
    EXPECT_EQ(vellum_last_error(nullptr), VELLUM_ERROR_NONE) << "a call that succeeds starts afresh";
    EXPECT_EQ(lastMessage(), "");
}

TEST_F(StoreTest, FolderThatDoesNotExist)
{
    addRectangles({10});
    const std::string file = path("no-such-folder/letter.vlm");
    EXPECT_EQ(SaveAnnotation(key, 0, file.c_str()), -1);
    EXPECT_EQ(vellum_last_system_error(), ENOENT);
    // The message names the folder, not letter.vlm, because the step that fails is creating the
    // temporary file beside the target.
    EXPECT_EQ(lastMessage(), "cannot create a temporary file in " + path("no-such-folder") + ": No such file or directory");
}

TEST_F(StoreTest, LoadingAndPageOperationsSayWhyNothingWasRead)
{
    const std::string missing = path("missing.vlm");
    // Loading returns 0 here, as it does for a page without annotations, so only the error code
    // tells the host that the file could not be read.
    EXPECT_EQ(LoadAnnotation(key, 0, missing.c_str()), 0);
    EXPECT_EQ(vellum_last_error(nullptr), VELLUM_ERROR_FILE);
    EXPECT_EQ(lastMessage(), "cannot open " + missing + ": No such file or directory");

    const std::string shortFile = path("short.vlm");
    writeBytes(shortFile, "12345");
    EXPECT_EQ(RemoveAnnotation(key, 0, shortFile.c_str()), 0);
    EXPECT_EQ(vellum_last_error(nullptr), VELLUM_ERROR_DAMAGED);
    EXPECT_EQ(lastMessage(), shortFile + ": 5 bytes, shorter than a container's header");

    // Source and destination are the same file, and that is reported as a bad argument although
    // the file is damaged as well.
    EXPECT_EQ(CopyAnnotation(key, 0, shortFile.c_str(), 0, shortFile.c_str()), 0);
    EXPECT_EQ(vellum_last_error(nullptr), VELLUM_ERROR_ARGUMENT);
}

// Refusals of the page operations, by code, for files and strings.
TEST_F(StoreTest, RefusalsCarryTheirCode)
{
    addRectangles({10});
    char* container = nullptr;
    // 100 is the first page number past the range. With no file involved, the message calls its
    // subject "the container string".
    EXPECT_EQ(StreamSaveAnnotation(key, 100, &container), -1);
    EXPECT_EQ(vellum_last_error(nullptr), VELLUM_ERROR_PAGE_RANGE);
    EXPECT_EQ(lastMessage(), "the container string: page numbers run from 0 to 99");

    const std::string file = path("pages.vlm");
    writeBytes(file, onDisk(containerOfPages({0, 99})));
    // Inserting at 0 moves each page up by one, so page 99 would become 100 and the whole
    // operation is refused.
    EXPECT_EQ(InsertAnnotation(key, 0, file.c_str()), -1);
    EXPECT_EQ(vellum_last_error(nullptr), VELLUM_ERROR_PAGE_RANGE);
    EXPECT_EQ(lastMessage(), file + ": page numbers run from 0 to 99");

    std::string damaged = containerOfPages({0});
    damaged[30] = 'x'; // inside the directory line's offset
    writeBytes(file, onDisk(damaged));
    EXPECT_EQ(SaveAnnotation(key, 1, file.c_str()), -1);
    EXPECT_EQ(vellum_last_error(nullptr), VELLUM_ERROR_DAMAGED);
}

// A container string as the file holds it (CR LF, a 0x1A at the end) loads nothing and
// says why; the helper gives the form the string functions read.
TEST_F(StoreTest, AFileFormStringSaysWhyAndTheHelperGivesTheMemoryForm)
{
    addRectangles({10, 20});
    char* saved = nullptr;
    ASSERT_GT(StreamSaveAnnotation(key, 3, &saved), 0);
    const std::string memory = saved;
    // The string returned by the save belongs to the host and goes back through vellum_free, so it
    // is copied first.
    vellum_free(saved);
    const std::string fileForm = onDisk(memory) + "\x1A";

    EXPECT_EQ(StreamLoadAnnotation(key, 3, fileForm.c_str()), 0);
    EXPECT_EQ(vellum_last_error(nullptr), VELLUM_ERROR_DAMAGED);
    EXPECT_NE(lastMessage().find("vellum_container_from_file_form"), std::string::npos) << lastMessage();

    char* converted = vellum_container_from_file_form(fileForm.data(), fileForm.size());
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(std::string(converted), memory);
    EXPECT_EQ(StreamLoadAnnotation(key, 3, converted), 2);
    EXPECT_EQ(vellum_last_error(nullptr), VELLUM_ERROR_NONE);
    vellum_free(converted);

    // Null with size 0 is valid input and gives an allocated empty string that must be freed; null
    // with size 4 is an argument error.
    char* empty = vellum_container_from_file_form(nullptr, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_STREQ(empty, "");
    vellum_free(empty);
    EXPECT_EQ(vellum_container_from_file_form(nullptr, 4), nullptr);
    EXPECT_EQ(vellum_last_error(nullptr), VELLUM_ERROR_ARGUMENT);

    // A page that is not in the sound part of a damaged string is no silent empty page.
    std::string damaged = memory;
    // Index 30 lies in the offset field of the first directory line: 22 header characters, two for
    // the page and a blank put that field at 25 to 34.
    damaged[30] = 'x';
    EXPECT_EQ(StreamLoadAnnotation(key, 3, damaged.c_str()), 0);
    EXPECT_EQ(vellum_last_error(nullptr), VELLUM_ERROR_DAMAGED);
}

TEST_F(StoreTest, EachThreadHasItsOwnLastError)
{
    EXPECT_EQ(LoadAnnotation(key, 0, path("missing.vlm").c_str()), 0);
    int32_t seenByOtherThread = -1;
    // The join comes before the value is read, so the two threads never touch the variable at
    // once.
    std::thread([&] { seenByOtherThread = vellum_last_error(nullptr); }).join();
    EXPECT_EQ(seenByOtherThread, VELLUM_ERROR_NONE);
    EXPECT_EQ(vellum_last_error(nullptr), VELLUM_ERROR_FILE);
}

TEST_F(StoreTest, CreationRefusalsAreExplained)
{
    // Each creation returns the index it was given, counting up from 0; the loop stops at the
    // first that differs, as the next check needs a table that is exactly full.
    for (int32_t i = 0; i < AnnotationTable::capacity; ++i)
        ASSERT_EQ(CreateRectangle(key, i, 0, 1, 1, 1, 0, 0, 0, 0, 0), i);
    EXPECT_EQ(CreateRectangle(key, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0), -1);
    EXPECT_EQ(vellum_last_error(nullptr), VELLUM_ERROR_TABLE_FULL);
    // The table is still full and both point arrays are null, yet the negative count is what gets
    // reported.
    EXPECT_EQ(CreatePolyline(key, nullptr, nullptr, -2, 1, 0, 0), -1);
    EXPECT_EQ(vellum_last_error(nullptr), VELLUM_ERROR_ARGUMENT);
    EXPECT_EQ(lastMessage(), "a negative point count");
}

} // namespace
} // namespace vellum
