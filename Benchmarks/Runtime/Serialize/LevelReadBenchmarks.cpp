// Reading a serialized level through the persistent manager: a level of
// game objects with transforms in chains of parents, made by the content
// builder, every object of it loaded by path and local ID from a fresh
// manager, against reading the same file's bytes with plain stdio in the
// same iteration (the file is in the page cache for both). The ratio is how
// far above reading the bytes the load is; objects are deleted outside the
// timed part.

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Support/ClassStartUp.h"
#include "Tools/ContentBuilder/ContentBuilder.h"

namespace
{
constexpr int kChainLength = 10;

// Game object i has local ID 2i + 1 and its transform 2i + 2; every tenth
// object starts a chain, the others are children of the one before.
nlohmann::json LevelDescription(int objectCount)
{
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < objectCount; ++i)
    {
        const int gameObject = 2 * i + 1, transform = 2 * i + 2;
        objects.push_back({{"id", gameObject},
                           {"class", "GameObject"},
                           {"name", "Object" + std::to_string(i)},
                           {"components", {transform}}});
        nlohmann::json transformObject = {{"id", transform},
                                          {"class", "Transform"},
                                          {"gameObject", gameObject},
                                          {"position", {i * 0.5, 1.0, -2.0}}};
        if (i % kChainLength != 0)
            transformObject["parent"] = transform - 2;
        if (i % kChainLength != kChainLength - 1 && i + 1 < objectCount)
            transformObject["children"] = {transform + 2};
        objects.push_back(transformObject);
    }
    return {{"files", {{{"path", "level0"}, {"objects", objects}}}}};
}

struct LevelFolder
{
    std::string root;
    std::string data;
    std::string previousBase;

    bool Make(int objectCount, std::string& error)
    {
        char folder[] = "/tmp/zorvo-level-bench-XXXXXX";
        if (mkdtemp(folder) == nullptr)
            return false;
        root = folder;
        data = root + "/Data";
        if (!MakeFolder(data) || !BuildContent(LevelDescription(objectCount), data, error))
            return false;
        previousBase = GetBaseFolder();
        SetBaseFolder(data);
        return true;
    }

    ~LevelFolder()
    {
        if (root.empty())
            return;
        SetBaseFolder(previousBase);
        DeletePathRecursively(root);
    }
};

// loaded: how many of the level's objects came back.
double LoadLevelSeconds(int objectCount, int& loaded)
{
    PathNamePersistentManager manager(0, 2);
    loaded = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int localID = 1; localID <= 2 * objectCount; ++localID)
        loaded += DereferenceInstanceID(manager.GetInstanceIDFromPathAndFileID("level0", localID)) != nullptr;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    DeleteAllObjects();
    return seconds;
}

double ReadBytesSeconds(const std::string& path, std::vector<char>& bytes)
{
    const auto start = std::chrono::steady_clock::now();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    size_t total = 0;
    if (file != nullptr)
    {
        size_t read = 0;
        while ((read = std::fread(bytes.data() + total, 1, bytes.size() - total, file)) > 0)
            total += read;
        std::fclose(file);
    }
    benchmark::DoNotOptimize(total);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_LevelLoadVersusReadingItsBytes(benchmark::State& state)
{
    const int objectCount = static_cast<int>(state.range(0));
    ResetObjectSystemForTests();
    RegisterGameObjectClasses();
    RegisterClass_Transform();
    StartRegisteredClasses();
    RecordObjectMainThread();

    LevelFolder folder;
    std::string error;
    if (!folder.Make(objectCount, error))
    {
        state.SkipWithError(("the level could not be built: " + error).c_str());
        return;
    }
    const std::string path = folder.data + "/level0";
    std::vector<char> bytes(static_cast<size_t>(FileSizeAtPath(path)) + 1);

    double loadSeconds = 0.0, readSeconds = 0.0;
    int loaded = 0;
    for (auto _ : state)
    {
        loadSeconds += LoadLevelSeconds(objectCount, loaded);
        readSeconds += ReadBytesSeconds(path, bytes);
        if (loaded != 2 * objectCount)
        {
            state.SkipWithError("the level did not load whole");
            break;
        }
    }
    Object::CallClassCleanupFunctions();
    Zorvo::ResetGameObjectStateForTests();
    ResetObjectSystemForTests();

    const double iterations = static_cast<double>(state.iterations());
    state.counters["load_us"] = loadSeconds / iterations * 1e6;
    state.counters["read_us"] = readSeconds / iterations * 1e6;
    state.counters["load_over_read"] = readSeconds > 0.0 ? loadSeconds / readSeconds : 0.0;
    state.counters["file_bytes"] = static_cast<double>(bytes.size() - 1);
}
BENCHMARK(BM_LevelLoadVersusReadingItsBytes)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
