// A label made from the settings checks the library's module instance: without one the
// person is told in a message box on the host window, and the label is made all the same.
#include "TextFixture.h"

#include "platform/ui/MessageBox.h"
#include "resources/ModuleInstance.h"
#include "text/ALabel.h"

namespace vellum::test {
namespace {

class LabelConstructionTest : public TextFixture {
protected:
    void TearDown() override
    {
        moduleInstance = kept_;
        TextFixture::TearDown();
    }
    void* const kept_ = moduleInstance;
};

TEST_F(LabelConstructionTest, AMissingModuleInstanceIsReportedAndTheLabelMadeAnyway)
{
    ASSERT_NE(moduleInstance, nullptr) << "kept when the module was loaded";
    struct Case {
        void* instance;
        size_t messageBoxes;
    };
    static int anything = 0;
    for (const Case c : {Case{nullptr, 1}, Case{&anything, 0}}) {
        backend_->clearRecord();
        moduleInstance = c.instance;
        writeSettings("[Label]\nText256=Signed\nFontHeight=22\n");
        ALabel label;
        size_t shown = 0;
        for (const ui::Shown& s : backend_->record()) {
            if (s.kind != ui::ShownKind::MessageBox)
                continue;
            ++shown;
            EXPECT_EQ(s.text, "HINSTANCE FAIL to 0");
            EXPECT_EQ(s.caption, "Error");
            EXPECT_EQ(s.flags, ui::MB_OK);
        }
        EXPECT_EQ(shown, c.messageBoxes);
        EXPECT_EQ(label.complete, 0);
        EXPECT_STREQ(label.GetText(), "Signed") << "made from the settings all the same";
        EXPECT_EQ(label.textFields.fontDescription.height, 22);
    }
}

} // namespace
} // namespace vellum::test
