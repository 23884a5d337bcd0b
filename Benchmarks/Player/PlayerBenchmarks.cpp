// The whole player as a user runs it: zorvo-player over the demo bundle, its
// camera sequence and its taps on the action button without capture, and over
// its plain level alone and with 100, 1,000 and 5,000 cubes. Each run reports the CPU each thread
// took per frame (read from /proc while the player runs, grouped by thread
// name), the frame's own work from --frame-work, the peak resident memory,
// and the time from launch to the first frame and from the last frame to the
// process gone.

#include "Tools/DemoReport/FrameWorkReport.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 300;

struct PlayerRun {
    bool ok = false;
    int frames = 0;
    // Seconds of CPU (user and system) per thread group over the whole run.
    std::map<std::string, double> cpuSeconds;
    double peakMegabytes = 0;
    // Launch to the first frame's line, and the last frame's line to the
    // process gone, to within the 2 ms the log is polled at.
    double startupMilliseconds = 0;
    double exitMilliseconds = 0;
    FrameWorkSummary work;
};

// Follows the player's log as it grows: when the first and the latest frame
// work lines appeared.
class FrameLineWatch {
public:
    explicit FrameLineWatch(const std::string& path) : m_Log(path) {}

    void Poll(std::chrono::steady_clock::time_point now)
    {
        std::string line;
        while (true) {
            const std::streampos start = m_Log.tellg();
            if (!std::getline(m_Log, line) || m_Log.eof()) {
                // A line still being written is read again whole next time.
                m_Log.clear();
                m_Log.seekg(start);
                return;
            }
            if (line.rfind("frame work ", 0) == 0) {
                if (!m_SeenFrame) {
                    m_First = now;
                }
                m_SeenFrame = true;
                m_Latest = now;
            }
        }
    }
    bool SeenFrame() const { return m_SeenFrame; }
    std::chrono::steady_clock::time_point First() const { return m_First; }
    std::chrono::steady_clock::time_point Latest() const { return m_Latest; }

private:
    std::ifstream m_Log;
    bool m_SeenFrame = false;
    std::chrono::steady_clock::time_point m_First, m_Latest;
};

double Milliseconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The group a thread counts towards: the main thread, or its name with any
// trailing number dropped (Mesa's "llvmpipe-3" and its siblings add up).
std::string ThreadGroup(const std::string& name, bool isMain)
{
    if (isMain) {
        return "main";
    }
    std::string group = name;
    while (!group.empty() && (std::isdigit(static_cast<unsigned char>(group.back())) || group.back() == '-')) {
        group.pop_back();
    }
    return group.empty() ? "unnamed" : group;
}

// Each live thread's name and CPU ticks so far, by thread id.
void SampleThreads(pid_t pid, std::map<long, std::pair<std::string, long>>& threads)
{
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream statFile(entry.path() / "stat");
        std::string stat;
        if (!std::getline(statFile, stat)) {
            continue;
        }
        const size_t open = stat.find('(');
        const size_t close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos) {
            continue;
        }
        std::istringstream fields(stat.substr(close + 2));
        std::string field;
        long ticks = 0;
        for (int index = 0; index < 13 && fields >> field; ++index) {
            if (index == 11 || index == 12) {  // utime, stime
                ticks += std::atol(field.c_str());
            }
        }
        threads[std::atol(entry.path().filename().c_str())] = {stat.substr(open + 1, close - open - 1), ticks};
    }
}

PlayerRun RunPlayer(const std::vector<std::string>& arguments, const std::string& logPath)
{
    PlayerRun run;
    std::vector<std::string> environment = {"EGL_PLATFORM=surfaceless", "MESA_GLES_VERSION_OVERRIDE=2.0"};
    for (char** variable = environ; *variable != nullptr; ++variable) {
        environment.emplace_back(*variable);
    }
    std::vector<char*> argv, envp;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    for (const std::string& variable : environment) {
        envp.push_back(const_cast<char*>(variable.c_str()));
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const auto launched = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return run;
    }
    std::map<long, std::pair<std::string, long>> threads;
    FrameLineWatch watch(logPath);
    int status = 0;
    rusage usage = {};
    for (int poll = 0; wait4(pid, &status, WNOHANG, &usage) == 0; ++poll) {
        watch.Poll(std::chrono::steady_clock::now());
        if (poll % 10 == 0) {
            SampleThreads(pid, threads);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const auto ended = std::chrono::steady_clock::now();
    watch.Poll(ended);
    if (watch.SeenFrame()) {
        run.startupMilliseconds = Milliseconds(watch.First() - launched);
        run.exitMilliseconds = Milliseconds(ended - watch.Latest());
    }
    const double secondsPerTick = 1.0 / double(sysconf(_SC_CLK_TCK));
    for (const auto& [id, thread] : threads) {
        run.cpuSeconds[ThreadGroup(thread.first, id == pid)] += double(thread.second) * secondsPerTick;
    }
    run.peakMegabytes = double(usage.ru_maxrss) / 1024.0;
    std::ifstream log(logPath);
    run.work = ReadFrameWork(log);
    run.frames = run.work.frames;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && run.frames > 0;
    return run;
}

void Report(benchmark::State& state, const PlayerRun& run)
{
    if (!run.ok) {
        state.SkipWithError("the player did not run to its end; see its log");
        return;
    }
    state.counters["frames"] = run.frames;
    state.counters["frame_work_ms"] = run.work.total.meanMilliseconds;
    state.counters["frame_work_p95_ms"] = run.work.total.p95Milliseconds;
    state.counters["update_ms"] = run.work.update.meanMilliseconds;
    state.counters["render_ms"] = run.work.render.meanMilliseconds;
    state.counters["present_ms"] = run.work.present.meanMilliseconds;
    double allSeconds = 0;
    for (const auto& [group, seconds] : run.cpuSeconds) {
        state.counters["cpu_ms_per_frame_" + group] = 1000.0 * seconds / run.frames;
        allSeconds += seconds;
    }
    state.counters["cpu_ms_per_frame_all"] = 1000.0 * allSeconds / run.frames;
    state.counters["peak_MB"] = run.peakMegabytes;
    state.counters["startup_ms"] = run.startupMilliseconds;
    state.counters["exit_ms"] = run.exitMilliseconds;
}

// Bundles, sequences and logs of this run, removed at its end.
struct WorkFolderOfThisRun {
    fs::path path = fs::temp_directory_path() / ("zorvo-player-benchmark-" + std::to_string(getpid()));
    WorkFolderOfThisRun() { fs::create_directories(path); }
    ~WorkFolderOfThisRun()
    {
        std::error_code error;
        fs::remove_all(path, error);
    }
};

fs::path WorkFolder()
{
    static const WorkFolderOfThisRun folder;
    return folder.path;
}

void DemoPlayer(benchmark::State& state)
{
    const fs::path out = WorkFolder() / "demo";
    const std::string prepare = "ZORVO_BUILD_DIR='" ZORVO_BUILD_FOLDER "' ZORVO_DEMO_FRAMES=100 ZORVO_DEMO_OUT='" +
                                out.string() + "' bash '" ZORVO_DEMO_SCRIPT "' --prepare >'" +
                                (WorkFolder() / "prepare.log").string() + "' 2>&1";
    if (std::system(prepare.c_str()) != 0) {
        state.SkipWithError("scripts/demo --prepare failed");
        return;
    }
    for (auto _ : state) {
        Report(state, RunPlayer({ZORVO_PLAYER_PATH, "--bundle", (out / "bundle").string(), "--data-root",
                                 (out / "home").string(), "--camera", (out / "sequence" / "frames").string(),
                                 "--publisher-key", (out / "keys" / "publisher-public.pem").string(), "--input",
                                 (out / "taps.txt").string(), "--frames", std::to_string(kFrames), "--frame-work"},
                                (out / "player.log").string()));
    }
}
BENCHMARK(DemoPlayer)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The demo's plain level with the cubes (none for the level alone) added in a block in front of its camera.
bool MakeCubeBundle(int cubes, const fs::path& bundle)
{
    std::ifstream described(ZORVO_DEMO_BUNDLE_DESCRIPTION);
    nlohmann::json scene = nlohmann::json::parse(described, nullptr, false);
    if (scene.is_discarded()) {
        return false;
    }
    nlohmann::json& objects = scene["files"][0]["objects"];
    const int side = int(std::ceil(std::cbrt(double(cubes))));
    constexpr int kFirstId = 100000;
    for (int i = 0; i < cubes; ++i) {
        const int id = kFirstId + 4 * i;
        const float x = -3.0f + 6.0f * float(i % side) / float(side);
        const float y = -2.0f + 4.5f * float(i / side % side) / float(side);
        const float z = 5.0f * float(i / (side * side)) / float(side);
        objects.push_back({{"id", id}, {"class", "GameObject"}, {"name", "Cube"}, {"components", {id + 1, id + 2, id + 3}}});
        objects.push_back({{"id", id + 1}, {"class", "Transform"}, {"gameObject", id},
                           {"position", {x, y, z}}, {"scale", {0.05, 0.05, 0.05}}});
        objects.push_back({{"id", id + 2}, {"class", "MeshFilter"}, {"gameObject", id}, {"mesh", 35}});
        objects.push_back({{"id", id + 3}, {"class", "MeshRenderer"}, {"gameObject", id}, {"materials", {39}}});
    }
    const fs::path description = bundle.string() + ".json";
    std::ofstream(description) << scene.dump();
    const std::string build = std::string("'" ZORVO_CONTENT_TOOL_PATH "' '") + description.string() + "' '" +
                              (bundle / "Data").string() + "' '" ZORVO_ENGINE_ASSEMBLY_PATH "' '" +
                              ZORVO_DEMO_ASSEMBLY_PATH "' >'" + bundle.string() + ".log' 2>&1";
    return std::system(build.c_str()) == 0;
}

void CubeScene(benchmark::State& state)
{
    const int cubes = int(state.range(0));
    const fs::path bundle = WorkFolder() / ("cubes-" + std::to_string(cubes));
    if (!MakeCubeBundle(cubes, bundle)) {
        state.SkipWithError("the content tool could not make the bundle");
        return;
    }
    for (auto _ : state) {
        Report(state, RunPlayer({ZORVO_PLAYER_PATH, "--bundle", bundle.string(), "--data-root",
                                 (bundle / "home").string(), "--frames", std::to_string(kFrames), "--frame-work"},
                                bundle.string() + ".player.log"));
    }
    state.counters["cubes"] = cubes;
}
BENCHMARK(CubeScene)->Arg(0)->Arg(100)->Arg(1000)->Arg(5000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
