#include "Tests/Scenarios/ScenarioTiming.h"

#include <cstdio>

#include <gtest/gtest.h>

void ExpectEndedInTheFirstFramePast(const ProcessResult& run, const std::string& prefix, double wait)
{
    // Script times are floats; a frame is milliseconds long.
    constexpr double kFloatSlack = 1e-4;
    const long line = run.FindPrefix(prefix);
    ASSERT_GE(line, 0) << run.Text();
    double elapsed = 0.0;
    double frame = 0.0;
    ASSERT_EQ(std::sscanf(run.lines[static_cast<size_t>(line)].c_str() + prefix.size(), "%lf s, frame %lf s", &elapsed,
                          &frame),
              2)
        << run.lines[static_cast<size_t>(line)];
    EXPECT_GE(elapsed, wait - kFloatSlack) << run.lines[static_cast<size_t>(line)];
    EXPECT_LT(elapsed - frame, wait + kFloatSlack) << run.lines[static_cast<size_t>(line)];
}
