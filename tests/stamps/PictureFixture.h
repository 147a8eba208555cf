#pragma once
// Objects-level fixture for the pictures and stamps: a folder of pictures made by the
// test, the reader modules of this build, and the message boxes without owner recorded.
#include "objects/ObjectFixture.h"
#include "stamps/GraphicsBridge.h"
#include "PictureFiles.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vellum::test {

class PictureFixture : public ObjectFixture {
protected:
    void SetUp() override
    {
        ObjectFixture::SetUp();
        char pattern[] = "/tmp/vellum-pictures-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        GraphicsBridge::setModuleFolderForTesting(std::string(VELLUM_PICTURE_MODULES_DIR));
        unowned_ = std::make_shared<ui::ScriptedBackend>();
        ui::setDefaultBackend(unowned_);
    }

    void TearDown() override
    {
        ui::setDefaultBackend(nullptr);
        unowned_.reset();
        GraphicsBridge::setModuleFolderForTesting(std::nullopt);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        EXPECT_EQ(GraphicsBridge::instance().references(), 0) << "a reference to the reader modules outlived the test";
        ObjectFixture::TearDown();
    }

    std::string path(const std::string& name) const { return folder_ + "/" + name; }

    // Texts of the message boxes shown without an owner, in order.
    std::vector<std::string> unownedMessages() const
    {
        std::vector<std::string> texts;
        for (const ui::Shown& shown : unowned_->record())
            if (shown.kind == ui::ShownKind::MessageBox)
                texts.push_back(shown.text);
        return texts;
    }

    std::string folder_;
    std::shared_ptr<ui::ScriptedBackend> unowned_;
};

} // namespace vellum::test
