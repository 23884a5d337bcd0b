#include <benchmark/benchmark.h>

// Timings mean little without the build that made them: every benchmark run
// states its build type and optimisation flags in its context lines.
namespace
{
const bool kBuildContextAdded = [] {
    benchmark::AddCustomContext("build type", ZORVO_BUILD_TYPE);
    benchmark::AddCustomContext("optimisation flags", ZORVO_BUILD_FLAGS);
    return true;
}();
} // namespace
