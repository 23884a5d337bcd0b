// zedi-demo-report: turns a run of the demo into its tracking log and its
// contact sheet. It reads the sequence's ground truth, the player's console
// (the reporter script's lines, the player's frame work, the trackers'
// work and the scenes' events) and the folder of captured frames, and writes OUT/tracking-log.txt
// (also printed) and OUT/contact-sheet.png (every tenth captured frame).

#include "Tools/Common/ToolUsage.h"
#include "Tools/DemoReport/ContactSheet.h"
#include "Tools/DemoReport/FrameWorkReport.h"
#include "Tools/DemoReport/SceneEventReport.h"
#include "Tools/DemoReport/TrackingReport.h"
#include "Platform/Capture/CaptureImageFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

const ToolUsage kUsage = {
    "zedi-demo-report", "--truth TRUTH.csv --player LOG --captures DIR --out DIR",
    "Writes the demo's tracking log (per camera frame and target: the truth, the status, the\n"
    "pose and its error; then the summary with the scenes' events) and its contact sheet of\n"
    "every tenth captured frame from the player's console.",
    "  --truth TRUTH.csv  the sequence's true poses (zedi-sequence's truth.csv; required)\n"
    "  --player LOG       the player's console output (required)\n"
    "  --captures DIR     the player's captured frames (required)\n"
    "  --out DIR          where tracking-log.txt and contact-sheet.png go (required)\n",
    "zedi-demo-report --truth build/demo/sequence/truth.csv --player build/demo/player.log \\\n"
    "      --captures build/demo/frames --out build/demo"};
constexpr int32_t kSheetStep = 10;
constexpr int32_t kSheetShrink = 4;
constexpr int32_t kSheetColumns = 8;

int Fail(const std::string& message)
{
    std::fprintf(stderr, "zedi-demo-report: %s\n", message.c_str());
    return 1;
}

std::vector<std::string> CapturedFrames(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && Capture::IsImageFileName(entry.path().filename().string())) {
            files.push_back(entry.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string truthPath, playerPath, captures, out;
    AnswerHelp(kUsage, argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        std::string* value = option == "--truth"      ? &truthPath
                             : option == "--player"   ? &playerPath
                             : option == "--captures" ? &captures
                             : option == "--out"      ? &out
                                                      : nullptr;
        if (value == nullptr)
            RefuseCommandLine(kUsage, (IsOption(argv[i]) ? "unknown option " : "unexpected argument ") + option);
        *value = TakeValue(kUsage, argc, argv, i);
    }
    if (truthPath.empty() || playerPath.empty() || captures.empty() || out.empty())
        RefuseCommandLine(kUsage, "--truth, --player, --captures and --out are needed");
    std::ifstream truthFile(truthPath);
    std::ifstream playerFile(playerPath);
    if (!truthFile || !playerFile) {
        return Fail("cannot read " + (!truthFile ? truthPath : playerPath));
    }
    // Read once; each reader below takes its own kind of line from it.
    std::ostringstream playerText;
    playerText << playerFile.rdbuf();
    const std::string playerLog = playerText.str();
    std::vector<TruthRow> truth;
    ReportedFrames reported;
    std::string error;
    std::istringstream reporterLines(playerLog);
    if (!ReadTruth(truthFile, truth, error) || !ReadPlayerLog(reporterLines, reported, error)) {
        return Fail(error);
    }
    std::error_code made;
    std::filesystem::create_directories(out, made);
    const std::string logPath = (std::filesystem::path(out) / "tracking-log.txt").string();
    std::ostringstream log;
    WriteTrackingLog(truth, reported, log);
    std::istringstream frameWorkLines(playerLog);
    WriteFrameWorkSummary(ReadFrameWork(frameWorkLines), log);
    std::istringstream trackerWorkLines(playerLog);
    WriteTrackerWorkSummary(ReadTrackerWork(trackerWorkLines), log);
    std::istringstream eventLines(playerLog);
    WriteSceneEventSummary(ReadSceneEvents(eventLines), log);
    std::ofstream logFile(logPath);
    logFile << log.str();
    logFile.close();
    if (!logFile) {
        return Fail("cannot write " + logPath);
    }
    std::cout << log.str();
    const std::string sheetPath = (std::filesystem::path(out) / "contact-sheet.png").string();
    if (!WriteContactSheet(CapturedFrames(captures), kSheetStep, kSheetShrink, kSheetColumns, sheetPath)) {
        return 1;
    }
    std::printf("\nTracking log: %s\nContact sheet: %s\n", logPath.c_str(), sheetPath.c_str());
    return 0;
}
