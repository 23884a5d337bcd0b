#pragma once
// The demo's tracking log: what the player's reporter script printed each
// frame, set beside the camera sequence's ground truth, frame by frame and
// target by target, with a summary of the whole run.

#include <cstdint>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

// One line of the sequence's truth.csv.
struct TruthRow {
    int32_t frame = 0;
    std::string target;
    int32_t cornersInside = 0;
    // 3 x 4, target to camera, row by row, in the library's convention.
    float pose[12] = {};
};

// What the reporter printed for one trackable in one player frame.
struct ReportedTrackable {
    int32_t playerFrame = 0;
    int32_t cameraFrame = -1;
    int32_t orientation = 0;
    double milliseconds = 0;
    int32_t status = 0;
    bool hasPose = false;
    // Position, then orientation x, y, z, w, as the engine reads them.
    float pose[7] = {};
};

// False, with the reason in error, when a line is not what the tool wrote.
bool ReadTruth(std::istream& input, std::vector<TruthRow>& rows, std::string& error);

// The reporter's "track ..." lines, by camera frame and trackable name: the
// first player frame that saw each camera frame. Other lines are skipped.
using ReportedFrames = std::map<int32_t, std::map<std::string, ReportedTrackable>>;
bool ReadPlayerLog(std::istream& input, ReportedFrames& frames, std::string& error);

// The distance between the reported position and the true one, in the
// targets' unit, and the angle between the orientations, in degrees, with
// the truth turned into the engine's convention for the reported screen
// orientation.
struct PoseError {
    double position = 0;
    double distance = 0;
    double degrees = 0;
};
PoseError ComparePose(const TruthRow& truth, const ReportedTrackable& reported);

struct TargetSummary {
    int32_t framesInView = 0;  // all four corners inside, seen by the player
    int32_t detectedInView = 0;
    int32_t framesOutOfView = 0;  // no corner inside, seen by the player
    int32_t detectedOutOfView = 0;
    int32_t posesCompared = 0;  // detected in view
    double meanPositionPercent = 0;
    double worstPositionPercent = 0;
    double meanDegrees = 0;
    double worstDegrees = 0;
};

struct RunSummary {
    int32_t cameraFrames = 0;
    int32_t framesSeen = 0;
    double meanMilliseconds = 0;
    double worstMilliseconds = 0;
    std::map<std::string, TargetSummary> targets;
};

// Writes the per-frame lines and the summary, and returns the summary.
RunSummary WriteTrackingLog(const std::vector<TruthRow>& truth, const ReportedFrames& frames, std::ostream& log);
