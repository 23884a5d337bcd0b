#include "Tools/DemoReport/FrameWorkReport.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>

namespace {

void Add(PhaseSummary& phase, double milliseconds)
{
    phase.meanMilliseconds += milliseconds;
    phase.worstMilliseconds = std::max(phase.worstMilliseconds, milliseconds);
}

std::string Format(const char* name, const PhaseSummary& phase)
{
    char text[96];
    std::snprintf(text, sizeof(text), "%s %.2f / %.2f", name, phase.meanMilliseconds, phase.worstMilliseconds);
    return text;
}

}  // namespace

FrameWorkSummary ReadFrameWork(std::istream& playerLog)
{
    FrameWorkSummary summary;
    std::string line;
    while (std::getline(playerLog, line)) {
        if (line.rfind("frame work ", 0) != 0) {
            continue;
        }
        std::istringstream fields(line);
        std::string word[6];
        int32_t frame = 0;
        double present = 0, capture = 0, update = 0, render = 0;
        fields >> word[0] >> word[1] >> frame >> word[2] >> present >> word[3] >> capture >> word[4] >> update >>
            word[5] >> render;
        if (fields.fail() || word[2] != "present" || word[3] != "capture" || word[4] != "update" ||
            word[5] != "render") {
            continue;
        }
        ++summary.frames;
        Add(summary.present, present);
        Add(summary.capture, capture);
        Add(summary.update, update);
        Add(summary.render, render);
        Add(summary.total, present + update + render);
    }
    if (summary.frames > 0) {
        for (PhaseSummary* phase :
             {&summary.present, &summary.capture, &summary.update, &summary.render, &summary.total}) {
            phase->meanMilliseconds /= summary.frames;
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
