#include "ZEDI/Kernels/KernelDispatchTable.h"
#include "ZEDI/Kernels/PatchCorrelation.h"

#include "ZEDI/Kernels/ElementwiseKernels.h"
#include "ZEDI/Kernels/ImageScaling.h"

#include <gtest/gtest.h>

#include <vector>

namespace ZEDI::Kit
{
namespace
{

std::vector<const void*> SlotAddresses()
{
    std::vector<const void*> addresses;
    for (int32_t slot = 0; slot < kKernelSlotCount; ++slot)
        addresses.push_back(KernelSlotAddress(slot));
    return addresses;
}

// Runs first in this binary's order of registration: the static content,
// before any fill, is what a fill stores.
TEST(KernelDispatchTable, StaticContentIsWhatTheFillStores)
{
    const auto before = SlotAddresses();
    FillKernelTable();
    EXPECT_EQ(SlotAddresses(), before);
    for (int32_t slot = 0; slot < kKernelSlotCount; ++slot)
        EXPECT_NE(before[slot], nullptr) << slot;
    EXPECT_EQ(KernelSlotAddress(kKernelSlotCount), nullptr);
    EXPECT_EQ(KernelSlotAddress(-1), nullptr);
}

TEST(KernelDispatchTable, SlotsHoldTheirKernels)
{
    EXPECT_EQ(KernelSlotAddress(83), reinterpret_cast<const void*>(&DownscaleBy2U8));
    EXPECT_EQ(KernelSlotAddress(90), reinterpret_cast<const void*>(&ThresholdBinary));
    // The last of the 133 slots; the patch tracker's disc search has its own.
    EXPECT_EQ(KernelSlotAddress(132), reinterpret_cast<const void*>(&PatchHalfDiffU8));
    EXPECT_EQ(KernelSlotAddress(133), nullptr);
    EXPECT_EQ(KernelSlotAddress(80), reinterpret_cast<const void*>(&NccSearchDisc8x8));
    EXPECT_EQ(KernelSlot(gKernelDispatchTable.PatchHalfDiffU8), &PatchHalfDiffU8);
}

TEST(KernelDispatchTable, ModesGiveTheirResultsAndLeaveTheTableFilled)
{
    const auto filled = SlotAddresses();
    struct Case
    {
        uint32_t mode;
        int32_t result;
    };
    const Case cases[] = {{0, 0},           {7, 0},           {0x7FFFFFFF, 0},  {0x80000001u, 0},
                          {0x80000002u, 0}, {0x80000004u, -1}, {0x80000008u, -1}, {0x80000020u, -1},
                          {0x80000040u, -1}, {0x80000000u, -1}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(SetKernelMode(static_cast<int32_t>(c.mode)), c.result) << std::hex << c.mode;
        EXPECT_EQ(SlotAddresses(), filled);
    }
    // A kernel reached through its slot after a refused mode still runs.
    const uint8_t src[4] = {0, 99, 100, 255};
    uint8_t dst[4] = {};
    KernelSlot(gKernelDispatchTable.ThresholdBinary)(src, 4, 1, dst, 100);
    EXPECT_EQ(dst[1], 0);
    EXPECT_EQ(dst[2], 255);
}

} // namespace
} // namespace ZEDI::Kit
