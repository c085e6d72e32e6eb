#include "engine/core/FramePacer.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace std::chrono_literals;

namespace {

using Clock = FramePacer::Clock;

struct Frame {
    Clock::duration work; // how long the frame took
    Clock::duration wait; // what the pacer should say after it
};

struct PacerCase {
    const char* name;
    int framesPerSecond;
    std::vector<Frame> frames;
};

class FramePacerCases : public ::testing::TestWithParam<PacerCase> {};

TEST_P(FramePacerCases, WaitsOutTheRestOfEachPeriod) {
    FramePacer pacer(GetParam().framesPerSecond);
    Clock::time_point now{};
    pacer.Begin(now);
    for (size_t i = 0; i < GetParam().frames.size(); ++i) {
        const Frame& frame = GetParam().frames[i];
        now += frame.work;
        Clock::duration wait = pacer.Wait(now);
        EXPECT_EQ(std::chrono::duration_cast<std::chrono::microseconds>(wait),
                  std::chrono::duration_cast<std::chrono::microseconds>(frame.wait))
            << "frame " << i;
        now += wait;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Schedules, FramePacerCases,
    ::testing::Values(PacerCase{"QuickFramesWaitTheRest", 50, {{5ms, 15ms}, {2ms, 18ms}, {19ms, 1ms}}},
                      // A 30 ms frame is made up by the next one: the schedule keeps its 20 ms grid.
                      PacerCase{
                          "ASlowFrameIsMadeUp", 50, {{5ms, 15ms}, {30ms, 0ms}, {2ms, 8ms}, {5ms, 15ms}}},
                      // Far behind, the schedule restarts instead of running frames back to back.
                      PacerCase{"FarBehindRestarts", 50, {{5ms, 15ms}, {100ms, 0ms}, {5ms, 15ms}}},
                      PacerCase{"NoCapNeverWaits", 0, {{1ms, 0ms}, {1ms, 0ms}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
