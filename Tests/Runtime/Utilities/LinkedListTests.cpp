#include "Runtime/Utilities/LinkedList.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct Item
{
    explicit Item(int v) : value(v), node(this) {}
    int value;
    ListNode<Item> node;
};

std::vector<int> Values(List<Item>& list)
{
    std::vector<int> values;
    for (List<Item>::iterator i = list.begin(); i != list.end(); ++i)
        values.push_back((*i)->value);
    return values;
}

std::vector<int> ValuesBackwards(List<Item>& list)
{
    std::vector<int> values;
    List<Item>::iterator i = list.end();
    while (i != list.begin())
    {
        --i;
        values.push_back(i->GetData()->value);
    }
    return values;
}

class LinkedListTest : public ::testing::Test
{
protected:
    Item a{1}, b{2}, c{3}, d{4};
    List<Item> first, second;
};

TEST_F(LinkedListTest, EmptyListPointsAtItself)
{
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(0, first.size());
    EXPECT_TRUE(first.begin() == first.end());
    EXPECT_FALSE(a.node.IsInList());
    EXPECT_EQ(nullptr, a.node.GetPrev());
    EXPECT_EQ(nullptr, a.node.GetNext());
}

TEST_F(LinkedListTest, PushBackAppendsAndLinksBothWays)
{
    first.push_back(a.node);
    first.push_back(b.node);
    first.push_front(c.node);
    EXPECT_EQ((std::vector<int>{3, 1, 2}), Values(first));
    EXPECT_EQ((std::vector<int>{2, 1, 3}), ValuesBackwards(first));
    EXPECT_EQ(3, first.size());
    EXPECT_EQ(&c.node, &first.front());
    EXPECT_EQ(&b.node, &first.back());
}

TEST_F(LinkedListTest, PushBackMovesNodeFromAnotherList)
{
    first.push_back(a.node);
    first.push_back(b.node);
    second.push_back(c.node);
    second.push_back(a.node);
    EXPECT_EQ((std::vector<int>{2}), Values(first));
    EXPECT_EQ((std::vector<int>{3, 1}), Values(second));
    // Pushing the last member again keeps it where it is.
    second.push_back(a.node);
    EXPECT_EQ((std::vector<int>{3, 1}), Values(second));
}

TEST_F(LinkedListTest, UnlinkRemovesOnceAndIgnoresUnlinkedNode)
{
    first.push_back(a.node);
    first.push_back(b.node);
    first.push_back(c.node);
    b.node.Unlink();
    EXPECT_FALSE(b.node.IsInList());
    EXPECT_EQ((std::vector<int>{1, 3}), Values(first));
    b.node.Unlink();
    EXPECT_EQ((std::vector<int>{1, 3}), Values(first));
    EXPECT_EQ((std::vector<int>{3, 1}), ValuesBackwards(first));
    d.node.Unlink();
    EXPECT_FALSE(d.node.IsInList());
}

TEST_F(LinkedListTest, InsertBeforeLinksAheadOfPosition)
{
    first.push_back(a.node);
    first.push_back(b.node);
    c.node.InsertBefore(b.node);
    EXPECT_EQ((std::vector<int>{1, 3, 2}), Values(first));
    // Moving a member within its list.
    b.node.InsertBefore(a.node);
    EXPECT_EQ((std::vector<int>{2, 1, 3}), Values(first));
    // A node inserted before itself stays put.
    a.node.InsertBefore(a.node);
    EXPECT_EQ((std::vector<int>{2, 1, 3}), Values(first));
    first.insert(first.end(), d.node);
    EXPECT_EQ((std::vector<int>{2, 1, 3, 4}), Values(first));
}

TEST_F(LinkedListTest, ClearLeavesEveryFormerMemberUnlinked)
{
    first.push_back(a.node);
    first.push_back(b.node);
    first.push_back(c.node);
    first.clear();
    EXPECT_TRUE(first.empty());
    for (Item* item : {&a, &b, &c})
    {
        EXPECT_FALSE(item->node.IsInList());
        EXPECT_EQ(nullptr, item->node.GetNext());
    }
    first.push_back(b.node);
    EXPECT_EQ((std::vector<int>{2}), Values(first));
}

TEST_F(LinkedListTest, DestroyedMemberLeavesList)
{
    first.push_back(a.node);
    {
        Item temporary(9);
        first.push_back(temporary.node);
        first.push_back(b.node);
    }
    EXPECT_EQ((std::vector<int>{1, 2}), Values(first));
    EXPECT_EQ((std::vector<int>{2, 1}), ValuesBackwards(first));
}

TEST_F(LinkedListTest, CopiedOwnerIsNotInTheList)
{
    first.push_back(a.node);
    Item copy = a;
    EXPECT_FALSE(copy.node.IsInList());
    EXPECT_EQ(1, first.size());
}

TEST_F(LinkedListTest, AppendListMovesAllInOrder)
{
    first.push_back(a.node);
    second.push_back(b.node);
    second.push_back(c.node);
    first.append_list(second);
    EXPECT_TRUE(second.empty());
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Values(first));
}

struct SwapCase
{
    int firstCount;
    int secondCount;
};

TEST_F(LinkedListTest, SwapExchangesContentsIncludingEmptyLists)
{
    const SwapCase cases[] = {{2, 2}, {2, 0}, {0, 2}, {0, 0}, {1, 1}};
    for (const SwapCase& sc : cases)
    {
        List<Item> x, y;
        Item* items[] = {&a, &b, &c, &d};
        std::vector<int> expectedX, expectedY;
        for (int i = 0; i < sc.firstCount; ++i)
        {
            x.push_back(items[i]->node);
            expectedY.push_back(items[i]->value);
        }
        for (int i = 0; i < sc.secondCount; ++i)
        {
            y.push_back(items[2 + i]->node);
            expectedX.push_back(items[2 + i]->value);
        }
        x.swap(y);
        EXPECT_EQ(expectedX, Values(x)) << sc.firstCount << "," << sc.secondCount;
        EXPECT_EQ(expectedY, Values(y)) << sc.firstCount << "," << sc.secondCount;
        std::vector<int> backwardsX(expectedX.rbegin(), expectedX.rend());
        EXPECT_EQ(backwardsX, ValuesBackwards(x));
        x.clear();
        y.clear();
    }
}

TEST_F(LinkedListTest, SafeIterationToleratesRemovalAndAddition)
{
    first.push_back(a.node);
    first.push_back(b.node);
    first.push_back(c.node);
    std::vector<int> visited;
    SafeListIteration<Item> iteration(first);
    iteration.Begin();
    while (iteration.Next())
    {
        Item& item = *iteration.GetCurrent();
        visited.push_back(item.value);
        if (item.value == 1)
        {
            c.node.Unlink();
            first.push_back(d.node);
        }
        if (item.value == 2)
            b.node.Unlink();
    }
    EXPECT_EQ((std::vector<int>{1, 2}), visited);
    // The added node was appended but not visited; the removed ones are gone.
    EXPECT_EQ((std::vector<int>{1, 4}), Values(first));
}
} // namespace
