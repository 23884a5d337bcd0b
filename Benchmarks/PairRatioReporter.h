#pragma once

// Prints the console report, then one benchmark's CPU time over another's
// from the same run, with the goal beside it.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class PairRatioReporter : public benchmark::ConsoleReporter
{
public:
    PairRatioReporter(std::string ours, std::string reference, std::string label, double goal)
        : m_Ours(std::move(ours)), m_Reference(std::move(reference)), m_Label(std::move(label)), m_Goal(goal)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                m_Times[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto ours = m_Times.find(m_Ours), reference = m_Times.find(m_Reference);
        if (ours != m_Times.end() && reference != m_Times.end() && reference->second > 0)
            std::printf("\n%s: %.2f (goal <= %g)\n", m_Label.c_str(), ours->second / reference->second, m_Goal);
    }

private:
    std::string m_Ours, m_Reference, m_Label;
    double m_Goal;
    std::map<std::string, double> m_Times;
};

// Runs the benchmarks the command line selects through the given reporter.
inline int RunBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter& reporter)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
