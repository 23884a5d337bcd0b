#include "ZEDI/Kernels/DescriptorTreeDriver.h"

#include "ZEDI/Kernels/KernelDispatchTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace ZEDI::Kit
{
namespace
{

// Stand-ins put into the table for the duration of a test, recording what
// the driver hands them.
struct Recorder
{
    std::vector<const int8_t*> lookedUp;
    std::vector<int32_t> lookupSpares;
    int matchCalls = 0;
    std::vector<int32_t> leaves;
    uint32_t matchCount = 0;
    const int8_t* matchQueries = nullptr;
    uint32_t capacity = 0;
    uint32_t* outCount = nullptr;
};
Recorder* g_recorder = nullptr;

int32_t RecordDescend(const int8_t*, const uint32_t*, const int32_t*, const uint8_t*, int32_t spare,
                      const int8_t* query)
{
    g_recorder->lookedUp.push_back(query);
    g_recorder->lookupSpares.push_back(spare);
    return 100 + query[0];
}

void RecordMatch(const uint32_t*, int32_t, const int8_t*, const uint32_t*, const uint16_t*, int32_t,
                 const int8_t* queries, const uint32_t*, const int32_t* queryLeaf, uint32_t queryCount,
                 const uint16_t*, uint32_t, uint32_t, int32_t*, int32_t*, int32_t*, uint32_t capacity,
                 uint32_t* outCount)
{
    ++g_recorder->matchCalls;
    g_recorder->leaves.assign(queryLeaf, queryLeaf + queryCount);
    g_recorder->matchCount = queryCount;
    g_recorder->matchQueries = queries;
    g_recorder->capacity = capacity;
    g_recorder->outCount = outCount;
}

class DescriptorTreeDriver : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_recorder = &recorder;
        savedDescend = GetKernelDispatchTable().DescriptorTreeDescend.exchange(&RecordDescend);
        savedMatch = GetKernelDispatchTable().MatchInLeaves.exchange(&RecordMatch);
    }
    void TearDown() override
    {
        GetKernelDispatchTable().DescriptorTreeDescend.store(savedDescend);
        GetKernelDispatchTable().MatchInLeaves.store(savedMatch);
        g_recorder = nullptr;
    }
    void Run(const std::vector<int8_t>& queries, uint32_t count, int32_t unused)
    {
        TreeLookupAndMatchKernel(nullptr, nullptr, nullptr, nullptr, unused, 77, nullptr, 0, nullptr, nullptr,
                                 nullptr, 0, queries.data(), nullptr, count, nullptr, 0, 0, nullptr, nullptr, nullptr,
                                 9, &outCount);
    }
    Recorder recorder;
    uint32_t outCount = 0;
    DescriptorTreeDescendFn savedDescend = nullptr;
    MatchInLeavesFn savedMatch = nullptr;
};

TEST_F(DescriptorTreeDriver, LooksUpEveryQueryThenMatchesOnce)
{
    std::vector<int8_t> queries(3 * 36, 0);
    for (int i = 0; i < 3; ++i)
        queries[36 * i] = int8_t(10 * i);
    Run(queries, 3, 12345);
    ASSERT_EQ(3u, recorder.lookedUp.size());
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(queries.data() + 36 * i, recorder.lookedUp[i]);
        EXPECT_EQ(77, recorder.lookupSpares[i]) << "argument 6 goes to the descent";
    }
    EXPECT_EQ(1, recorder.matchCalls);
    EXPECT_EQ((std::vector<int32_t>{100, 110, 120}), recorder.leaves);
    EXPECT_EQ(3u, recorder.matchCount);
    EXPECT_EQ(queries.data(), recorder.matchQueries);
    EXPECT_EQ(9u, recorder.capacity);
    EXPECT_EQ(&outCount, recorder.outCount);
}

TEST_F(DescriptorTreeDriver, NoQueriesStillCallsTheMatcherOnce)
{
    const std::vector<int8_t> none(36, 0);
    Run(none, 0, 0);
    EXPECT_TRUE(recorder.lookedUp.empty());
    EXPECT_EQ(1, recorder.matchCalls);
    EXPECT_EQ(0u, recorder.matchCount);
}

} // namespace
} // namespace ZEDI::Kit
