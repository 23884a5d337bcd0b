// Prints the detection rates, corner and depth errors of frame markers found
// through zedi-track beside ArUco on twin pictures, by side length and tilt:
//   zedi-marker-evaluate ZEDI-TRACK [COUNT [SEED [views]]]
// With "views", the views that either side misses, or that we place more
// than a pixel off, are listed first. The pictures go to a temporary folder
// that is removed afterwards.

#include "Tests/Tools/ZediTrack/MarkerEvaluation.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: zedi-marker-evaluate ZEDI-TRACK [COUNT [SEED [views]]]\n");
        return 2;
    }
    const int32_t count = argc > 2 ? std::atoi(argv[2]) : 240;
    const uint32_t seed = argc > 3 ? uint32_t(std::strtoul(argv[3], nullptr, 10)) : 1;
    char pattern[] = "/tmp/marker-evaluation-XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (folder == nullptr || count <= 0) {
        std::fprintf(stderr, "zedi-marker-evaluate: no temporary folder or no views\n");
        return 1;
    }
    const MarkerEvaluation evaluation = EvaluateMarkers(argv[1], folder, count, seed);
    if (argc > 4 && std::string(argv[4]) == "views") {
        PrintMissedViews(evaluation, stdout);
    }
    PrintEvaluation(evaluation, stdout);
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    return 0;
}
