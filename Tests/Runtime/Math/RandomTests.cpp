#include "Runtime/Math/Random.h"

#include <gtest/gtest.h>

// Sequences from an independent implementation of the seeding and the
// xorshift-128 step; the seed 0xFFFFFFFF exercises the wrap-around.
TEST(RandTest, KnownSequences)
{
    struct Case { uint32_t seed; uint32_t values[4]; };
    const Case cases[] = {
        {0u, {1900725526u, 1900725046u, 559298752u, 107093222u}},
        {0xFFFFFFFFu, {110471304u, 1451848272u, 305508131u, 3111582328u}},
        {12345u, {692788716u, 3673367756u, 558115199u, 1391799970u}},
    };
    for (const Case& c : cases)
    {
        Rand r(c.seed);
        for (uint32_t expected : c.values)
            EXPECT_EQ(expected, r.Get()) << "seed " << c.seed;
    }
}

TEST(RandTest, SetSeedRestartsTheSequence)
{
    Rand r(99);
    r.Get();
    r.Get();
    r.SetSeed(12345u);
    EXPECT_EQ(692788716u, r.Get());
}

TEST(RandTest, FirstWordIsTheSeedUntilTheFirstDraw)
{
    Rand r(777u);
    EXPECT_EQ(777u, r.GetFirstWord());
    r.Get();
    EXPECT_EQ(777u * 1812433253u + 1u, r.GetFirstWord()) << "a draw moves y into x";
}
