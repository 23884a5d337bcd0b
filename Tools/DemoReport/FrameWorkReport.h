#pragma once
// The player's own work per frame, from the "frame work ..." lines that
// zorvo-player --frame-work prints: where each frame's time went, apart from
// the wait for the frame rate, which the reporter's paced frame time holds.
// And the AR trackers' work per camera frame off the main thread, from its
// "tracker work ..." lines.

#include <cstdint>
#include <istream>
#include <ostream>

struct PhaseSummary {
    double meanMilliseconds = 0;
    double worstMilliseconds = 0;
    // The least time that 95% of the frames took no more than.
    double p95Milliseconds = 0;
};

struct FrameWorkSummary {
    int32_t frames = 0;
    PhaseSummary present;  // presenting the frame before, capture included
    PhaseSummary capture;  // reading back and queueing the picture
    PhaseSummary update;   // input, scripts, physics and messages
    PhaseSummary render;
    PhaseSummary total;    // present + update + render
};

// Other lines are skipped; a line that starts like one but does not parse is
// counted as none.
FrameWorkSummary ReadFrameWork(std::istream& playerLog);

// One line; nothing when the log held no frame work.
void WriteFrameWorkSummary(const FrameWorkSummary& summary, std::ostream& log);

struct TrackerSteps {
    int32_t steps = 0;
    double totalMilliseconds = 0;
    double worstMilliseconds = 0;
};

struct TrackerWorkSummary {
    TrackerSteps markers;
    TrackerSteps imageTargets;
};

// As ReadFrameWork, over the "tracker work ..." lines.
TrackerWorkSummary ReadTrackerWork(std::istream& playerLog);

// One line with each tracker that ran; nothing when neither did.
void WriteTrackerWorkSummary(const TrackerWorkSummary& summary, std::ostream& log);
