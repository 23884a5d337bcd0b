#include "ZEDI/Graph/AttributeValues.h"

#include "ZEDI/Base/ImagePool.h"
#include "ZEDI/Base/KitTime.h"
#include "ZEDI/Graph/AttributeImage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using namespace ZEDI;

using namespace ZEDI::Kit;

std::string Text(const KitString& value)
{
    return std::string(value.CStr(), value.Length());
}

std::string ExpectedSuffix(const char* name, const char* source, double dataTime, double creationTime, int32_t sequence)
{
    char buffer[256];
    std::snprintf(buffer, sizeof(buffer), "'%s' from '%s', %.3f -> %.3f, %d", name, source, dataTime - KitStartTime(),
                  creationTime - KitStartTime(), sequence);
    return buffer;
}

class CountingReleaser : public BlobReleaser {
public:
    void ReleaseBlob(AttributeBLOB* blob) override
    {
        ++calls;
        lastData = blob->GetData();
    }
    int calls = 0;
    void* lastData = nullptr;
};

TEST(AttributeTests, NewAttributeDescribesEmptyNamesAndTimesBeforeStart)
{
    AttributeBoolean attribute(nullptr, false);
    EXPECT_EQ(Text(attribute.Describe()), "Boolean [false] (" + ExpectedSuffix("", "", 0.0, 0.0, 0) + ")");
}

TEST(AttributeTests, DescriptionsOfEveryValueClass)
{
    const double start = KitStartTime();
    AttributeVec2F vec2(nullptr, false);
    const float two[] = {1.5f, -2.0f};
    vec2.SetValue(two);
    vec2.SetName("camera-size");
    vec2.SetSource("camera_0");
    vec2.SetDataTime(start + 1.25);
    vec2.SetCreationTime(start + 2.5);
    vec2.SetSequenceNumber(7);
    EXPECT_EQ(Text(vec2.Describe()),
              "Vec2F [1.500000 -2.000000] (" + ExpectedSuffix("camera-size", "camera_0", start + 1.25, start + 2.5, 7) + ")");

    AttributeVec3F vec3(nullptr, false);
    const float three[] = {1, 2, 3};
    vec3.SetValue(three);
    EXPECT_EQ(Text(vec3.Describe()), "Vec3F [1.000000 2.000000 3.000000] (" + ExpectedSuffix("", "", 0.0, 0.0, 0) + ")");

    AttributeVec4F vec4(nullptr, false);
    const float four[] = {1, 2, 3, 4};
    vec4.SetValue(four);
    EXPECT_EQ(Text(vec4.Describe()), "Vec4F [1.000000 2.000000 3.000000 4.000000]");
    const float wide[] = {1e20f, 1e20f, 1e20f, 1e20f};
    vec4.SetValue(wide);
    EXPECT_EQ(vec4.Describe().Length(), 63u);

    AttributeString text(nullptr, false);
    text.SetValue(KitString("hello"));
    EXPECT_EQ(Text(text.Describe()), "String [hello] (" + ExpectedSuffix("", "", 0.0, 0.0, 0) + ")");

    AttributeBLOB blob(nullptr, false);
    EXPECT_EQ(Text(blob.Describe()), "BLOB (" + ExpectedSuffix("", "", 0.0, 0.0, 0) + ")");

    AttributePose pose(nullptr, false);
    const float values[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    pose.SetPose(values);
    EXPECT_EQ(Text(pose.Describe()),
              "Matrix34F [1.000000 2.000000 3.000000 10.000000; 4.000000 5.000000 6.000000 11.000000; "
              "7.000000 8.000000 9.000000 12.000000] (" +
                  ExpectedSuffix("", "", 0.0, 0.0, 0) + ")");
}

TEST(AttributeTests, SequenceNumberPrintsItsLowWordSigned)
{
    struct Case {
        uint64_t sequence;
        int32_t printed;
    };
    const Case cases[] = {{0x80000000ull, INT32_MIN}, {0x100000000ull, 0}, {0x1FFFFFFFFull, -1}, {42, 42}};
    for (const Case& c : cases) {
        AttributeBLOB blob(nullptr, false);
        blob.SetSequenceNumber(c.sequence);
        EXPECT_EQ(Text(blob.Describe()), "BLOB (" + ExpectedSuffix("", "", 0.0, 0.0, c.printed) + ")") << c.sequence;
    }
}

TEST(AttributeTests, LongNamesAreCutInsideTheSuffix)
{
    AttributeBoolean attribute(nullptr, false);
    attribute.SetName(std::string(600, 'n').c_str());
    const std::string line = Text(attribute.Describe());
    // "Boolean [false] (" + 255 suffix characters + ")"
    EXPECT_EQ(line.size(), 17u + 255u + 1u);
    EXPECT_EQ(line.back(), ')');
}

TEST(AttributeTests, SetParentTakesOneReferenceAndReleasesTheOld)
{
    AttributeBLOB* first = new AttributeBLOB(nullptr, false);
    AttributeBLOB* second = new AttributeBLOB(nullptr, false);
    first->AddRef();
    second->AddRef();
    AttributeVec2F child(nullptr, false);
    child.SetParent(first);
    child.SetParent(first);
    EXPECT_EQ(first->GetRefCount(), 2u);
    child.SetParent(second);
    EXPECT_EQ(first->GetRefCount(), 1u);
    EXPECT_EQ(second->GetRefCount(), 2u);
    child.SetParent(nullptr);
    EXPECT_EQ(child.GetParent(), nullptr);
    EXPECT_EQ(second->GetRefCount(), 1u);
    KitReleaseObject(first);
    KitReleaseObject(second);
}

TEST(AttributeTests, ResetKeepsStringTextAndPoseButClearsTheRest)
{
    AttributeString text(nullptr, false);
    text.SetValue(KitString("kept"));
    text.SetDataTime(5.0);
    text.SetTimeToLive(3.0);
    text.Reset();
    EXPECT_EQ(Text(text.GetValue()), "kept");
    EXPECT_EQ(text.GetDataTime(), 0.0);
    EXPECT_EQ(text.GetTimeToLive(), 0.0);

    AttributePose pose(nullptr, false);
    const float values[] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 4, 5, 6};
    pose.SetPose(values);
    pose.SetFlags(3);
    pose.Reset();
    EXPECT_EQ(pose.GetFlags(), 0u);
    EXPECT_EQ(pose.GetPose()[1], 1.0f);
    EXPECT_EQ(pose.GetPose()[11], 6.0f);

    AttributeVec3F vec(nullptr, false);
    const float three[] = {1, 2, 3};
    vec.SetValue(three);
    vec.Reset();
    EXPECT_EQ(vec.GetValue()[2], 0.0f);

    AttributeBoolean flag(nullptr, false);
    flag.SetValue(true);
    flag.Reset();
    EXPECT_FALSE(flag.GetValue());
}

TEST(AttributeTests, BlobResetCallsTheReleaserOnceAndDestructionNever)
{
    CountingReleaser releaser;
    int payload = 0;
    {
        AttributeBLOB blob(nullptr, false);
        blob.SetData(&payload);
        blob.SetReleaser(&releaser);
        blob.Reset();
        EXPECT_EQ(releaser.calls, 1);
        EXPECT_EQ(releaser.lastData, &payload);
        EXPECT_EQ(blob.GetData(), nullptr);
        blob.Reset();
        EXPECT_EQ(releaser.calls, 1);
        blob.SetData(&payload);
        blob.SetReleaser(&releaser);
    }
    EXPECT_EQ(releaser.calls, 1);
}

TEST(AttributeTests, PoseFlagsTestAnyBitOfTheMask)
{
    AttributePose pose(nullptr, false);
    EXPECT_EQ(pose.GetPose()[0], 1.0f);
    EXPECT_EQ(pose.GetPose()[4], 1.0f);
    EXPECT_EQ(pose.GetPose()[9], 0.0f);
    pose.SetFlags(0x4);
    EXPECT_FALSE(pose.TestFlags(0));
    EXPECT_FALSE(pose.TestFlags(0x3));
    EXPECT_TRUE(pose.TestFlags(0x6));
}

TEST(AttributeTests, PinCountIsIndependentOfReferences)
{
    AttributeVec4F attribute(nullptr, false);
    attribute.Pin();
    attribute.Pin();
    attribute.Unpin();
    EXPECT_EQ(attribute.GetPinCount(), 1);
    EXPECT_EQ(attribute.GetRefCount(), 0u);
}

TEST(AttributeTests, TypeNamesAndKindTests)
{
    AttributePose pose(nullptr, false);
    EXPECT_EQ(pose.GetType(), AttributePose::GetClassType());
    EXPECT_STREQ(pose.GetTypeName(), "AttributePose");
    EXPECT_TRUE(pose.IsKindOf(BaseAttribute::GetClassType()));
    EXPECT_TRUE(pose.IsKindOf(Attribute::GetClassType()));
    EXPECT_TRUE(pose.IsKindOf(BaseType::GetClassType()));
    EXPECT_FALSE(pose.IsKindOf(AttributeVec2F::GetClassType()));
    const char copied[] = "AttributePose";
    EXPECT_FALSE(pose.IsKindOf(copied));
}

TEST(AttributeTests, ImageAttributeHoldsOneReferenceOnItsImage)
{
    ImagePool pool;
    KitImage* image = pool.AcquireOwned(KitImageSize{8, 6}, kKitPixelGrey8, 16);
    ASSERT_NE(image, nullptr);
    AttributeImage attribute(nullptr, false);
    EXPECT_EQ(Text(attribute.Describe()), "Image [] (" + ExpectedSuffix("", "", 0.0, 0.0, 0) + ")");
    attribute.SetImage(image);
    attribute.SetImage(image);
    EXPECT_EQ(image->GetRefCount(), 1u);
    EXPECT_EQ(Text(attribute.Describe()), "Image [8 x 6] (" + ExpectedSuffix("", "", 0.0, 0.0, 0) + ")");
    attribute.Reset();
    EXPECT_EQ(attribute.GetImage(), nullptr);
    // The released image went back to its pool.
    EXPECT_EQ(pool.FreeCount(), 1u);
}

}  // namespace
