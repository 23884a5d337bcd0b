#include "Runtime/Animation/AnimationClip.h"

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Animation/WrapMode.h"
#include "Runtime/Serialize/RemapPPtrTransfer.h"
#include "Runtime/Serialize/TransferNameConversions.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Support/LogRecorder.h"
#include "Tests/Runtime/Serialize/TransferTestHelpers.h"
#include "Tests/Support/ClassStartUp.h"
#include "Tests/Support/MemberValueWalk.h"

namespace
{
std::vector<AnimationClip*> gModified;

class AnimationClipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetObjectSystemForTests();
        RegisterClass_AnimationClip();
        StartRegisteredClasses();
        RecordObjectMainThread();
        gModified.clear();
        AnimationClip::SetClipModifiedCallback([](AnimationClip* clip, AnimationClipUserList&) {
            gModified.push_back(clip);
        });
    }
    void TearDown() override
    {
        DeleteAllObjects();
        AnimationClip::SetClipModifiedCallback(nullptr);
        Object::CallClassCleanupFunctions();
        ResetObjectSystemForTests();
        ClearTransferNameConversionsForTests();
    }

    AnimationClip& Create()
    {
        Object* object = CreateObjectFromClassID(AnimationClip::kClassID, 0, kMemAnimation, CreateLocked);
        EXPECT_NE(object, nullptr);
        return *static_cast<AnimationClip*>(object);
    }
};

AnimationCurve<float> Line(float t0, float v0, float t1, float v1)
{
    const Keyframe<float> keys[] = {{t0, v0}, {t1, v1}};
    AnimationCurve<float> curve;
    curve.AssignKeys(keys, keys + 2);
    return curve;
}

AnimationEvent Event(float time, const char* name)
{
    AnimationEvent event;
    event.time = time;
    event.functionName = name;
    return event;
}

using C = AnimationClip;

// A clip named "Slide", loaded as a player load does.
MemberWalk<C> ClipWalk(std::function<C&()> create)
{
    return MemberWalk<C>{[create]() -> C& {
                             C& clip = create();
                             clip.SetName("Slide");
                             return clip;
                         },
                         [](C& clip) { clip.AfterLoad(0); },
                         [](const C& clip, const std::string& member, const std::vector<RecordedLog>& logs) {
                             return NamesSetting("AnimationClip", clip.GetName(), member, logs);
                         }};
}

// A clip's sample rate and bounds, stored or set, refused by the same row: not a number, an infinity, and a
// rate of 0 or less or an extent below 0.
TEST_F(AnimationClipTest, AClipRefusesASampleRateOrBoundsItCannotMeanEitherWay)
{
    LogRecorder log;
    const MemberWalk<C> walk = ClipWalk([this]() -> C& { return Create(); });
    WalkMembers<C>(log, walk,
                   {{"m_SampleRate", "frameRate", [](C& c, float v) { c.SetSampleRate(v); },
                     [](const C& c) { return c.GetSampleRate(); }, 0.0f},
                    {"m_Bounds.m_Center.y", "localBounds.center.y",
                     [](C& c, float v) { c.SetBounds(AABB(Vector3f(0.0f, v, 0.0f), Vector3f(1.0f, 1.0f, 1.0f))); },
                     [](const C& c) { return c.GetBounds().GetCenter().y; }, 1e30f},
                    {"m_Bounds.m_Extent.x", "localBounds.extents.x",
                     [](C& c, float v) { c.SetBounds(AABB(Vector3f::zero, Vector3f(v, 1.0f, 1.0f))); },
                     [](const C& c) { return c.GetBounds().GetExtent().x; }, -1.0f}});
}

TEST_F(AnimationClipTest, AClipRefusesAWrapModeOutsideTheEnumEitherWay)
{
    LogRecorder log;
    WalkChoices<C>(log, ClipWalk([this]() -> C& { return Create(); }),
                   {{"m_WrapMode", "wrapMode", [](C& c, int v) { c.SetWrapMode(v); },
                     [](const C& c) { return c.GetWrapMode(); }, kWrapOnce, kWrapHoldEnd, {6, 77}}});
}

TEST_F(AnimationClipTest, RangeSpansCurvesAndEvents)
{
    AnimationClip& clip = Create();
    EXPECT_EQ(clip.GetRange(), std::make_pair(0.0f, 0.0f));
    clip.ClipWasModified();
    EXPECT_EQ(clip.GetRange(), std::make_pair(0.0f, 1.0f));

    const AnimationCurve<float> curve = Line(0.5f, 0, 2, 1);
    clip.SetCurve("", 4, PPtr<MonoScript>(), "m_LocalPosition.x", &curve);
    EXPECT_EQ(clip.GetRange(), std::make_pair(0.5f, 2.0f));
    clip.AddEvent(Event(3, "Late"));
    EXPECT_EQ(clip.GetRange(), std::make_pair(0.5f, 3.0f));
    clip.ClearCurves();
    EXPECT_EQ(clip.GetRange(), std::make_pair(3.0f, 3.0f));
    EXPECT_EQ(clip.GetEvents().size(), 1u);
}

TEST_F(AnimationClipTest, EventsOfEqualTimeGoBeforeTheEarlierOnes)
{
    AnimationClip& clip = Create();
    clip.AddEvent(Event(1, "a"));
    clip.AddEvent(Event(0.5f, "b"));
    clip.AddEvent(Event(1, "c"));
    clip.AddEvent(Event(2, "d"));
    std::vector<std::string> order;
    for (const AnimationEvent& event : clip.GetEvents())
        order.push_back(event.functionName);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "c", "a", "d"}));
    EXPECT_EQ(gModified.size(), 4u);
}

TEST_F(AnimationClipTest, TransformCurvesAreBuiltComponentByComponent)
{
    AnimationClip& clip = Create();
    const AnimationCurve<float> y = Line(0, 1, 1, 2);
    const AnimationCurve<float> x = Line(0, 3, 1, 4);
    clip.SetCurve("Arm", 4, PPtr<MonoScript>(), "localPosition.y", &y);
    clip.SetCurve("Arm", 4, PPtr<MonoScript>(), "m_LocalPosition.x", &x);
    ASSERT_EQ(clip.GetPositionCurves().size(), 1u);
    const Keyframe<Vector3f>& last = clip.GetPositionCurves()[0].curve.GetKey(1);
    EXPECT_EQ(last.value, Vector3f(4, 2, 0));

    clip.SetCurve("Arm", 4, PPtr<MonoScript>(), "m_LocalRotation.w", &y);
    clip.SetCurve("Arm", 4, PPtr<MonoScript>(), "localScale.z", &x);
    ASSERT_EQ(clip.GetRotationCurves().size(), 1u);
    EXPECT_EQ(clip.GetRotationCurves()[0].curve.GetKey(0).value, Quaternionf(0, 0, 0, 1));
    EXPECT_EQ(clip.GetScaleCurves()[0].curve.GetKey(0).value, Vector3f(0, 0, 3));

    struct Refusal
    {
        const char* property;
        bool withCurve;
        std::string message;
    };
    const Refusal refusals[] = {
        {"m_LocalRotation.x", false,
         "Can't remove individual animation rotation curve m_LocalRotation.x you must remove the entire animation "
         "curve with m_LocalRotation."},
        {"localPosition.z", false,
         "Can't remove individual position animation curve localPosition.z you must remove the entire animation "
         "curve with m_LocalPosition."},
        {"m_LocalScale.y", false,
         "Can't remove individual scale animation curve m_LocalScale.y you must remove the entire animation curve "
         "with m_LocalScale."},
        {"m_LocalRotation.q", true, "Can't assign curve because m_LocalRotation.q is not a valid Transform property."},
        {"localScale.w", true, "Can't assign curve because localScale.w is not a valid Transform property."},
    };
    for (const Refusal& refusal : refusals)
    {
        LogRecorder log;
        gModified.clear();
        clip.SetCurve("Arm", 4, PPtr<MonoScript>(), refusal.property, refusal.withCurve ? &x : nullptr);
        EXPECT_EQ(log.Count(refusal.message), 1u) << refusal.property;
        EXPECT_TRUE(gModified.empty()) << refusal.property;
    }
    EXPECT_EQ(clip.GetRotationCurves().size(), 1u);
    EXPECT_EQ(clip.GetPositionCurves().size(), 1u);
    EXPECT_EQ(clip.GetScaleCurves().size(), 1u);

    clip.SetCurve("Arm", 4, PPtr<MonoScript>(), "m_LocalRotation", nullptr);
    clip.SetCurve("Arm", 4, PPtr<MonoScript>(), "localPosition", nullptr);
    clip.SetCurve("Elsewhere", 4, PPtr<MonoScript>(), "localScale", nullptr);
    EXPECT_TRUE(clip.GetRotationCurves().empty());
    EXPECT_TRUE(clip.GetPositionCurves().empty());
    EXPECT_EQ(clip.GetScaleCurves().size(), 1u);

    LogRecorder log;
    clip.SetCurve("Arm", -1, PPtr<MonoScript>(), "x", &x);
    EXPECT_EQ(log.Count("Can't assign curve because the type does not inherit from Component."), 1u);
}

TEST_F(AnimationClipTest, FloatCurvesAreKeyedByClassPathAttributeAndScript)
{
    AnimationClip& clip = Create();
    const AnimationCurve<float> a = Line(0, 1, 1, 2);
    const AnimationCurve<float> b = Line(0, 5, 2, 6);
    clip.SetCurve("Lamp", 108, PPtr<MonoScript>(), "m_Intensity", &a);
    clip.SetCurve("Lamp", 23, PPtr<MonoScript>(), "m_Intensity", &a);
    PPtr<MonoScript> script;
    script.SetInstanceID(42);
    clip.SetCurve("Lamp", 114, script, "speed", &a);
    clip.SetCurve("Lamp", 114, PPtr<MonoScript>(), "speed", &a);
    // Transform properties other than the three channels are plain float curves.
    clip.SetCurve("Lamp", 4, PPtr<MonoScript>(), "m_Enabled", &a);
    EXPECT_EQ(clip.GetFloatCurves().size(), 5u);

    clip.SetCurve("Lamp", 108, PPtr<MonoScript>(), "m_Intensity", &b);
    EXPECT_EQ(clip.GetFloatCurves().size(), 5u);
    EXPECT_EQ(clip.GetFloatCurves()[0].curve.GetKey(1).time, 2.0f);
    EXPECT_EQ(clip.GetFloatCurves()[2].script.GetInstanceID(), 42);

    gModified.clear();
    clip.SetCurve("Lamp", 114, script, "speed", nullptr);
    clip.SetCurve("Nothing", 114, script, "speed", nullptr);
    EXPECT_EQ(clip.GetFloatCurves().size(), 4u);
    EXPECT_EQ(gModified.size(), 1u);
}

TEST_F(AnimationClipTest, CroppingShiftsKeepsAndDropsCurves)
{
    AnimationClip& clip = Create();
    clip.SetSampleRate(10);
    const AnimationCurve<float> long_ = Line(0, 0, 1, 1);
    const AnimationCurve<float> early = Line(0, 0, 0.1f, 1);
    clip.SetCurve("", 4, PPtr<MonoScript>(), "m_LocalPosition.x", &long_);
    clip.SetCurve("", 4, PPtr<MonoScript>(), "m_LocalRotation.w", &long_);
    clip.SetCurve("", 23, PPtr<MonoScript>(), "early", &early);
    clip.CropToFrameRange(8, 2, true);
    ASSERT_EQ(clip.GetPositionCurves().size(), 1u);
    EXPECT_TRUE(clip.GetFloatCurves().empty());
    const AnimationCurve<Vector3f>& position = clip.GetPositionCurves()[0].curve;
    // Frames 2..8 at time 0..0.6, then the loop key at 7 frames.
    ASSERT_EQ(position.GetKeyCount(), 3);
    EXPECT_FLOAT_EQ(position.GetKey(1).time, 0.6f);
    EXPECT_FLOAT_EQ(position.GetKey(2).time, 0.7f);
    EXPECT_EQ(position.GetKey(2).value, position.GetKey(0).value);
    EXPECT_EQ(position.GetPreInfinityCode(), kCurveInfinityRepeat);
    EXPECT_EQ(clip.GetRotationCurves()[0].curve.GetKeyCount(), 3);
}

TEST_F(AnimationClipTest, StoredBytesOfASmallClip)
{
    AnimationClip& clip = Create();
    clip.SetName("walk");
    clip.SetSampleRate(30);
    clip.SetWrapMode(2);
    clip.SetBounds(AABB(Vector3f(1, 2, 3), Vector3f(4, 5, 6)));
    const AnimationCurve<float> x = Line(0, 1, 1, 2);
    clip.SetCurve("a", 4, PPtr<MonoScript>(), "m_LocalPosition.x", &x);
    clip.SetCurve("", 108, PPtr<MonoScript>(), "v", &x);
    AnimationEvent event = Event(0.5f, "f");
    event.intParameter = 7;
    clip.AddEvent(event);

    std::vector<uint8_t> expected;
    auto u32 = [&](uint32_t v) { expected.insert(expected.end(), {LE32(v)}); };
    auto f32 = [&](float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        u32(bits);
    };
    auto text = [&](const std::string& s) {
        u32(static_cast<uint32_t>(s.size()));
        expected.insert(expected.end(), s.begin(), s.end());
        expected.resize((expected.size() + 3) & ~size_t(3), 0);
    };
    text("walk");
    u32(0);       // m_Compressed and its padding
    u32(0);       // rotation curves
    u32(0);       // compressed rotation curves
    u32(1);       // position curves
    u32(2);       // keys
    for (float v : {0.f, 1.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 1.f, 2.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f})
        f32(v);
    u32(2);
    u32(2);
    text("a");
    u32(0);       // scale curves
    u32(1);       // float curves
    u32(2);
    for (float v : {0.f, 1.f, 0.f, 0.f, 1.f, 2.f, 0.f, 0.f})
        f32(v);
    u32(2);
    u32(2);
    text("v");    // attribute
    text("");     // path
    u32(108);
    u32(0);
    u32(0);       // script
    f32(30);
    u32(2);
    for (float v : {1.f, 2.f, 3.f, 4.f, 5.f, 6.f})
        f32(v);
    u32(1);
    f32(0.5f);
    text("f");
    text("");
    u32(0);
    u32(0);
    f32(0);
    u32(7);
    u32(0);
    EXPECT_EQ(WriteToBytes(clip), expected);

    AnimationClip& copy = Create();
    EXPECT_EQ(ReadFromBytes(copy, expected), expected.size());
    EXPECT_EQ(WriteToBytes(copy), expected);
    EXPECT_EQ(copy.GetSampleRate(), 30.0f);
    EXPECT_EQ(copy.GetEvents()[0].intParameter, 7);
}

TEST_F(AnimationClipTest, CompressedRotationsAreWrittenInTheirOwnList)
{
    AnimationClip& clip = Create();
    clip.SetName("turn");
    clip.SetCompressed(true);
    const AnimationCurve<float> w = Line(-0.5f, 1, 1, 0.6f);
    const AnimationCurve<float> y = Line(-0.5f, 0, 1, 0.8f);
    clip.SetCurve("", 4, PPtr<MonoScript>(), "m_LocalRotation.w", &w);
    clip.SetCurve("", 4, PPtr<MonoScript>(), "m_LocalRotation.y", &y);
    clip.SetCurve("b", 4, PPtr<MonoScript>(), "m_LocalRotation.w", &w);

    std::vector<uint8_t> bytes;
    {
        LogRecorder log;
        bytes = WriteToBytes(clip);
        EXPECT_EQ(log.Count("Animation Clip turn contains negative time keys. This may cause your animation to look "
                            "wrong, as negative time keys are not supported in compressed animation clips!"),
                  1u);
    }
    // Name (8), the flag (4), then an empty plain list before the compressed one.
    ASSERT_GT(bytes.size(), 20u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 12, bytes.begin() + 20),
              (std::vector<uint8_t>{LE32(0), LE32(2)}));

    AnimationClip& copy = Create();
    EXPECT_EQ(ReadFromBytes(copy, bytes), bytes.size());
    EXPECT_TRUE(copy.GetCompressed());
    ASSERT_EQ(copy.GetRotationCurves().size(), 2u);
    const AnimationCurve<Quaternionf>& rotation = copy.GetRotationCurves()[0].curve;
    ASSERT_EQ(rotation.GetKeyCount(), 2);
    EXPECT_EQ(rotation.GetKey(0).time, 0.0f);
    EXPECT_FLOAT_EQ(rotation.GetKey(1).time, 1.5f);
    EXPECT_NEAR(rotation.GetKey(1).value.y, 0.8f, 2e-3f);
    EXPECT_EQ(copy.GetRotationCurves()[1].path, "b");
}

TEST_F(AnimationClipTest, MalformedDataLeavesAnEmptyClip)
{
    AnimationClip& clip = Create();
    clip.SetName("broken");
    clip.SetCompressed(true);
    const AnimationCurve<float> w = Line(0, 1, 1, 1);
    clip.SetCurve("", 4, PPtr<MonoScript>(), "m_LocalRotation.w", &w);
    clip.SetCurve("", 4, PPtr<MonoScript>(), "m_LocalPosition.x", &w);
    clip.AddEvent(Event(0.5f, "f"));
    const std::vector<uint8_t> bytes = WriteToBytes(clip);

    // Cut short inside the events, and a compressed curve whose value count disagrees.
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 6);
    std::vector<uint8_t> miscounted = bytes;
    // After name (12), flag (4), empty list (4), count (4), path (4): m_Times.m_NumItems.
    const size_t timesItems = 12 + 4 + 4 + 4 + 4;
    ASSERT_EQ(miscounted[timesItems], 2);
    miscounted[timesItems] = 3;
    for (const std::vector<uint8_t>* input : {&cut, &miscounted})
    {
        AnimationClip& copy = Create();
        LogRecorder log;
        ReadFromBytes(copy, *input);
        EXPECT_GE(log.Messages().size(), 1u);
        bool named = false;
        for (const std::string& message : log.Messages())
            named = named || message.find("Animation clip 'broken' has invalid data") != std::string::npos;
        EXPECT_TRUE(named);
        EXPECT_TRUE(copy.GetRotationCurves().empty());
        EXPECT_TRUE(copy.GetPositionCurves().empty());
        EXPECT_TRUE(copy.GetEvents().empty());
    }
}

TEST_F(AnimationClipTest, StoredKeysAndEventsWithoutNumbersLeaveAnEmptyClip)
{
    // Sentinel floats mark a key time, a key value, a slope, a rotation value and an event time.
    constexpr float kKeyTime = 4321.25f, kKeyValue = 12345.5f, kSlope = 765.75f, kEventTime = 777.5f;
    AnimationClip& clip = Create();
    clip.SetName("numbers");
    const Keyframe<float> keys[] = {{0, 1, 0, 0}, {kKeyTime, kKeyValue, kSlope, 0}};
    AnimationCurve<float> curve;
    curve.AssignKeys(keys, keys + 2);
    clip.SetCurve("", 4, PPtr<MonoScript>(), "m_LocalPosition.x", &curve);
    const AnimationCurve<float> turn = Line(0, 1, 1, 0.25f);
    clip.SetCurve("", 4, PPtr<MonoScript>(), "m_LocalRotation.w", &turn);
    clip.AddEvent(Event(kEventTime, "f"));
    const std::vector<uint8_t> bytes = WriteToBytes(clip);

    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float sentinel;
        float replacement;
    } cases[] = {{kKeyTime, nan}, {kKeyTime, inf}, {kKeyValue, nan}, {kKeyValue, -inf},
                 {kSlope, nan},   {0.25f, nan},    {kEventTime, nan}, {kEventTime, inf}};
    for (const auto& c : cases)
    {
        std::vector<uint8_t> patched = bytes;
        size_t replaced = 0;
        for (size_t at = 0; at + 4 <= patched.size(); ++at)
            if (std::memcmp(&patched[at], &c.sentinel, 4) == 0)
            {
                std::memcpy(&patched[at], &c.replacement, 4);
                ++replaced;
            }
        ASSERT_GE(replaced, 1u) << c.sentinel;
        AnimationClip& copy = Create();
        LogRecorder log;
        ReadFromBytes(copy, patched);
        EXPECT_EQ(log.Count("Animation clip 'numbers' has invalid data (a key or event time is not a number); it is "
                            "left empty."),
                  1u)
            << c.sentinel << " as " << c.replacement;
        EXPECT_TRUE(copy.GetPositionCurves().empty());
        EXPECT_TRUE(copy.GetRotationCurves().empty());
        EXPECT_TRUE(copy.GetEvents().empty());
    }

    // Stepped slopes are +infinity and stay readable.
    AnimationClip& stepped = Create();
    const Keyframe<float> steps[] = {{0, 1, 0, inf}, {1, 2, inf, 0}};
    AnimationCurve<float> step;
    step.AssignKeys(steps, steps + 2);
    stepped.SetCurve("", 4, PPtr<MonoScript>(), "m_LocalPosition.x", &step);
    AnimationClip& steppedCopy = Create();
    LogRecorder log;
    ReadFromBytes(steppedCopy, WriteToBytes(stepped));
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_EQ(steppedCopy.GetPositionCurves().size(), 1u);
}

TEST_F(AnimationClipTest, CurvesWithKeysWithoutNumbersAreNotAssigned)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct
    {
        Keyframe<float> key;
        const char* property;
        int classID;
    } cases[] = {{{nan, 1}, "m_LocalPosition.x", 4},
                 {{1, nan}, "localScale.y", 4},
                 {{1, inf}, "m_LocalRotation.z", 4},
                 {{1, 2, nan, 0}, "m_Intensity", 108}};
    for (const auto& c : cases)
    {
        AnimationClip& clip = Create();
        const Keyframe<float> keys[] = {{0, 0}, c.key};
        AnimationCurve<float> curve;
        curve.AssignKeys(keys, keys + 2);
        LogRecorder log;
        clip.SetCurve("arm", c.classID, PPtr<MonoScript>(), c.property, &curve);
        EXPECT_EQ(log.Count(std::string("Can't assign curve to ") + c.property +
                            " because its key 1 has a time, value or slope that is not a number."),
                  1u)
            << c.property;
        EXPECT_TRUE(clip.GetPositionCurves().empty());
        EXPECT_TRUE(clip.GetRotationCurves().empty());
        EXPECT_TRUE(clip.GetScaleCurves().empty());
        EXPECT_TRUE(clip.GetFloatCurves().empty());
    }
}

TEST_F(AnimationClipTest, ReadListsHoldExactlyTheLastStoredCount)
{
    // Clips with 3, 1 and 2 events and float curves, read in turn into one clip.
    std::vector<std::vector<uint8_t>> stored;
    for (int count : {3, 1, 2})
    {
        AnimationClip& source = Create();
        for (int i = 0; i < count; ++i)
        {
            source.AddEvent(Event(static_cast<float>(i), "f"));
            const AnimationCurve<float> line = Line(0, 0, 1, static_cast<float>(i));
            source.SetCurve("", 23, PPtr<MonoScript>(), "m_Value" + std::to_string(i), &line);
        }
        stored.push_back(WriteToBytes(source));
    }
    AnimationClip& clip = Create();
    clip.AddEvent(Event(0, "first"));
    for (size_t i = 0; i < stored.size(); ++i)
    {
        ReadFromBytes(clip, stored[i]);
        const size_t count = i == 0 ? 3 : (i == 1 ? 1 : 2);
        ASSERT_EQ(clip.GetEvents().size(), count);
        EXPECT_EQ(clip.GetEvents().capacity(), count) << "read " << i;
        EXPECT_EQ(clip.GetFloatCurves().capacity(), count) << "read " << i;
        EXPECT_EQ(clip.GetEvents().back().time, static_cast<float>(count - 1));
    }
}

TEST_F(AnimationClipTest, TypeTreeDescribesTheStoredLayout)
{
    AnimationClip& clip = Create();
    const TypeTree tree = BuildTypeTree(clip);
    EXPECT_EQ(tree.m_Type, "AnimationClip");
    EXPECT_EQ(tree.m_Version, 3);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name);
    EXPECT_EQ(names, (std::vector<std::string>{"m_Name", "m_Compressed", "m_RotationCurves",
                                               "m_CompressedRotationCurves", "m_PositionCurves", "m_ScaleCurves",
                                               "m_FloatCurves", "m_SampleRate", "m_WrapMode", "m_Bounds",
                                               "m_Events"}));
    EXPECT_EQ(TypeTree::FindChild(tree, "m_Compressed")->m_MetaFlag & 16u, 16u);
    const TypeTree* element = TypeTree::FindChild(tree, "m_RotationCurves.Array.data");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->m_Type, "QuaternionCurve");
    const TypeTree* keys = TypeTree::FindChild(*element, "curve.m_Curve.Array.data");
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->m_Type, "Keyframe");
    EXPECT_EQ(TypeTree::FindChild(*keys, "value")->m_Type, "Quaternionf");
    EXPECT_EQ(TypeTree::FindChild(*element, "curve")->m_Version, 2);
    const TypeTree* script = TypeTree::FindChild(tree, "m_FloatCurves.Array.data.script");
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->m_Type, "PPtr<MonoScript>");
    const TypeTree* object = TypeTree::FindChild(tree, "m_Events.Array.data.objectReferenceParameter");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->m_Type, "PPtr<Object>");
}

// Answers ID + 1000 and records the visits.
class RecordingFunctor : public GenerateIDFunctor
{
public:
    int GenerateInstanceID(int oldInstanceID, uint32_t metaFlags) override
    {
        visits.emplace_back(oldInstanceID, metaFlags);
        return oldInstanceID + 1000;
    }
    std::vector<std::pair<int, uint32_t>> visits;
};

TEST_F(AnimationClipTest, RemappingVisitsTheScriptsAndEventObjectsOnly)
{
    AnimationClip& clip = Create();
    const AnimationCurve<float> x = Line(0, 1, 1, 2);
    clip.SetCurve("", 4, PPtr<MonoScript>(), "m_LocalPosition.x", &x);
    clip.SetCurve("", 114, PPtr<MonoScript>(7), "speed", &x);
    AnimationEvent event = Event(0.5f, "f");
    event.objectReferenceParameter = PPtr<Object>(9);
    clip.AddEvent(event);

    RecordingFunctor functor;
    PPtrRemapTransfer transfer(0, true);
    transfer.SetGenerateIDFunctor(&functor);
    transfer.Transfer(clip, "Base");
    const std::vector<std::pair<int, uint32_t>> expected = {{7, kTransferPPtrSubfield}, {9, kTransferPPtrSubfield}};
    EXPECT_EQ(functor.visits, expected);
    EXPECT_EQ(clip.GetFloatCurves()[0].script.GetInstanceID(), 1007);
    EXPECT_EQ(clip.GetEvents()[0].objectReferenceParameter.GetInstanceID(), 1009);
}

TEST_F(AnimationClipTest, OldCompressionFieldNameIsKnown)
{
    const std::set<std::string>* renames = GetFieldRenames("AnimationClip", "m_Compressed");
    ASSERT_NE(renames, nullptr);
    EXPECT_EQ(renames->count("m_UseCompression"), 1u);
}

TEST_F(AnimationClipTest, DestructionTellsTheStatesWithoutAClip)
{
    AnimationClip& clip = Create();
    gModified.clear();
    Object::Delete(&clip);
    ASSERT_EQ(gModified.size(), 1u);
    EXPECT_EQ(gModified[0], nullptr);
}
} // namespace
