// Prints the detection rates, corner and depth errors of frame markers found
// through zedi-track beside ArUco on twin pictures, every identifier
// configured:
//   zedi-marker-evaluate ZEDI-TRACK [COUNT [SEED [views]]]
// by side length and tilt over COUNT views spread over the whole range,
//   zedi-marker-evaluate ZEDI-TRACK buckets COUNT SEED... [views]
// for COUNT views per seed of each small side (12, 16, 20, 30 px) and tilt
// (0, 45, 60 degrees), or
//   zedi-marker-evaluate ZEDI-TRACK families COUNT tuning|held-out|SEED,... [FAMILY...] [at SIDE] [views]
// for COUNT views per seed of each small side (only SIDE with "at") and tilt
// in each family of harsher pictures: the tuning families on the tuning
// seeds, every family on the held-out seeds, or the seeds given (every family
// unless some are named). At 12 pixels the table tells too how many views
// still carry the code (CodeCarried) and how many of those each side finds.
// With "views", the views that either side misses, that we place
// more than a pixel off or in which we report another identifier are listed
// first. The pictures go to a temporary folder that is removed afterwards.

#include "Tests/Tools/ZediTrack/MarkerEvaluation.h"
#include "Tools/Common/TerminalProgress.h"
#include "Tools/Common/ToolUsage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace {

const ToolUsage kUsage = {
    "zedi-marker-evaluate",
    "ZEDI-TRACK [COUNT [SEED [views]]] | ZEDI-TRACK buckets COUNT SEED... [views] | "
    "ZEDI-TRACK families COUNT tuning|held-out|SEED,... [FAMILY...] [at SIDE] [views]",
    "Frame markers found through the zedi-track program ZEDI-TRACK beside ArUco\n"
    "on twin pictures, every identifier configured: finds, wrong identifiers and\n"
    "corner errors by side and tilt over COUNT views (240) of the whole range;\n"
    "with buckets, COUNT views per seed of each small side and tilt; with\n"
    "families, of each family of harsher pictures (plain, surround, contrast,\n"
    "noise, blur, lighting, jpeg, motion), on the tuning or held-out seeds or\n"
    "those given. \"views\" lists the views missed or misread first.",
    nullptr,
    "zedi-marker-evaluate build/Tools/ZediTrack/zedi-track families 10 tuning surround at 16",
};

// The families and seeds of a families run, false for a name that is none.
bool ReadFamilyRun(int32_t argc, char** argv, int32_t first, std::vector<PictureFamily>& families,
                   std::vector<uint32_t>& seeds)
{
    const std::string set = first < argc ? argv[first] : "";
    if (set == "tuning") {
        families = kTuningFamilies;
        seeds = kTuningSeeds;
    } else if (set == "held-out") {
        families.assign(std::begin(kPictureFamilies), std::end(kPictureFamilies));
        seeds = kHeldOutSeeds;
    } else {
        families.assign(std::begin(kPictureFamilies), std::end(kPictureFamilies));
        for (const char* at = set.c_str(); *at != '\0';) {
            char* end = nullptr;
            seeds.push_back(uint32_t(std::strtoul(at, &end, 10)));
            if (end == at) {
                return false;
            }
            at = *end == ',' ? end + 1 : end;
        }
    }
    std::vector<PictureFamily> named;
    for (int32_t a = first + 1; a < argc; ++a) {
        const auto family = std::find_if(std::begin(kPictureFamilies), std::end(kPictureFamilies),
                                         [&](PictureFamily f) { return std::strcmp(PictureFamilyName(f), argv[a]) == 0; });
        if (family == std::end(kPictureFamilies)) {
            return false;
        }
        named.push_back(*family);
    }
    if (!named.empty()) {
        families = named;
    }
    return !seeds.empty();
}

}  // namespace

int main(int argc, char** argv)
{
    TakeOperands(kUsage, argc, argv, 1, argc);
    const std::string mode = argc > 2 ? argv[2] : "";
    const bool buckets = mode == "buckets";
    const bool familyRun = mode == "families";
    const bool listViews = std::string(argv[argc - 1]) == "views";
    int32_t lastArgument = argc - int32_t(listViews);
    // A families run of one side only.
    float onlySide = 0;
    if (familyRun && lastArgument >= 2 && std::string(argv[lastArgument - 2]) == "at") {
        onlySide = float(std::atof(argv[lastArgument - 1]));
        lastArgument -= 2;
    }
    const int32_t countAt = 2 + int32_t(buckets || familyRun);
    const int32_t count = countAt < lastArgument ? std::atoi(argv[countAt]) : 240;
    std::vector<uint32_t> seeds;
    std::vector<PictureFamily> families;
    if (familyRun) {
        if (!ReadFamilyRun(lastArgument, argv, countAt + 1, families, seeds)) {
            RefuseCommandLine(kUsage, "no seeds or an unknown family");
        }
    } else {
        for (int32_t a = countAt + 1; a < lastArgument; ++a) {
            seeds.push_back(uint32_t(std::strtoul(argv[a], nullptr, 10)));
        }
    }
    if (seeds.empty()) {
        seeds.push_back(1);
    }
    char pattern[] = "/tmp/marker-evaluation-XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (folder == nullptr || count <= 0) {
        std::fprintf(stderr, "zedi-marker-evaluate: no temporary folder or no views\n");
        return 1;
    }
    // The run tells its total with its first count, before the workers start.
    std::optional<TerminalProgress> progress;
    const EvaluationProgress show = [&](size_t done, size_t total) {
        if (!progress) {
            progress.emplace("zedi-marker-evaluate: views tracked", total);
        }
        progress->Show(done);
    };
    const MarkerEvaluation evaluation =
        familyRun ? EvaluateFamilies(argv[1], folder, families, count, seeds, onlySide, show,
                                     onlySide > 0 ? onlySide : 1000)
        : buckets ? EvaluateBuckets(argv[1], folder, count, seeds, show)
                  : EvaluateMarkers(argv[1], folder, count, seeds[0], show);
    progress.reset();
    if (listViews) {
        PrintMissedViews(evaluation, stdout);
    }
    if (familyRun) {
        PrintFamilyEvaluation(evaluation, stdout);
    } else if (buckets) {
        PrintBucketEvaluation(evaluation, stdout);
    }
    if (!familyRun) {
        PrintEvaluation(evaluation, stdout);
    }
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    return 0;
}
