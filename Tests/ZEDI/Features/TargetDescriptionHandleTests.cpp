#include "ZEDI/Features/TargetDescriptionHandle.h"

#include "DataSetFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class OtherDescription : public TargetDescription
{
public:
    using TargetDescription::TargetDescription;
    int32_t GetSubtype() const override { return 1; }
    int32_t GetKind() const override { return 1; }
};

TEST(DataSetModifyGuard, ChangesAndLocksExcludeEachOther)
{
    DataSetModifyGuard guard;
    ASSERT_TRUE(guard.BeginModify());
    EXPECT_FALSE(guard.BeginModify()) << "already being changed";
    EXPECT_FALSE(guard.Lock()) << "no tracker takes a data set in the middle of a change";
    guard.EndModify();
    EXPECT_FALSE(guard.IsModifying());
    ASSERT_TRUE(guard.Lock());
    ASSERT_TRUE(guard.Lock());
    EXPECT_FALSE(guard.BeginModify());
    guard.Unlock();
    EXPECT_FALSE(guard.BeginModify()) << "one lock is still held";
    guard.Unlock();
    guard.Unlock();
    EXPECT_FALSE(guard.IsLocked());
    EXPECT_TRUE(guard.BeginModify()) << "an extra unlock leaves the count at 0";
}

TEST(DataSetModifyGuard, RefusalsAreLoggedUnderTheClassNameOnlyWhenItHasOne)
{
    DataSetModifyGuard named("DetectorNFT4_DataSet");
    DataSetModifyGuard silent;
    CapturedLog log;
    ASSERT_TRUE(named.Lock());
    EXPECT_FALSE(named.BeginModify());
    named.Unlock();
    ASSERT_TRUE(named.BeginModify());
    EXPECT_FALSE(named.BeginModify());
    ASSERT_TRUE(silent.Lock());
    EXPECT_FALSE(silent.BeginModify());
    const std::string text = log.Take();
    EXPECT_NE(text.find("DetectorNFT4_DataSet::beginModify(): Dataset is locked, cannot start modifying"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("DetectorNFT4_DataSet::beginModify(): Dataset is already in modify state"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("::beginModify()", text.rfind("modify state") + 1), std::string::npos)
        << "two messages, the silent guard adds none";
}

TEST(TargetDescriptionHandle, ChangesRunOnlyOutsideATrackersLock)
{
    DataSetModifyGuard guard;
    ImageTargetDescription description("cover");
    description.size[0] = 2.0f;
    description.size[1] = 1.0f;
    TargetDescriptionHandle handle(&description, &guard);

    ASSERT_TRUE(guard.Lock());
    const float bigger[2] = {4.0f, 2.0f};
    EXPECT_FALSE(handle.SetSize(bigger));
    EXPECT_FALSE(handle.SetEnabled(false));
    EXPECT_FALSE(handle.SetName(KitString("other")));
    EXPECT_EQ(handle.GetSize()[0], 2.0f);
    EXPECT_TRUE(handle.IsEnabled());
    EXPECT_STREQ(handle.GetName().CStr(), "cover");
    guard.Unlock();

    EXPECT_TRUE(handle.SetSize(bigger));
    EXPECT_EQ(handle.GetSize()[0], 4.0f);
    EXPECT_EQ(handle.GetSize()[1], 2.0f);
    EXPECT_TRUE(handle.SetEnabled(false));
    EXPECT_FALSE(handle.IsEnabled());
    EXPECT_TRUE(handle.SetEnabled(true));
    EXPECT_TRUE(handle.IsEnabled());
    EXPECT_TRUE(handle.SetName(KitString("")));
    EXPECT_EQ(handle.GetName().Length(), 0u);
    EXPECT_FALSE(guard.IsModifying()) << "no change keeps the guard past its call";
}

TEST(TargetDescriptionHandle, OnlyImageTargetsHaveASize)
{
    DataSetModifyGuard guard;
    OtherDescription description("box");
    description.size[0] = 3.0f;
    TargetDescriptionHandle handle(&description, &guard);
    EXPECT_EQ(handle.GetSize()[0], 0.0f);
    EXPECT_EQ(handle.GetSize()[1], 0.0f);
    const float size[2] = {5.0f, 5.0f};
    EXPECT_FALSE(handle.SetSize(size));
    EXPECT_EQ(description.size[0], 3.0f);
    EXPECT_FALSE(guard.IsModifying());
}

} // namespace
