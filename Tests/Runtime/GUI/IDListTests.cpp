// The same hints in the same order give the same IDs in every event.

#include <gtest/gtest.h>

#include "Runtime/GUI/IDList.h"

TEST(IDList, RepeatedHintsGiveTheSameIDsAndALeftOutControlDisturbsNoneAfterIt)
{
    IDList list;
    const int first = list.CalculateNextFromHintList(7);
    const int second = list.CalculateNextFromHintList(8);
    const int third = list.CalculateNextFromHintList(7);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(third, first + 2);
    list.ResetIndex();
    EXPECT_EQ(list.CalculateNextFromHintList(7), first);
    EXPECT_EQ(list.CalculateNextFromHintList(8), second);
    EXPECT_EQ(list.CalculateNextFromHintList(7), third);
    list.ResetIndex();
    EXPECT_EQ(list.CalculateNextFromHintList(7), first);
    EXPECT_EQ(list.CalculateNextFromHintList(7), third);
}

TEST(IDList, ANewHintBeforeKnownOnesGetsANewLargerIDAndIDsAreUniqueAcrossLists)
{
    IDList list;
    const int known = list.CalculateNextFromHintList(1);
    list.ResetIndex();
    const int inserted = list.CalculateNextFromHintList(2);
    EXPECT_GT(inserted, known);
    IDList other;
    EXPECT_GT(other.CalculateNextFromHintList(1), inserted);
}

TEST(IDList, SkippingStopsAtTheControlAndIgnoresUnknownIDs)
{
    IDList list;
    list.CalculateNextFromHintList(1);
    const int second = list.CalculateNextFromHintList(2);
    list.CalculateNextFromHintList(3);
    list.ResetIndex();
    list.SkipToControlID(second);
    EXPECT_EQ(list.GetIndex(), 1);
    list.SkipToControlID(-5);
    EXPECT_EQ(list.GetIndex(), 1);
    EXPECT_EQ(list.CalculateNextFromHintList(2), second);
}
