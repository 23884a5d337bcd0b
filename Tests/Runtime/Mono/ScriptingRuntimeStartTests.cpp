// The runtime starts once per process, so its start and end are tested in a
// process of their own, in order, in one test.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <malloc.h>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Bindings/ScriptingCalls.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
int s_PreprocessorCalls = 0;

// Deep enough for any stack; the depth only keeps the recursion from being endless.
int OverflowTheStack(int depth)
{
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    if (depth == 0)
        return frame[0];
    return OverflowTheStack(depth - 1) + frame[0];
}

enum class Fault
{
    kRaisedSegmentationFault,
    kStackOverflow
};
Fault s_Fault;

// Called by the allocator's statistics while they hold its lock.
ssize_t FaultWhileWriting(void*, const char*, size_t size)
{
    if (s_Fault == Fault::kRaisedSegmentationFault)
        std::raise(SIGSEGV);
    else
        OverflowTheStack(1 << 30);
    return static_cast<ssize_t>(size);
}

// The fault comes while the allocator's lock is held, where an allocating
// crash report would wait for it forever.
void FaultInsideTheAllocatorsLock(Fault fault)
{
    s_Fault = fault;
    cookie_io_functions_t functions = {};
    functions.write = FaultWhileWriting;
    FILE* faulting = fopencookie(nullptr, "w", functions);
    setvbuf(faulting, nullptr, _IONBF, 0);
    stderr = faulting;
    malloc_stats();
    // A sanitizer's allocator prints its statistics elsewhere; the fault then comes outside its lock.
    FaultWhileWriting(nullptr, nullptr, 0);
}

void CountingPreprocessor(const char*, std::string&, std::string&, int, std::string&, int&, int, int)
{
    ++s_PreprocessorCalls;
}
}

TEST(ScriptingRuntimeStart, StartsOnceAndShutsDownTheLogHook)
{
    const std::string managed = JoinPath(ZORVO_TEST_BUNDLE_DATA, "Managed");
    EXPECT_FALSE(MonoManager::InitializeMonoRuntime({}, managed, GetAllScriptingCalls())) << "no search folder";

    LogRecorder startLog;
    ASSERT_TRUE(MonoManager::InitializeMonoRuntime({managed, "/second"}, managed, GetAllScriptingCalls()));
    const std::vector<std::string> lines = startLog.ConsoleLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Mono path[0] = '" + managed + "'\n");
    EXPECT_EQ(lines[1], "Mono path[1] = '/second'\n");
    EXPECT_EQ(GetRuntimeSearchFolders(), (std::vector<std::string>{managed, "/second"}));

    EXPECT_FALSE(MonoManager::InitializeMonoRuntime({managed}, managed, GetAllScriptingCalls()))
        << "a second start is refused";

    SetLogEntryPreprocessor(&CountingPreprocessor);
    ErrorString("before shutdown");
    EXPECT_EQ(s_PreprocessorCalls, 1);
    ShutdownScriptingRuntime();
    ErrorString("after shutdown");
    EXPECT_EQ(s_PreprocessorCalls, 1) << "the shutdown removes the entry pre-processor";
}

// After the runtime's start a native fault ends the process with a report,
// even one taken inside the allocator with its lock held: a stack overflow is
// reported from a stack of its own. (The start above may have run in this
// process already: the handlers stay installed after the shutdown.)
TEST(ScriptingRuntimeStart, ANativeFaultInsideTheAllocatorEndsTheProcessWithAReport)
{
    const std::string managed = JoinPath(ZORVO_TEST_BUNDLE_DATA, "Managed");
    MonoManager::InitializeMonoRuntime({managed}, managed, GetAllScriptingCalls());
    EXPECT_EXIT(FaultInsideTheAllocatorsLock(Fault::kRaisedSegmentationFault), ::testing::KilledBySignal(SIGSEGV),
                "Got a SIGSEGV while executing native code\\.\nNative stack trace:\n");
    EXPECT_EXIT(FaultInsideTheAllocatorsLock(Fault::kStackOverflow), ::testing::KilledBySignal(SIGSEGV),
                "Got a SIGSEGV while executing native code, fault address 0x[0-9a-f]+: the stack overflowed\\.");
}
