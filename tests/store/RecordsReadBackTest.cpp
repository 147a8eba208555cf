// Every record a save writes reads back from the file: texts that a record could not give
// back are refused where they come in, and a save refuses a page that would not read back.
#include "StoreFixture.h"

#include "text/ANotes.h"

#include <vellum/host.h>

namespace vellum {
namespace {

using namespace vellum::test;

using TextCreate = int32_t (*)(int32_t, const char*, int32_t, int32_t, int32_t, int32_t, uint32_t, uint32_t,
                               uint32_t, const char*, int32_t);

int32_t createWith(TextCreate create, int32_t key, const char* text)
{
    return create(key, text, 10, 10, 100, 60, 0xFFFF, 0xFFFFFF, 0, "Arial", -13);
}

int32_t lastErrorCode()
{
    const char* message = nullptr;
    return vellum_last_error(&message);
}

// A CR LF pair is a line break; a carriage return on its own and 0x1A are refused with a
// reason, for notes and labels alike, and nothing is created.
TEST_F(StoreTest, TextsThatAFileCannotKeepAreRefusedAtCreation)
{
    struct Case {
        const char* text;
        const char* kept; // null: refused
    };
    const Case cases[] = {
        {"one\r\ntwo", "one\ntwo"},
        {"ends with\r\n", "ends with\n"},
        {"lone\rreturn", nullptr},
        {"trailing\r", nullptr},
        {"end\x1A of file", nullptr},
        {"\r\r\n", nullptr},
    };
    for (TextCreate create : {TextCreate(CreateNotes), TextCreate(CreateLabel)}) {
        for (const Case& c : cases) {
            layer->table.destroyAll();
            const int32_t result = createWith(create, key, c.text);
            if (!c.kept) {
                EXPECT_EQ(result, -1) << c.text;
                EXPECT_EQ(lastErrorCode(), VELLUM_ERROR_ARGUMENT) << c.text;
                EXPECT_TRUE(layer->table.empty()) << c.text;
                continue;
            }
            ASSERT_EQ(result, 0) << c.text;
            EXPECT_STREQ(layer->table.at(0).object->GetText(), c.kept);
        }
    }
}

// An annotation whose text came in some other way (here set directly) and would not read
// back: the save is refused with a reason and the file and the host's string stay.
TEST_F(StoreTest, ASaveRefusesAPageThatWouldNotReadBack)
{
    const std::string file = path("kept.ann");
    addRectangles({10});
    ASSERT_GT(SaveAnnotation(key, 0, file.c_str()), 0);
    const std::string before = bytesOf(file);

    for (const char* text : {"a\rb", "a\x1A" "b"}) {
        auto note = std::make_unique<ANotes>(" 0 20 20 100 60 FFFF FFFF 0 16 0 0 0 0 0 0 0 0 0 0 0 0 \aArial\amemo");
        note->textFields.text = text;
        layer->table.add(std::move(note), AnnotationKind::Notes);
        EXPECT_EQ(SaveAnnotation(key, 0, file.c_str()), -1);
        EXPECT_EQ(lastErrorCode(), VELLUM_ERROR_ARGUMENT);
        EXPECT_EQ(bytesOf(file), before);

        char* container = nullptr;
        EXPECT_EQ(StreamSaveAnnotation(key, 0, &container), -1);
        EXPECT_EQ(container, nullptr);
        layer->table.destroyAll();
        addRectangles({10});
    }
}

} // namespace
} // namespace vellum
