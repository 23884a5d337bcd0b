#include "Tools/DemoReport/TrackingReport.h"

#include "ZEDI/Api/PluginPoseConversion.h"
#include "ZEDI/Include/Trackable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

namespace {

constexpr double kPi = 3.14159265358979323846;

bool Fail(const std::string& message, std::string& error)
{
    error = message;
    return false;
}

const char* StatusName(int32_t status)
{
    switch (status) {
    case ZEDI::kStatusDetected:
        return "found";
    case ZEDI::kStatusTracked:
        return "tracked";
    default:
        return "not found";
    }
}

bool Seen(int32_t status)
{
    return status == ZEDI::kStatusDetected || status == ZEDI::kStatusTracked;
}

const char* ViewName(int32_t cornersInside)
{
    return cornersInside == 4 ? "in view" : cornersInside == 0 ? "out" : "partly";
}

std::string Format(const char* format, double a, double b = 0, double c = 0, double d = 0)
{
    char text[160];
    std::snprintf(text, sizeof(text), format, a, b, c, d);
    return text;
}

}  // namespace

bool ReadTruth(std::istream& input, std::vector<TruthRow>& rows, std::string& error)
{
    std::string line;
    if (!std::getline(input, line) || line.rfind("frame,target,", 0) != 0) {
        return Fail("the truth has no header", error);
    }
    for (int32_t number = 2; std::getline(input, line); ++number) {
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream fields(line);
        TruthRow row;
        int32_t visible = 0;
        fields >> row.frame >> row.target >> visible >> row.cornersInside;
        for (float& value : row.pose) {
            fields >> value;
        }
        if (fields.fail() || row.cornersInside < 0 || row.cornersInside > 4) {
            return Fail("truth line " + std::to_string(number) + " is not a frame, a target and a pose", error);
        }
        rows.push_back(row);
    }
    return !rows.empty() || Fail("the truth has no frames", error);
}

bool ReadPlayerLog(std::istream& input, ReportedFrames& frames, std::string& error)
{
    std::string line;
    for (int32_t number = 1; std::getline(input, line); ++number) {
        if (line.rfind("track frame ", 0) != 0) {
            continue;
        }
        std::istringstream fields(line);
        std::string word[7];
        ReportedTrackable reported;
        std::string name;
        fields >> word[0] >> word[1] >> reported.playerFrame >> word[2] >> reported.cameraFrame >> word[3] >>
            reported.orientation >> word[4] >> reported.milliseconds >> name >> word[5] >> reported.status;
        if (fields.fail() || word[2] != "camera" || word[3] != "orientation" || word[4] != "ms" ||
            word[5] != "status") {
            return Fail("player log line " + std::to_string(number) + " is not a tracking report: " + line, error);
        }
        if (fields >> word[6]) {
            for (float& value : reported.pose) {
                fields >> value;
            }
            reported.hasPose = word[6] == "pose" && !fields.fail();
            if (!reported.hasPose) {
                return Fail("player log line " + std::to_string(number) + " has no whole pose: " + line, error);
            }
        }
        if (reported.cameraFrame >= 0) {
            frames[reported.cameraFrame].emplace(name, reported);
        }
    }
    return true;
}

PoseError ComparePose(const TruthRow& truth, const ReportedTrackable& reported)
{
    const ZEDI::PoseData expected = ZEDI::ToEnginePose(truth.pose, reported.orientation);
    PoseError error;
    double squared = 0;
    double distance = 0;
    for (int32_t i = 0; i < 3; ++i) {
        const double difference = double(reported.pose[i]) - double(expected.position[i]);
        squared += difference * difference;
        distance += double(expected.position[i]) * double(expected.position[i]);
    }
    error.position = std::sqrt(squared);
    error.distance = std::sqrt(distance);
    double dot = 0;
    double lengths[2] = {0, 0};
    for (int32_t i = 0; i < 4; ++i) {
        dot += double(reported.pose[3 + i]) * double(expected.orientation[i]);
        lengths[0] += double(reported.pose[3 + i]) * double(reported.pose[3 + i]);
        lengths[1] += double(expected.orientation[i]) * double(expected.orientation[i]);
    }
    const double cosine = std::min(1.0, std::fabs(dot) / std::sqrt(lengths[0] * lengths[1]));
    error.degrees = 2 * std::acos(cosine) * 180 / kPi;
    return error;
}

RunSummary WriteTrackingLog(const std::vector<TruthRow>& truth, const ReportedFrames& frames, std::ostream& log)
{
    RunSummary summary;
    std::set<int32_t> cameraFrames;
    std::map<std::string, double> positionSums;
    std::map<std::string, double> degreeSums;
    log << "# camera frame, player frame, target, truth (in view, partly, out), status, reported pose (position,\n"
           "# then orientation x y z w, as the engine reads it), its error (position as % of the distance,\n"
           "# angle in degrees), the player's frame time in ms\n";
    for (const TruthRow& row : truth) {
        cameraFrames.insert(row.frame);
        TargetSummary& target = summary.targets[row.target];
        const auto frame = frames.find(row.frame);
        if (frame == frames.end()) {
            continue;
        }
        const auto found = frame->second.find(row.target);
        // A target without a behaviour in the scene gets no report: it is not found.
        ReportedTrackable reported = found != frame->second.end() ? found->second : frame->second.begin()->second;
        if (found == frame->second.end()) {
            reported.status = ZEDI::kStatusNotFound;
            reported.hasPose = false;
        }
        const bool detected = Seen(reported.status) && reported.hasPose;
        if (row.cornersInside == 4) {
            ++target.framesInView;
            target.detectedInView += detected ? 1 : 0;
        } else if (row.cornersInside == 0) {
            ++target.framesOutOfView;
            target.detectedOutOfView += detected ? 1 : 0;
        }
        std::string line = Format("%5.0f %6.0f ", row.frame, reported.playerFrame) + row.target + " " +
                           ViewName(row.cornersInside) + " " + StatusName(reported.status);
        if (detected) {
            for (const float value : reported.pose) {
                line += Format(" %.4g", value);
            }
            if (row.cornersInside > 0) {
                const PoseError error = ComparePose(row, reported);
                const double percent = 100 * error.position / error.distance;
                line += Format(" error %.2f%% %.2f deg", percent, error.degrees);
                // Half out of the picture the tracker may still hold an
                // earlier frame's pose: the summary takes whole views only.
                if (row.cornersInside == 4) {
                    ++target.posesCompared;
                    positionSums[row.target] += percent;
                    degreeSums[row.target] += error.degrees;
                    target.worstPositionPercent = std::max(target.worstPositionPercent, percent);
                    target.worstDegrees = std::max(target.worstDegrees, error.degrees);
                }
            }
        }
        log << line << Format(" ms %.1f", reported.milliseconds) << '\n';
    }
    double millisecondSum = 0;
    for (const auto& [cameraFrame, trackables] : frames) {
        if (cameraFrames.count(cameraFrame) == 0) {
            continue;
        }
        const double milliseconds = trackables.begin()->second.milliseconds;
        ++summary.framesSeen;
        millisecondSum += milliseconds;
        summary.worstMilliseconds = std::max(summary.worstMilliseconds, milliseconds);
    }
    summary.cameraFrames = int32_t(cameraFrames.size());
    summary.meanMilliseconds = summary.framesSeen > 0 ? millisecondSum / summary.framesSeen : 0;

    log << "\nSummary\n"
        << "camera frames " << summary.cameraFrames << ", seen by the player " << summary.framesSeen << '\n';
    for (auto& [name, target] : summary.targets) {
        if (target.posesCompared > 0) {
            target.meanPositionPercent = positionSums[name] / target.posesCompared;
            target.meanDegrees = degreeSums[name] / target.posesCompared;
        }
        const double rate = target.framesInView > 0 ? 100.0 * target.detectedInView / target.framesInView : 0;
        log << name << ": detected in " << target.detectedInView << " of " << target.framesInView
            << " frames in view" << Format(" (%.1f%%)", rate) << ", in " << target.detectedOutOfView << " of "
            << target.framesOutOfView << " frames out of view; ";
        if (target.posesCompared == 0) {
            log << "no pose to compare\n";
            continue;
        }
        log << "pose error over " << target.posesCompared << " frames in view: position"
            << Format(" mean %.2f%% worst %.2f%% of the distance, angle mean %.2f worst %.2f degrees",
                      target.meanPositionPercent, target.worstPositionPercent, target.meanDegrees,
                      target.worstDegrees)
            << '\n';
    }
    log << Format("ms per frame: mean %.1f, worst %.1f", summary.meanMilliseconds, summary.worstMilliseconds)
        << " (the player's whole frame: the library tracks on its camera thread)\n";
    return summary;
}
