// What zedi-dataset spends on one target: reading its picture, the reference
// features at every scale, the texture and its keypoint file, and writing
// the configuration and archive. The picture is a "dead leaves" scene, whose
// corners and edges are like a printed photograph's; the side is the
// argument. Counter "archive_kB" is the size of the archive written.

#include "Tools/DataSetBuilder/DataSetBuilder.h"
#include "ZEDI/Markers/PgmFile.h"
#include "Tools/MarkerRender/Library/ClutterScene.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void ExtractOneTarget(benchmark::State& state)
{
    const int side = int(state.range(0));
    char pattern[] = "/tmp/zedi-extraction-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        state.SkipWithError("no temporary directory");
        return;
    }
    const std::filesystem::path directory = pattern;
    const std::string picture = (directory / "target.pgm").string();
    const std::vector<uint8_t> pixels = RenderClutterScene(side, side, 7);
    if (!ZEDI::Kit::WritePgm(picture.c_str(), pixels.data(), side, side)) {
        state.SkipWithError("the picture cannot be written");
        return;
    }

    DataSetBuilder::DataSetRequest request;
    request.name = "extraction";
    request.outputFolder = directory.string() + "/";
    request.targets.push_back({"target", picture, 0.2f, {}});
    std::string error;
    for (auto _ : state) {
        if (!DataSetBuilder::BuildDataSet(request, &error)) {
            state.SkipWithError(("the data set cannot be built: " + error).c_str());
            break;
        }
    }
    std::error_code missing;
    const auto archiveBytes = std::filesystem::file_size(directory / "extraction.dat", missing);
    state.counters["archive_kB"] = missing ? 0.0 : double(archiveBytes) / 1024.0;
    std::filesystem::remove_all(directory, missing);
}

BENCHMARK(ExtractOneTarget)->Arg(256)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);

} // namespace
