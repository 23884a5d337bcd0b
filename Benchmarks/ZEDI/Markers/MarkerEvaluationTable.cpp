// Prints the detection rates, corner and depth errors of frame markers found
// through zedi-track beside ArUco on twin pictures, every identifier
// configured:
//   zedi-marker-evaluate ZEDI-TRACK [COUNT [SEED [views]]]
// by side length and tilt over COUNT views spread over the whole range, or
//   zedi-marker-evaluate ZEDI-TRACK buckets COUNT SEED... [views]
// for COUNT views per seed of each small side (12, 16, 20, 30 px) and tilt
// (0, 45, 60 degrees). With "views", the views that either side misses, that
// we place more than a pixel off or in which we report another identifier
// are listed first. The pictures go to a temporary folder that is removed
// afterwards.

#include "Tests/Tools/ZediTrack/MarkerEvaluation.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: zedi-marker-evaluate ZEDI-TRACK [COUNT [SEED [views]]]\n"
                             "       zedi-marker-evaluate ZEDI-TRACK buckets COUNT SEED... [views]\n");
        return 2;
    }
    const bool buckets = argc > 2 && std::string(argv[2]) == "buckets";
    const bool listViews = std::string(argv[argc - 1]) == "views";
    const int32_t count = argc > 2 + int32_t(buckets) ? std::atoi(argv[2 + int32_t(buckets)]) : 240;
    std::vector<uint32_t> seeds;
    for (int32_t a = 3 + int32_t(buckets); a < argc - int32_t(listViews); ++a) {
        seeds.push_back(uint32_t(std::strtoul(argv[a], nullptr, 10)));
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
    const MarkerEvaluation evaluation =
        buckets ? EvaluateBuckets(argv[1], folder, count, seeds) : EvaluateMarkers(argv[1], folder, count, seeds[0]);
    if (listViews) {
        PrintMissedViews(evaluation, stdout);
    }
    if (buckets) {
        PrintBucketEvaluation(evaluation, stdout);
    }
    PrintEvaluation(evaluation, stdout);
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    return 0;
}
