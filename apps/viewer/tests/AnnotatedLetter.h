/*
 * Gives a test a private settings directory and an open session on a copy of the sample, so that
 * what it writes stays out of the samples folder. SetUp points VELLUM_SYSTEM_DIR at the directory
 * before the session is opened, then draws the rectangle through the layer's mouse messages, as a
 * window would. TearDown ends the session first, then counts the library's live objects, and puts
 * the variable back before it deletes the directory.
 */
#pragma once
// The three-page sample letter (two bilevel pages and a colour one, 150 dpi) opened in a
// session of its own, with a red rectangle (100, 100 to 200, 150, a 3-pixel pen) on its
// second page and the first page shown.
#include "document/DocumentSession.h"

#include <gtest/gtest.h>

#include <vellum/host.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

class AnnotatedLetter : public testing::Test {
protected:
    void SetUp() override {
        // The suite's name and the process id keep test programs running side by side out of each
        // other's files.
        directory_ = std::filesystem::temp_directory_path() /
                     ("vellum-viewer-" + std::string(testing::UnitTest::GetInstance()->current_test_suite()->name()) + "-" +
                      std::to_string(::getpid()));
        std::filesystem::create_directories(directory_);
        std::filesystem::copy_file(VELLUM_SAMPLES "/letter.tif", directory_ / "letter.tif",
                                   std::filesystem::copy_options::overwrite_existing);
        std::ofstream(directory_ / "wezo_txt.ini") << "[Rectangle]\nPENWIDTH=3\nFORECOLOR=255\nTRANSPARENT=1\nPATTERN=100\n";
        const char* previous = std::getenv("VELLUM_SYSTEM_DIR");
        previous_ = previous ? previous : "";
        setenv("VELLUM_SYSTEM_DIR", directory_.c_str(), 1);
        std::string error;
        session_ = DocumentSession::open((directory_ / "letter.tif").string(), 800, 600, "", error);
        ASSERT_TRUE(session_) << error;
        ASSERT_TRUE(session_->showPage(1, error)) << error;
        AnnotationLayer& layer = session_->layer();
        layer.paint(session_->page(), ViewMapping{});
        layer.command(1);
        layer.mouse(VELLUM_WM_LBUTTONDOWN, 100, 100);
        layer.mouse(VELLUM_WM_MOUSEMOVE, 200, 150);
        layer.mouse(VELLUM_WM_LBUTTONUP, 200, 150);
        // Recorded while the second page is still shown; a false result means the drag left no
        // change behind, and the setup stops there.
        ASSERT_TRUE(session_->recordChange());
        ASSERT_TRUE(session_->showPage(0, error)) << error;
    }
    void TearDown() override {
        session_.reset();
        EXPECT_EQ(vellum_live_objects(), 0);
        setenv("VELLUM_SYSTEM_DIR", previous_.c_str(), 1);
        std::filesystem::remove_all(directory_);
    }

    std::filesystem::path directory_;
    std::string previous_;
    std::unique_ptr<DocumentSession> session_;
};
