#pragma once
// The pictures fixture with a stamp library file of the test's own (not there until a
// test writes it) and the clock fixed at 5 March 2024, 9:07.
#include "PictureFixture.h"

#include "platform/kernel/Clock.h"
#include "platform/kernel/FileReplace.h"
#include "platform/kernel/TextMode.h"
#include "resources/DialogTemplates.h"
#include "stamps/StampLibrary.h"

#include <fstream>

namespace vellum::test {

class StampFixture : public PictureFixture {
protected:
    void SetUp() override
    {
        PictureFixture::SetUp();
        libraryPath_ = path("stamps.lib");
        layer_.stampLibraryPath = libraryPath_;
        kernel::setTestClock(kernel::LocalTime{2024, 3, 5, 9, 7, 0, 2});
    }
    void TearDown() override
    {
        kernel::setTestClock(std::nullopt);
        kernel::failReplaceStepForTesting(std::nullopt);
        EXPECT_EQ(StampLibrary::instance().stampCount(), 0) << "the library in memory was not released";
        PictureFixture::TearDown();
    }

    // The library file in its in-memory form (line feeds), as the file has it.
    void writeLibrary(const std::string& text) const { std::ofstream(libraryPath_, std::ios::binary) << kernel::toTextModeBytes(text); }
    std::string library() const { return kernel::readTextFile(libraryPath_).value_or("<missing>"); }

    // Scripts "choose the stamp at list position `position`" in the stamp dialog.
    void scriptChoose(int position)
    {
        backend_->select(stampDialog::stampList, position, "STAMP");
        backend_->press(stampDialog::ok, "STAMP");
    }
    // Scripts a new text stamp through the text dialog.
    void scriptNewTextStamp(const std::string& name, const std::string& text)
    {
        backend_->press(stampDialog::createText, "STAMP");
        backend_->setText(stampDialog::nameField, name, "TEXTSTAMP");
        backend_->setText(stampDialog::textField, text, "TEXTSTAMP");
        backend_->press(stampDialog::ok, "TEXTSTAMP");
    }

    const ui::Shown* shown(const std::string& name) const
    {
        for (const ui::Shown& s : backend_->record())
            if (s.kind == ui::ShownKind::Dialog && s.name == name)
                return &s;
        return nullptr;
    }
    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const ui::Shown& s : backend_->record())
            if (s.kind == ui::ShownKind::MessageBox)
                texts.push_back(s.text);
        return texts;
    }

    std::string libraryPath_;
};

} // namespace vellum::test
