/*
 * Drives LoadingProgress frame by frame with load fractions and checks the whole percentage it
 * shows. The shown value may rise by one per Advance and must not pass the target taken from the
 * load.
 */
#include "app/startup/LoadingProgress.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ProgressCase {
    const char* name;
    std::vector<float> loadPerFrame; // the last value holds for every later frame
    std::vector<int> firstShown;     // what the first frames show
};

// In the slow load, 0.015 allows 1 and 0.02 allows 2, where the value waits until 0.05 lets it
// reach 3.
TEST(LoadingProgress, ShownValueClimbsOnePerFrameAndNeverRunsAheadOfTheLoad) {
    const ProgressCase cases[] = {
        {"loaded at once", {0.9f}, {1, 2, 3, 4, 5}},
        {"slow load", {0.0f, 0.015f, 0.02f, 0.02f, 0.02f, 0.05f}, {0, 1, 2, 2, 2, 3}},
        {"cut to an integer", {0.029f, 0.029f, 0.029f, 0.03f}, {1, 2, 2, 3}},
    };
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoadingProgress progress;
        for (size_t frame = 0; frame < c.firstShown.size(); ++frame) {
            // The index is clamped to the last entry, so {0.9f} feeds all five frames.
            progress.Advance(c.loadPerFrame[std::min(frame, c.loadPerFrame.size() - 1)]);
            EXPECT_EQ(progress.Shown(), c.firstShown[frame]) << "frame " << frame;
            EXPECT_LE(progress.Shown(), progress.Target());
        }
    }
}

TEST(LoadingProgress, ALoadHeldAtNinetyPercentIsShownUpToOneHundredThenStops) {
    LoadingProgress progress;
    int changes = 0;
    for (int frame = 0; frame < 150; ++frame)
        changes += progress.Advance(0.9f) ? 1 : 0;
    // Advance reports true when the shown value changes, so the 50 frames after reaching 100 add
    // nothing.
    EXPECT_EQ(changes, 100);
    EXPECT_EQ(progress.Shown(), 100);
    EXPECT_TRUE(progress.IsFull());
}

} // namespace
