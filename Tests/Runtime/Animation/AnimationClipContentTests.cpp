#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Support/ClassStartUp.h"
#include "Tools/ContentBuilder/AnimationObjectBuilders.h"

namespace
{
class AnimationClipContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetObjectSystemForTests();
        RegisterClass_AnimationClip();
        RegisterClass_MonoScript();
        StartRegisteredClasses();
        RecordObjectMainThread();
        RegisterAnimationObjectBuilders();
        char folder[] = "/tmp/zorvo-animation-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_Folder = folder;
        m_PreviousBaseFolder = GetBaseFolder();
        SetBaseFolder(m_Folder);
    }
    void TearDown() override
    {
        DeleteAllObjects();
        m_Manager.reset();
        Object::CallClassCleanupFunctions();
        ResetObjectSystemForTests();
        SetBaseFolder(m_PreviousBaseFolder);
        DeletePathRecursively(m_Folder);
    }

    // Builds the clips (local IDs 1, 3, 5 ...) with a script asset (local ID 2) beside them, then loads them.
    std::vector<AnimationClip*> BuildAndLoad(std::vector<nlohmann::json> clips)
    {
        nlohmann::json objects = {{{"id", 2}, {"class", "MonoScript"}, {"name", "Mover"}}};
        for (size_t i = 0; i < clips.size(); ++i)
        {
            clips[i]["id"] = 1 + 2 * i;
            clips[i]["class"] = "AnimationClip";
            objects.push_back(clips[i]);
        }
        std::string error;
        EXPECT_TRUE(BuildContent({{"files", {{{"path", "sharedassets0.assets"}, {"objects", objects}}}}}, m_Folder,
                                 error))
            << error;
        m_Manager = std::make_unique<PathNamePersistentManager>(0, 2);
        std::vector<AnimationClip*> loaded;
        for (size_t i = 0; i < clips.size(); ++i)
            loaded.push_back(CastObject<AnimationClip>(DereferenceInstanceID(
                m_Manager->GetInstanceIDFromPathAndFileID("sharedassets0.assets", static_cast<int>(1 + 2 * i)))));
        return loaded;
    }

    std::string BuildError(nlohmann::json clip)
    {
        clip["id"] = 1;
        clip["class"] = "AnimationClip";
        std::string error;
        EXPECT_FALSE(BuildContent({{"files", {{{"path", "sharedassets0.assets"}, {"objects", {clip}}}}}}, m_Folder,
                                  error));
        return error;
    }

    std::string m_Folder;
    std::string m_PreviousBaseFolder;
    std::unique_ptr<PathNamePersistentManager> m_Manager;
};

float AngleDegrees(const Quaternionf& q)
{
    return 2.0f * std::acos(std::fmin(1.0f, std::fabs(Normalize(q).w))) * 180.0f / kPI;
}

TEST_F(AnimationClipContentTest, EveryCurveKindAndEventIsStored)
{
    AnimationClip* clip = BuildAndLoad({nlohmann::json::parse(R"({
        "name": "Everything", "sampleRate": 30, "wrapMode": 4, "compressed": true,
        "bounds": {"center": [0, 1, 0], "extent": [2, 2, 2]},
        "rotationCurves": [{"path": "Arm", "keys": [[0, 0, 0, 0, 1], [1, 0, 0.6, 0, 0.8]], "postWrapMode": 2}],
        "positionCurves": [{"path": "", "keys": [[0, 0, 0, 0, 1, 1, 1, 1, 1, 1], [2, 2, 2, 2, 1, 1, 1, 1, 1, 1]]}],
        "scaleCurves": [{"path": "Arm/Hand", "keys": [[0, 1, 1, 1], [1, 2, 2, 2]]}],
        "floatCurves": [{"path": "", "attribute": "speed", "classID": 114, "script": 2, "keys": [[0, 3], [1, 4], [2, 3]]}],
        "events": [{"time": 1.5, "functionName": "Late", "intParameter": 3},
                   {"time": 0.5, "functionName": "Early", "data": "text", "floatParameter": 0.25,
                    "objectReferenceParameter": 2, "messageOptions": 1}]
    })")})[0];
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetName(), "Everything");
    EXPECT_EQ(clip->GetSampleRate(), 30.0f);
    EXPECT_EQ(clip->GetWrapMode(), 4);
    EXPECT_TRUE(clip->GetCompressed());
    EXPECT_EQ(clip->GetBounds().m_Extent, Vector3f(2, 2, 2));

    ASSERT_EQ(clip->GetRotationCurves().size(), 1u);
    const AnimationCurve<Quaternionf>& rotation = clip->GetRotationCurves()[0].curve;
    ASSERT_EQ(rotation.GetKeyCount(), 2);
    EXPECT_EQ(clip->GetRotationCurves()[0].path, "Arm");
    EXPECT_NEAR(rotation.GetKey(1).value.y, 0.6f, 4e-3f);
    EXPECT_EQ(rotation.GetPostInfinity(), 2);

    ASSERT_EQ(clip->GetPositionCurves().size(), 1u);
    EXPECT_EQ(clip->GetPositionCurves()[0].curve.GetKey(1).outSlope, Vector3f(1, 1, 1));
    ASSERT_EQ(clip->GetScaleCurves().size(), 1u);
    EXPECT_EQ(clip->GetScaleCurves()[0].path, "Arm/Hand");
    // Keys without slopes are smoothed: the secant of a two-key curve.
    EXPECT_EQ(clip->GetScaleCurves()[0].curve.GetKey(0).outSlope, Vector3f(1, 1, 1));

    ASSERT_EQ(clip->GetFloatCurves().size(), 1u);
    const FloatCurve& speed = clip->GetFloatCurves()[0];
    EXPECT_EQ(speed.attribute, "speed");
    EXPECT_EQ(speed.classID, 114);
    ASSERT_NE(speed.script.GetInstanceID(), 0);
    EXPECT_EQ(speed.script->GetName(), "Mover");
    EXPECT_EQ(speed.curve.GetKey(1).inSlope, 0.0f);

    ASSERT_EQ(clip->GetEvents().size(), 2u);
    const AnimationEvent& early = clip->GetEvents()[0];
    EXPECT_EQ(early.functionName, "Early");
    EXPECT_EQ(early.data, "text");
    EXPECT_EQ(early.floatParameter, 0.25f);
    EXPECT_EQ(early.messageOptions, 1);
    EXPECT_EQ(early.objectReferenceParameter.GetInstanceID(), speed.script.GetInstanceID());
    EXPECT_EQ(clip->GetEvents()[1].intParameter, 3);
    EXPECT_EQ(clip->GetRange(), std::make_pair(0.0f, 2.0f));
}

TEST_F(AnimationClipContentTest, GeneratorsTurnTheCubeAndWaveTheStrip)
{
    struct Case
    {
        const char* generator;
        const char* path;
        Vector3f axis;
        float degreesAt[5];
    };
    const Case cases[] = {
        {"turningCube", "", Vector3f::yAxis, {0, 90, 180, 90, 0}},
        {"wavingStrip", "Upper", Vector3f::zAxis, {0, 45, 0, 45, 0}},
    };
    const std::vector<AnimationClip*> clips = BuildAndLoad({{{"name", cases[0].generator}, {"generator", cases[0].generator}},
                                                            {{"name", cases[1].generator}, {"generator", cases[1].generator}}});
    for (size_t k = 0; k < 2; ++k)
    {
        const Case& c = cases[k];
        AnimationClip* clip = clips[k];
        ASSERT_NE(clip, nullptr) << c.generator;
        ASSERT_EQ(clip->GetRotationCurves().size(), 1u) << c.generator;
        EXPECT_EQ(clip->GetRotationCurves()[0].path, c.path);
        EXPECT_EQ(clip->GetWrapMode(), 2);
        AnimationCurve<Quaternionf>& rotation = clip->GetRotationCurves()[0].curve;
        for (int i = 0; i < 5; ++i)
        {
            const Quaternionf q = Normalize(rotation.EvaluateClamped(0.5f * i));
            // A turn by 270 degrees is a turn by 90 the other way.
            EXPECT_NEAR(AngleDegrees(q), c.degreesAt[i], 0.01f) << c.generator << " key " << i;
            const Vector3f imaginary(q.x, q.y, q.z);
            EXPECT_NEAR(std::fabs(Dot(imaginary, c.axis)), Magnitude(imaginary), 1e-5f) << c.generator;
        }
        // Between keys the turn goes on smoothly, not back.
        const float between = AngleDegrees(rotation.EvaluateClamped(0.25f));
        EXPECT_GT(between, 0.25f * c.degreesAt[1] * 2 - 15);
        EXPECT_LT(between, c.degreesAt[1]);
    }
}

TEST_F(AnimationClipContentTest, BadDescriptionsAreRefused)
{
    EXPECT_NE(BuildError({{"generator", "spinningTop"}}).find("unknown animation generator"), std::string::npos);
    EXPECT_NE(BuildError(nlohmann::json::parse(R"({"floatCurves": [{"keys": [[0, 1], [0, 2]]}]})"))
                  .find("share the time"),
              std::string::npos);
    EXPECT_NE(BuildError(nlohmann::json::parse(R"({"positionCurves": [{"keys": [[0, 1, 2]]}]})"))
                  .find("positionCurves"),
              std::string::npos);
    EXPECT_NE(BuildError({{"events", 3}}).find("events"), std::string::npos);
}

// Instance IDs stand for themselves.
class PlainIDs : public ContentBuildContext
{
public:
    bool ResolveReference(const nlohmann::json& reference, int& instanceID, std::string& error) override
    {
        if (!reference.is_number_integer())
        {
            error = "not an ID";
            return false;
        }
        instanceID = reference.get<int>();
        return true;
    }
    Object* FindBuiltObject(int) override { return nullptr; }
    int GetClassIDOf(int) override { return AnimationClip::kClassID; }
};

TEST_F(AnimationClipContentTest, AnimationComponentFieldsAreRead)
{
    PlainIDs context;
    AnimationComponentFields fields;
    std::string error;
    ASSERT_TRUE(ReadAnimationComponentFields(
        nlohmann::json::parse(R"({"clip": 5, "clips": [5, 7], "wrapMode": 2, "playAutomatically": false,
                                  "animatePhysics": true, "cullingType": 3,
                                  "userBounds": {"center": [1, 2, 3], "extent": [4, 5, 6]}})"),
        context, fields, error))
        << error;
    EXPECT_EQ(fields.clip.GetInstanceID(), 5);
    ASSERT_EQ(fields.clips.size(), 2u);
    EXPECT_EQ(fields.clips[1].GetInstanceID(), 7);
    EXPECT_EQ(fields.wrapMode, 2);
    EXPECT_FALSE(fields.playAutomatically);
    EXPECT_TRUE(fields.animatePhysics);
    EXPECT_EQ(fields.cullingType, 3);
    EXPECT_EQ(fields.userBounds.m_Center, Vector3f(1, 2, 3));

    AnimationComponentFields defaults;
    EXPECT_TRUE(ReadAnimationComponentFields(nlohmann::json::object(), context, defaults, error));
    EXPECT_TRUE(defaults.playAutomatically);
    EXPECT_EQ(defaults.clip.GetInstanceID(), 0);
    EXPECT_FALSE(ReadAnimationComponentFields({{"cullingType", 4}}, context, defaults, error));
}
} // namespace
