#include "ZEDI/Kernels/ByteSearch.h"

#include "Tests/ZEDI/Kernels/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace ZEDI::Kit
{
namespace
{

using Testing::ForEachKernelIsa;

// Rows of every length up to a few vectors of 32, with the sought byte at
// every place or nowhere, in every form. A few bytes past count the runs
// break as well: a form that read beyond the row would report that place.
TEST(ByteSearch, FirstMatchAtEveryPlaceOfEveryLength)
{
    constexpr uint8_t kWhite = 255;
    constexpr int32_t kBeyond = 3;
    ForEachKernelIsa([&](KernelIsa isa) {
        for (int32_t count = 0; count <= 100; ++count)
        {
            for (int32_t at = 0; at <= count; ++at)
            {
                std::vector<uint8_t> whiteRun(size_t(count + kBeyond) + 1, kWhite);
                std::vector<uint8_t> darkRun(size_t(count + kBeyond) + 1, 0);
                const int32_t breaks = at < count ? at : count + kBeyond;
                whiteRun[size_t(breaks)] = 1;
                darkRun[size_t(breaks)] = kWhite;
                // A later break must not hide the first.
                if (at + 7 < count)
                {
                    whiteRun[size_t(at + 7)] = 0;
                    darkRun[size_t(at + 7)] = kWhite;
                }
                ASSERT_EQ(SkipByte(whiteRun.data(), count, kWhite), at) << count << " level " << int(isa);
                ASSERT_EQ(FindByte(darkRun.data(), count, kWhite), at) << count << " level " << int(isa);
            }
        }
    });
}

// Each byte value against its neighbours, which differ from it by one in
// either direction and by the sign bit, which a signed compare would confuse.
TEST(ByteSearch, OnlyTheExactValueMatches)
{
    ForEachKernelIsa([&](KernelIsa isa) {
        for (int value = 0; value < 256; ++value)
        {
            std::vector<uint8_t> row(64, uint8_t(value));
            std::vector<uint8_t> others(64);
            for (size_t i = 0; i < others.size(); ++i)
                others[i] = uint8_t(value + (i % 3 == 0 ? 1 : i % 3 == 1 ? 255 : 128));
            const int32_t at = 40;
            row[size_t(at)] = uint8_t(value ^ 0x80);
            others[size_t(at)] = uint8_t(value);
            ASSERT_EQ(SkipByte(row.data(), 64, uint8_t(value)), at) << value << " level " << int(isa);
            ASSERT_EQ(FindByte(others.data(), 64, uint8_t(value)), at) << value << " level " << int(isa);
        }
    });
}

} // namespace
} // namespace ZEDI::Kit
