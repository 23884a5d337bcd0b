#include "ZEDI/Kernels/ByteSearch.h"

#include "Tests/ZEDI/Kernels/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace ZEDI::Kit
{
namespace
{

using Testing::ForEachKernelIsa;

// Rows of every length up to a few vectors of 64 with one step from white
// into ink at every place or nowhere, in every form. Before it the row holds
// the near misses: ink after other ink, ink after a mark, a mark after white.
// Where the step lies nowhere the row ends on white and holds exactly count
// bytes, so that the address checks catch a form that reads beyond it.
TEST(ByteSearch, StepIntoValueAtEveryPlaceOfEveryLength)
{
    constexpr uint8_t kWhite = 255;
    constexpr uint8_t kMisses[] = {kWhite, 1, 0, 0};
    ForEachKernelIsa([&](KernelIsa isa) {
        for (int32_t count = 0; count <= 200; ++count)
        {
            for (int32_t at = 1; at <= std::max(count, 1); ++at)
            {
                std::vector<uint8_t> row(static_cast<size_t>(count));
                for (size_t i = 0; i < row.size(); ++i)
                    row[i] = kMisses[i % 4];
                if (at < count)
                {
                    row[size_t(at - 1)] = kWhite;
                    row[size_t(at)] = 0;
                }
                else if (count > 0)
                    row.back() = kWhite;
                ASSERT_EQ(FindByteAfter(row.data(), count, kWhite, 0), std::min(at, count))
                    << count << " at " << at << " level " << int(isa);
            }
        }
    });
}

// Each pair of bytes against the pairs that differ from it in one of the two
// by one in either direction or by the sign bit, which a signed compare would
// confuse. A byte that is neither parts the near misses, so that no two of
// them make the pair.
TEST(ByteSearch, OnlyTheExactPairIsAStep)
{
    struct Pair
    {
        uint8_t before;
        uint8_t value;
    };
    constexpr Pair kPairs[] = {{255, 0}, {0, 255}, {128, 127}, {127, 128}, {1, 0}};
    constexpr uint8_t kChanges[] = {1, 255, 128};
    constexpr int32_t kCount = 150;
    for (const Pair pair : kPairs)
    {
        uint8_t apart = 37;
        while (apart == pair.before || apart == pair.value)
            ++apart;
        for (const int32_t at : {40, 97, 149})
        {
            std::vector<uint8_t> row(kCount, apart);
            for (int32_t i = 1; i + 1 < kCount; i += 3)
            {
                const uint8_t change = kChanges[size_t(i / 3) % 3];
                const bool changeBefore = (i / 9) % 2 == 0;
                row[size_t(i)] = changeBefore ? uint8_t(pair.before + change) : pair.before;
                row[size_t(i + 1)] = changeBefore ? pair.value : uint8_t(pair.value + change);
            }
            row[size_t(at - 1)] = pair.before;
            row[size_t(at)] = pair.value;
            const auto found =
                Testing::ResultsPerIsa([&] { return FindByteAfter(row.data(), kCount, pair.before, pair.value); });
            for (size_t level = 0; level < found.size(); ++level)
                ASSERT_EQ(found[level], at) << int(pair.before) << "," << int(pair.value) << " at " << at << " level "
                                            << level;
        }
    }
}

} // namespace
} // namespace ZEDI::Kit
