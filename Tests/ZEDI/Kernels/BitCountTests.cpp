#include "ZEDI/Kernels/BitCounts.h"

#include "ZEDI/Kernels/KernelDispatchTable.h"

#include "Tests/ZEDI/Kernels/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <bitset>

namespace ZEDI::Kit
{
namespace
{

uint32_t ReferenceBits(const uint8_t* data, uint32_t n)
{
    uint32_t bits = 0;
    for (uint32_t i = 0; i < n; ++i)
        bits += static_cast<uint32_t>(std::bitset<8>(data[i]).count());
    return bits;
}

uint32_t ReferenceHamming(const uint8_t* a, const uint8_t* b, uint32_t n)
{
    uint32_t bits = 0;
    for (uint32_t i = 0; i < n; ++i)
        bits += static_cast<uint32_t>(std::bitset<8>(a[i] ^ b[i]).count());
    return bits;
}

TEST(BitCounts, PopCountsOfEveryLengthAndAlignment)
{
    const auto data = Testing::RandomBytes(300, 12);
    for (uint32_t offset : {0u, 1u, 3u})
    {
        const uint8_t* p = data.data() + offset;
        for (uint32_t n : {0u, 1u, 7u, 8u, 9u, 33u, 200u})
            EXPECT_EQ(PopCountBytes(p, n), ReferenceBits(p, n)) << n;
        EXPECT_EQ(PopCount32Bytes(p), ReferenceBits(p, 32));
        EXPECT_EQ(PopCount64Bytes(p), ReferenceBits(p, 64));
        uint32_t quad[4];
        PopCount64BytesQuad(p, p + 64, p + 128, p + 192, quad);
        for (uint32_t k = 0; k < 4; ++k)
            EXPECT_EQ(quad[k], ReferenceBits(p + 64 * k, 64));
        PopCount32BytesQuad(p, p + 32, p + 64, p + 96, quad);
        EXPECT_EQ(quad[3], ReferenceBits(p + 96, 32));
    }
    const uint32_t words[3] = {0xFFFFFFFFu, 0x1u, 0x80000001u};
    EXPECT_EQ(PopCountWords(words, 3), 35u);
}

TEST(BitCounts, HammingDistancesThroughEverySlot)
{
    const auto a = Testing::RandomBytes(64, 1), b = Testing::RandomBytes(320, 2);
    EXPECT_EQ(HammingBytes(a.data(), b.data(), 45), ReferenceHamming(a.data(), b.data(), 45));
    const KernelDispatchTable& table = GetKernelDispatchTable();
    EXPECT_EQ(KernelSlot(table.Hamming32Words)(a.data(), b.data()), ReferenceHamming(a.data(), b.data(), 32));
    EXPECT_EQ(KernelSlot(table.Hamming32Bytes)(a.data(), b.data()), ReferenceHamming(a.data(), b.data(), 32));
    EXPECT_EQ(KernelSlot(table.Hamming64Words)(a.data(), b.data()), ReferenceHamming(a.data(), b.data(), 64));
    EXPECT_EQ(KernelSlot(table.Hamming64Bytes)(a.data(), b.data()), ReferenceHamming(a.data(), b.data(), 64));
    uint32_t quad[4];
    for (const auto slot : {KernelSlot(table.Hamming64Quad), KernelSlot(table.Hamming64QuadBytes)})
    {
        slot(a.data(), b.data(), b.data() + 64, b.data() + 128, b.data() + 192, quad);
        for (uint32_t k = 0; k < 4; ++k)
            EXPECT_EQ(quad[k], ReferenceHamming(a.data(), b.data() + 64 * k, 64));
    }
    Hamming32Quad(a.data(), b.data(), b.data() + 32, b.data() + 64, b.data() + 96, quad);
    EXPECT_EQ(quad[2], ReferenceHamming(a.data(), b.data() + 64, 32));
}

} // namespace
} // namespace ZEDI::Kit
