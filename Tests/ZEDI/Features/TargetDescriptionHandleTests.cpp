#include "ZEDI/Features/TargetDescriptionHandle.h"

#include <gtest/gtest.h>

namespace {

// The data set's side of the bracket: refused while a tracker holds it or
// a change runs.
struct BracketedDataSet
{
    bool locked = false;
    bool modifying = false;
    int changes = 0;

    bool BeginModify()
    {
        if (locked || modifying)
            return false;
        modifying = true;
        return true;
    }
    void EndModify()
    {
        modifying = false;
        ++changes;
    }
};

class OtherDescription : public TargetDescription
{
public:
    using TargetDescription::TargetDescription;
    int32_t GetSubtype() const override { return 1; }
    int32_t GetKind() const override { return 1; }
};

TEST(TargetDescriptionHandle, ChangesRunOnlyInsideTheDataSetsBracket)
{
    BracketedDataSet dataSet;
    ImageTargetDescription description("cover");
    description.size[0] = 2.0f;
    description.size[1] = 1.0f;
    TargetDescriptionHandle<BracketedDataSet> handle(&description, &dataSet);

    dataSet.locked = true;
    const float bigger[2] = {4.0f, 2.0f};
    EXPECT_FALSE(handle.SetSize(bigger));
    EXPECT_FALSE(handle.SetEnabled(false));
    EXPECT_FALSE(handle.SetName(KitString("other")));
    EXPECT_EQ(handle.GetSize()[0], 2.0f);
    EXPECT_EQ(handle.GetSize()[1], 1.0f);
    EXPECT_TRUE(handle.IsEnabled());
    EXPECT_STREQ(handle.GetName().CStr(), "cover");
    EXPECT_EQ(dataSet.changes, 0);
    dataSet.locked = false;

    EXPECT_TRUE(handle.SetSize(bigger));
    EXPECT_EQ(handle.GetSize()[0], 4.0f);
    EXPECT_EQ(handle.GetSize()[1], 2.0f);
    EXPECT_TRUE(handle.SetEnabled(false));
    EXPECT_FALSE(handle.IsEnabled());
    EXPECT_TRUE(handle.SetEnabled(true));
    EXPECT_TRUE(handle.IsEnabled());
    EXPECT_TRUE(handle.SetName(KitString("")));
    EXPECT_EQ(handle.GetName().Length(), 0u);
    EXPECT_EQ(dataSet.changes, 4);
    EXPECT_FALSE(dataSet.modifying) << "no change keeps the bracket past its call";
}

TEST(TargetDescriptionHandle, OnlyImageTargetsHaveASize)
{
    BracketedDataSet dataSet;
    OtherDescription description("box");
    description.size[0] = 3.0f;
    TargetDescriptionHandle<BracketedDataSet> handle(&description, &dataSet);
    EXPECT_EQ(handle.GetSize()[0], 0.0f);
    EXPECT_EQ(handle.GetSize()[1], 0.0f);
    const float size[2] = {5.0f, 5.0f};
    EXPECT_FALSE(handle.SetSize(size));
    EXPECT_EQ(description.size[0], 3.0f);
    EXPECT_EQ(dataSet.changes, 0) << "refused before the bracket";
}

} // namespace
