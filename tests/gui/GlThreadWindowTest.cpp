/*
 * Checks that opening a window turns on Mesa's GL thread without letting its note reach stderr,
 * that StderrSieve drops just the lines that begin with its text, and that drawn frames are
 * counted as presented. The operator's setting is read during static initialisation, because Open
 * leaves mesa_glthread set in the environment and a later look could not tell who set it.
 */
#include "engine/sdl/Gl.h"
#include "engine/sdl/SdlApplication.h"
#include "engine/sdl/StderrSieve.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace engine {
namespace {

// Read before any window of the process opens: an operator's own setting stands, and Mesa's
// note about it is theirs to see.
const bool kOperatorSetGlThread = std::getenv("mesa_glthread") != nullptr;

// Linux gives each thread a directory under /proc/self/task, whose comm file holds the thread's
// name. Matching just the end leaves the part before the colon free.
bool HasGlThread() {
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.ends_with(":gl0"))
            return true;
    }
    return false;
}

TEST(StderrSieveTest, PassesOnAllButTheLinesThatBeginWithTheText) {
    // Capturing begins before the sieve is made and ends after the inner block has destroyed it,
    // so the unfinished last line is part of the comparison.
    testing::internal::CaptureStderr();
    {
        StderrSieve sieve("ATTENTION: the note");
        std::fputs("first line\n", stderr);
        std::fputs("ATTENTION: the note, and more\n", stderr);
        std::fputs("a line with ATTENTION: the note inside\n", stderr);
        std::fputs("last line without an end", stderr);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "first line\na line with ATTENTION: the note inside\nlast line without an end");
}

TEST(GlThreadWindowTest, TheWindowRunsMesasGlThreadWithoutItsNoteOnTheStandardError) {
    if (kOperatorSetGlThread)
        GTEST_SKIP() << "mesa_glthread is set in the environment";
    SdlApplicationOptions options;
    options.title = "gl thread test";
    options.width = 160;
    options.height = 120;
    SdlApplication app(options);
    testing::internal::CaptureStderr();
    const bool opened = app.Open();
    // The capture ends before the ASSERT, which may leave the test, so it is not left running.
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(opened) << "no window: the test must run under a display (xvfb-run)";
    EXPECT_EQ(said.find("ATTENTION"), std::string::npos) << said;
    EXPECT_STREQ(std::getenv("mesa_glthread"), "true");
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString may return null, which string_view must not be given; another driver is not
    // asked for the thread.
    if (std::string_view(version ? version : "").find("Mesa") != std::string_view::npos) {
        EXPECT_TRUE(HasGlThread()) << "Mesa took no notice of mesa_glthread";
    }
    app.Renderer().SetBackground({0, 1, 0, 1});
    EXPECT_EQ(app.Capture().At(80, 60), (Rgba{0, 255, 0, 255}));
}

// A frame is swapped in by the next RunFrame, so that the driver draws it meanwhile: each RunFrame
// that draws counts one frame presented.
TEST(PresentedFrameTest, EachDrawnFrameIsCountedAsPresented) {
    SdlApplicationOptions options;
    options.title = "present test";
    options.width = 160;
    options.height = 120;
    SdlApplication app(options);
    ASSERT_TRUE(app.Open()) << "no window: the test must run under a display (xvfb-run)";
    app.Renderer().SetBackground({0, 1, 0, 1});
    app.RunFrame(1.0f / 60);
    app.RunFrame(1.0f / 60);
    app.Renderer().SetBackground({1, 0, 0, 1});
    // The colour has just changed, so the next RunFrame has something new to draw.
    const int drawn = app.FramesPresented();
    app.RunFrame(1.0f / 60);
    EXPECT_EQ(app.FramesPresented(), drawn + 1);
    EXPECT_EQ(app.Capture().At(80, 60), (Rgba{255, 0, 0, 255}));
}

} // namespace
} // namespace engine
