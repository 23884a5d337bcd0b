#include "Tools/DemoReport/SceneEventReport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(SceneEventReport, FoundAndSceneLinesAreReadInOrderAndOthersSkipped)
{
    std::istringstream log("event seven found at frame 9\n"
                           "track frame 9 camera 3 orientation 1 ms 33.30 seven status 3\n"
                           "event seven lost at frame 40\n"
                           "scene first-action WalkerScene at frame 130\n"
                           "scene dance WalkerScene at frame 131\n"
                           "scene arrival Walker at frame\n"
                           "scene arrival Walker at frame 12x\n"
                           "scene arrival Walker at frame 400\n"
                           "event stones found at frame 412\n"
                           "scene reset WalkerScene at frame 500\n");
    const std::vector<SceneEvent> events = ReadSceneEvents(log);
    ASSERT_EQ(events.size(), 5u);
    const std::tuple<const char*, const char*, int32_t> expected[] = {{"found", "seven", 9},
                                                                      {"first-action", "WalkerScene", 130},
                                                                      {"arrival", "Walker", 400},
                                                                      {"found", "stones", 412},
                                                                      {"reset", "WalkerScene", 500}};
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, std::get<0>(expected[i])) << i;
        EXPECT_EQ(events[i].name, std::get<1>(expected[i])) << i;
        EXPECT_EQ(events[i].frame, std::get<2>(expected[i])) << i;
    }

    std::ostringstream written;
    WriteSceneEventSummary(events, written);
    EXPECT_EQ(written.str(),
              "scene events, player frame of the first: found 9 (seven), first action 130 (WalkerScene), second "
              "action none, arrival 400 (Walker), reset 500 (WalkerScene)\n"
              "  frame 9: found seven\n"
              "  frame 130: first-action WalkerScene\n"
              "  frame 400: arrival Walker\n"
              "  frame 412: found stones\n"
              "  frame 500: reset WalkerScene\n");
}

TEST(SceneEventReport, ALogWithoutEventsWritesNothing)
{
    std::istringstream log("track frame 3 camera 1 orientation 1 ms 33.30 seven status 3\n");
    std::ostringstream written;
    WriteSceneEventSummary(ReadSceneEvents(log), written);
    EXPECT_TRUE(written.str().empty());
}

}  // namespace
