#include "Tools/DemoReport/FrameWorkReport.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

void Add(PhaseSummary& phase, double milliseconds)
{
    phase.meanMilliseconds += milliseconds;
    phase.worstMilliseconds = std::max(phase.worstMilliseconds, milliseconds);
}

// The nearest rank: the frame at 95% of the sorted times.
double NinetyFifthPercentile(std::vector<double> milliseconds)
{
    if (milliseconds.empty()) {
        return 0;
    }
    const size_t rank = (milliseconds.size() * 95 + 99) / 100;
    std::nth_element(milliseconds.begin(), milliseconds.begin() + (rank - 1), milliseconds.end());
    return milliseconds[rank - 1];
}

std::string Format(const char* name, double meanMilliseconds, double worstMilliseconds)
{
    char text[96];
    std::snprintf(text, sizeof(text), "%s %.2f / %.2f", name, meanMilliseconds, worstMilliseconds);
    return text;
}

std::string Format(const char* name, const PhaseSummary& phase)
{
    return Format(name, phase.meanMilliseconds, phase.worstMilliseconds);
}

std::string Format(const char* name, const TrackerSteps& tracker)
{
    return Format(name, tracker.totalMilliseconds / tracker.steps, tracker.worstMilliseconds) + " over " +
           std::to_string(tracker.steps) + " frames";
}

void Add(TrackerSteps& tracker, int32_t steps, double totalMilliseconds, double worstMilliseconds)
{
    tracker.steps += steps;
    tracker.totalMilliseconds += totalMilliseconds;
    tracker.worstMilliseconds = std::max(tracker.worstMilliseconds, worstMilliseconds);
}

// Hands each line that starts with the prefix to read, as fields.
template <class Read>
void ReadLinesStartingWith(std::istream& playerLog, const char* prefix, Read read)
{
    std::string line;
    while (std::getline(playerLog, line)) {
        if (line.rfind(prefix, 0) == 0) {
            std::istringstream fields(line);
            read(fields);
        }
    }
}

}  // namespace

FrameWorkSummary ReadFrameWork(std::istream& playerLog)
{
    FrameWorkSummary summary;
    PhaseSummary* const phases[] = {&summary.present, &summary.capture, &summary.update, &summary.render,
                                    &summary.total};
    std::vector<double> times[std::size(phases)];
    ReadLinesStartingWith(playerLog, "frame work ", [&summary, &phases, &times](std::istringstream& fields) {
        std::string word[6];
        int32_t frame = 0;
        double present = 0, capture = 0, update = 0, render = 0;
        fields >> word[0] >> word[1] >> frame >> word[2] >> present >> word[3] >> capture >> word[4] >> update >>
            word[5] >> render;
        if (fields.fail() || word[2] != "present" || word[3] != "capture" || word[4] != "update" ||
            word[5] != "render") {
            return;
        }
        ++summary.frames;
        const double milliseconds[] = {present, capture, update, render, present + update + render};
        for (size_t i = 0; i < std::size(phases); ++i) {
            Add(*phases[i], milliseconds[i]);
            times[i].push_back(milliseconds[i]);
        }
    });
    if (summary.frames > 0) {
        for (size_t i = 0; i < std::size(phases); ++i) {
            phases[i]->meanMilliseconds /= summary.frames;
            phases[i]->p95Milliseconds = NinetyFifthPercentile(std::move(times[i]));
        }
    }
    return summary;
}

void WriteFrameWorkSummary(const FrameWorkSummary& summary, std::ostream& log)
{
    if (summary.frames == 0) {
        return;
    }
    log << "frame work in ms, mean / worst over " << summary.frames
        << " player frames: " << Format("whole", summary.total) << "; " << Format("update and scripts", summary.update)
        << ", " << Format("rendering", summary.render) << ", " << Format("presenting", summary.present) << " ("
        << Format("capture waits", summary.capture) << ")\n";
}

TrackerWorkSummary ReadTrackerWork(std::istream& playerLog)
{
    TrackerWorkSummary summary;
    ReadLinesStartingWith(playerLog, "tracker work ", [&summary](std::istringstream& fields) {
        std::string word[4];
        int32_t frame = 0, markerSteps = 0, imageSteps = 0;
        double markerTotal = 0, markerWorst = 0, imageTotal = 0, imageWorst = 0;
        fields >> word[0] >> word[1] >> frame >> word[2] >> markerSteps >> markerTotal >> markerWorst >> word[3] >>
            imageSteps >> imageTotal >> imageWorst;
        if (fields.fail() || word[2] != "markers" || word[3] != "image-targets" || markerSteps < 0 ||
            imageSteps < 0) {
            return;
        }
        Add(summary.markers, markerSteps, markerTotal, markerWorst);
        Add(summary.imageTargets, imageSteps, imageTotal, imageWorst);
    });
    return summary;
}

void WriteTrackerWorkSummary(const TrackerWorkSummary& summary, std::ostream& log)
{
    std::string trackers;
    if (summary.markers.steps > 0) {
        trackers = Format("markers", summary.markers);
    }
    if (summary.imageTargets.steps > 0) {
        trackers += (trackers.empty() ? "" : ", ") + Format("image targets", summary.imageTargets);
    }
    if (trackers.empty()) {
        return;
    }
    log << "tracker work in ms, mean / worst per camera frame, off the main thread: " << trackers << "\n";
}
