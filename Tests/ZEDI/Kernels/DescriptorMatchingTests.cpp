#include "ZEDI/Kernels/DescriptorMatching.h"

#include "Tests/ZEDI/Kernels/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace ZEDI::Kit
{
namespace
{

using Descriptor = std::array<int8_t, 36>;

Descriptor Filled(int8_t v, int position = -1, int8_t other = 0)
{
    Descriptor d;
    d.fill(v);
    if (position >= 0)
        d[position] = other;
    return d;
}

float Length(const Descriptor& d)
{
    float s = 0;
    for (int8_t v : d)
        s += static_cast<float>(v) * v;
    return std::sqrt(s);
}

TEST(DescriptorDistances, UnitScalesGiveSquaredDistanceOfUnitVectors)
{
    const Descriptor q = Filled(10, 0, 100);
    const Descriptor r[4] = {q, Filled(-10, 0, -100), Filled(10), Filled(0, 5, 50)};
    float scales[4];
    for (int k = 0; k < 4; ++k)
        scales[k] = 1.0f / Length(r[k]);
    float out[4];
    DescriptorDistances4(q.data(), 1.0f / Length(q), r[0].data(), r[1].data(), r[2].data(), r[3].data(), scales, out);
    EXPECT_NEAR(out[0], 0.0f, 1e-5f);
    EXPECT_NEAR(out[1], 4.0f, 1e-5f);
    EXPECT_GT(out[2], 0.0f);
    EXPECT_LT(out[2], 2.0f);

    const int8_t* refs[6] = {r[0].data(), r[1].data(), r[2].data(), r[3].data(), r[2].data(), r[1].data()};
    const float refScales[6] = {scales[0], scales[1], scales[2], scales[3], scales[2], scales[1]};
    float many[6];
    DescriptorDistancesN(q.data(), 1.0f / Length(q), refs, refScales, 6, many);
    for (int k = 0; k < 4; ++k)
        EXPECT_FLOAT_EQ(many[k], out[k]);
    EXPECT_FLOAT_EQ(many[4], out[2]);
    EXPECT_FLOAT_EQ(many[5], out[1]);
}

TEST(DescriptorDistances, FourWayFormsAgreeOnExtremeValues)
{
    const auto bytes = Testing::RandomBytes(5 * 36, 17);
    std::vector<int8_t> d(bytes.begin(), bytes.end());
    d[0] = -128;
    d[36] = -128;
    d[36 + 35] = 127;
    const float scales[4] = {1e-3f, 2e-3f, 3e-3f, 4e-3f};
    const auto results = Testing::ResultsPerIsa([&] {
        std::vector<float> out(4);
        DescriptorDistances4(d.data(), 1e-2f, d.data() + 36, d.data() + 72, d.data() + 108, d.data() + 144, scales,
                             out.data());
        return out;
    });
    for (const auto& r : results)
        EXPECT_EQ(r, results.front());
    int32_t dot = 0;
    for (int i = 0; i < 36; ++i)
        dot += d[i] * d[36 + i];
    EXPECT_FLOAT_EQ(results.front()[0], std::fabs(2.0f - 2.0f * 1e-2f * 1e-3f * static_cast<float>(dot)));
}

TEST(DescriptorTree, DescendsToTheLeafOfTheBestScaledChild)
{
    // Node 0: two children; child 0 points to node 1, child 1 is leaf 7.
    // Node 1: three children, leaves 3, 4, 5.
    std::vector<int8_t> centres(2 * 360, 0);
    std::vector<uint32_t> scales(20, 1);
    std::vector<int32_t> links(20, 0);
    const uint8_t childCounts[2] = {2, 3};
    auto setCentre = [&](int node, int child, const Descriptor& d) {
        std::copy(d.begin(), d.end(), centres.begin() + 360 * node + 36 * child);
    };
    setCentre(0, 0, Filled(1, 0, 100));
    setCentre(0, 1, Filled(1, 1, 100));
    links[0] = 1;
    links[1] = static_cast<int32_t>(0x80000007u);
    setCentre(1, 0, Filled(0, 2, 50));
    setCentre(1, 1, Filled(0, 0, 50));
    setCentre(1, 2, Filled(0, 0, 50));  // ties with child 1: the first wins
    for (int k = 0; k < 3; ++k)
        links[10 + k] = static_cast<int32_t>(0x80000000u | (3 + k));

    const Descriptor towardsNode1 = Filled(0, 0, 90);
    EXPECT_EQ(DescriptorTreeDescend(centres.data(), scales.data(), links.data(), childCounts, 0, towardsNode1.data()), 4);
    const Descriptor towardsLeaf7 = Filled(0, 1, 90);
    EXPECT_EQ(DescriptorTreeDescend(centres.data(), scales.data(), links.data(), childCounts, 0, towardsLeaf7.data()), 7);
    // A larger scale outweighs a larger dot product.
    scales[1] = 1000;
    EXPECT_EQ(DescriptorTreeDescend(centres.data(), scales.data(), links.data(), childCounts, 0, towardsNode1.data()), 7);
}

// One leaf holding all references; unit fixed-point scales of 2^22 make
// h = 2^12 and the distance (2^44 - dot * 2^12) >> 12 = 2^32 - dot... kept in 32 bits.
struct Leaves
{
    std::vector<int8_t> descriptors;
    std::vector<uint32_t> scales;
    std::vector<uint16_t> ids;
    uint32_t ranges[2] = {0, 0};

    void Add(const Descriptor& d, uint16_t id)
    {
        descriptors.insert(descriptors.end(), d.begin(), d.end());
        scales.push_back(1u << 22);
        ids.push_back(id);
        ranges[1] = static_cast<uint32_t>(ids.size());
    }
};

struct Matches
{
    int32_t ref[16], query[16], distance[16];
    uint32_t count = 99;
};

Matches Match(const Leaves& leaves, const std::vector<Descriptor>& queries, uint32_t capacity,
              const std::vector<uint16_t>& excluded = {})
{
    std::vector<int8_t> q;
    for (const Descriptor& d : queries)
        q.insert(q.end(), d.begin(), d.end());
    const std::vector<uint32_t> queryScales(queries.size(), 1u << 22);
    const std::vector<int32_t> leaf(queries.size(), 0);
    Matches m;
    MatchInLeaves(leaves.ranges, 0, leaves.descriptors.data(), leaves.scales.data(), leaves.ids.data(), 0, q.data(),
                  queryScales.data(), leaf.data(), static_cast<uint32_t>(queries.size()), excluded.data(),
                  static_cast<uint32_t>(excluded.size()), 0xFFFFFFFFu, m.ref, m.query, m.distance, capacity, &m.count);
    return m;
}

TEST(MatchInLeaves, OrdersByDistanceThenReferenceAndHonoursExclusions)
{
    Leaves leaves;
    leaves.Add(Filled(1), 10);           // dot 36 with the query
    leaves.Add(Filled(2), 11);           // dot 72
    leaves.Add(Filled(1), 12);           // dot 36 again: after reference 0
    leaves.Add(Filled(-1), 13);          // negative: never a match
    const Matches m = Match(leaves, {Filled(1)}, 16);
    ASSERT_EQ(m.count, 3u);
    EXPECT_EQ(m.ref[0], 1);
    EXPECT_EQ(m.ref[1], 0);
    EXPECT_EQ(m.ref[2], 2);
    EXPECT_LT(m.distance[0], m.distance[1]);
    EXPECT_EQ(m.distance[1], m.distance[2]);

    const Matches without = Match(leaves, {Filled(1)}, 16, {11});
    ASSERT_EQ(without.count, 2u);
    EXPECT_EQ(without.ref[0], 0);
    EXPECT_EQ(without.ref[1], 2);

    const Matches none = Match(leaves, {Filled(-1, 3, 0)}, 16);
    EXPECT_EQ(none.count, 1u);  // only the negative reference correlates positively
    EXPECT_EQ(none.ref[0], 3);
}

TEST(MatchInLeaves, CapacityStopsTheWholeSearchAndEightAreKeptPerQuery)
{
    Leaves leaves;
    for (int i = 0; i < 10; ++i)
        leaves.Add(Filled(static_cast<int8_t>(1 + i)), static_cast<uint16_t>(i));
    const Matches capped = Match(leaves, {Filled(1), Filled(2)}, 3);
    EXPECT_EQ(capped.count, 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(capped.query[i], 0);
    EXPECT_EQ(capped.ref[0], 9);

    const Matches all = Match(leaves, {Filled(1), Filled(2)}, 16);
    EXPECT_EQ(all.count, 16u);
    EXPECT_EQ(all.query[8], 1);
    EXPECT_EQ(all.ref[7], 2);  // the eight largest dots of query 0: references 9 down to 2
}

TEST(SortLeafRanges, SortsEachRangeByIdentifierCarryingTheRecord)
{
    std::vector<uint16_t> ids = {5, 3, 9, 1, 4, 4, 2};
    std::vector<uint32_t> scales = {50, 30, 90, 10, 40, 41, 20};
    std::vector<int8_t> descriptors(36 * ids.size());
    for (size_t i = 0; i < ids.size(); ++i)
        descriptors[36 * i] = static_cast<int8_t>(ids[i]);
    uint32_t ranges[4] = {0, 4, 4, 3};
    ASSERT_EQ(SortLeafRanges(ranges, 2, descriptors.data(), scales.data(), ids.data(), 7), 0);
    EXPECT_EQ(ids, (std::vector<uint16_t>{1, 3, 5, 9, 2, 4, 4}));
    for (size_t i = 0; i < ids.size(); ++i)
    {
        EXPECT_EQ(descriptors[36 * i], static_cast<int8_t>(ids[i]));
        EXPECT_EQ(scales[i] / 10, ids[i]);
    }
    uint32_t beyond[2] = {5, 3};
    EXPECT_EQ(SortLeafRanges(beyond, 1, descriptors.data(), scales.data(), ids.data(), 7), -1);
}

} // namespace
} // namespace ZEDI::Kit
