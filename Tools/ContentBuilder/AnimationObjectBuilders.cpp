#include "Tools/ContentBuilder/AnimationObjectBuilders.h"

#include <cmath>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Math/Quaternion.h"
#include "Tools/ContentBuilder/ObjectBuilders.h"
#include "Tools/ContentBuilder/WalkerRig.h"

namespace
{
template<class T>
T ValueAt(const std::vector<float>& row, size_t first)
{
    T value;
    for (int c = 0; c < kCurveValueComponents<T>; ++c)
        CurveValueComponent(value, c) = row[first + c];
    return value;
}

// "keys": rows of time and value, smoothed, or of time, value and both slopes.
template<class T>
bool ReadKeys(const nlohmann::json& description, AnimationCurve<T>& curve, std::string& error)
{
    constexpr size_t kComponents = kCurveValueComponents<T>;
    const nlohmann::json* keys = description.contains("keys") ? &description["keys"] : nullptr;
    const bool withSlopes =
        keys != nullptr && keys->is_array() && !keys->empty() && (*keys)[0].is_array() && (*keys)[0].size() == 1 + 3 * kComponents;
    std::vector<std::vector<float>> rows;
    if (!ReadNumberRows(description, "keys", withSlopes ? 1 + 3 * kComponents : 1 + kComponents, rows, error))
        return false;
    for (const std::vector<float>& row : rows)
    {
        Keyframe<T> key(row[0], ValueAt<T>(row, 1));
        if (withSlopes)
        {
            key.inSlope = ValueAt<T>(row, 1 + kComponents);
            key.outSlope = ValueAt<T>(row, 1 + 2 * kComponents);
        }
        if (curve.AddKey(key) == -1)
        {
            error = "two keys of a curve share the time " + std::to_string(row[0]);
            return false;
        }
    }
    if (!withSlopes)
        for (int i = 0; i < curve.GetKeyCount(); ++i)
            curve.SmoothTangents(i, 0.0f);
    int64_t preWrapMode = curve.GetPreInfinity();
    int64_t postWrapMode = curve.GetPostInfinity();
    if (!ReadOptionalInt(description, "preWrapMode", preWrapMode, error) ||
        !ReadOptionalInt(description, "postWrapMode", postWrapMode, error))
        return false;
    curve.SetPreInfinity(static_cast<int>(preWrapMode));
    curve.SetPostInfinity(static_cast<int>(postWrapMode));
    return true;
}

// Each element of the list names its path and keys; float curves name their property too.
template<class Curves, class ReadExtra>
bool ReadCurves(const nlohmann::json& description, const char* key, Curves& curves, std::string& error,
                ReadExtra readExtra)
{
    if (!description.contains(key))
        return true;
    if (!description[key].is_array())
    {
        error = std::string("\"") + key + "\" must be an array of curves";
        return false;
    }
    for (const nlohmann::json& element : description[key])
    {
        auto& record = curves.emplace_back();
        if (!element.is_object())
        {
            error = std::string("\"") + key + "\" must be an array of curves";
            return false;
        }
        if (!ReadOptionalString(element, "path", record.path, error) || !ReadKeys(element, record.curve, error) ||
            !readExtra(element, record, error))
        {
            error = std::string(key) + ": " + error;
            return false;
        }
    }
    return true;
}

bool ReadBounds(const nlohmann::json& description, const char* key, AABB& bounds, std::string& error)
{
    if (!description.contains(key))
        return true;
    const nlohmann::json& value = description[key];
    if (!value.is_object())
    {
        error = std::string("\"") + key + "\" must hold \"center\" and \"extent\"";
        return false;
    }
    return ReadOptionalFloats(value, "center", bounds.m_Center.GetPtr(), 3, error) &&
           ReadOptionalFloats(value, "extent", bounds.m_Extent.GetPtr(), 3, error);
}

bool ReadEvent(const nlohmann::json& description, ContentBuildContext& context, AnimationEvent& event,
               std::string& error)
{
    int64_t intParameter = 0;
    int64_t messageOptions = 0;
    if (!ReadOptionalFloat(description, "time", event.time, error) ||
        !ReadOptionalString(description, "functionName", event.functionName, error) ||
        !ReadOptionalString(description, "data", event.data, error) ||
        !ReadReference(description, "objectReferenceParameter", context, event.objectReferenceParameter, error) ||
        !ReadOptionalFloat(description, "floatParameter", event.floatParameter, error) ||
        !ReadOptionalInt(description, "intParameter", intParameter, error) ||
        !ReadOptionalInt(description, "messageOptions", messageOptions, error))
        return false;
    event.intParameter = static_cast<int32_t>(intParameter);
    event.messageOptions = static_cast<int32_t>(messageOptions);
    return true;
}

// A rotation about axis through the given angles in degrees, one key every half second, looping.
void AddTurn(AnimationClip& clip, const std::string& path, const Vector3f& axis, std::initializer_list<float> degrees)
{
    QuaternionCurve& rotation = clip.GetRotationCurves().emplace_back();
    rotation.path = path;
    float time = 0.0f;
    for (float angle : degrees)
    {
        rotation.curve.AddKey(Keyframe<Quaternionf>(time, AxisAngleToQuaternion(axis, angle * kPI / 180.0f)));
        time += 0.5f;
    }
    rotation.curve.EnsureContinuity();
    clip.SetWrapMode(2);
}

bool BuildAnimationClip(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                        std::string& error)
{
    AnimationClip& clip = static_cast<AnimationClip&>(object);
    std::string generator;
    if (!ReadOptionalString(description, "generator", generator, error))
        return false;
    if (!generator.empty())
    {
        std::string path = generator == "wavingStrip" ? "Upper" : "";
        if (!ReadOptionalString(description, "path", path, error) ||
            !BuildAnimationClipFromGenerator(generator, path, clip, error))
            return false;
    }

    bool compressed = clip.GetCompressed();
    AABB bounds = clip.GetBounds();
    const auto noExtra = [](const nlohmann::json&, auto&, std::string&) { return true; };
    const auto floatExtra = [&context](const nlohmann::json& element, FloatCurve& record, std::string& error) {
        int64_t classID = 0;
        if (!ReadOptionalString(element, "attribute", record.attribute, error) ||
            !ReadOptionalInt(element, "classID", classID, error) ||
            !ReadReference(element, "script", context, record.script, error))
            return false;
        record.classID = static_cast<int32_t>(classID);
        return true;
    };
    if (!ApplyFloat(description, "sampleRate", clip, &AnimationClip::SetSampleRate, error) ||
        !ApplyInt(description, "wrapMode", clip, &AnimationClip::SetWrapMode, error) ||
        !ReadOptionalBool(description, "compressed", compressed, error) ||
        !ReadBounds(description, "bounds", bounds, error) ||
        !ReadCurves(description, "rotationCurves", clip.GetRotationCurves(), error, noExtra) ||
        !ReadCurves(description, "positionCurves", clip.GetPositionCurves(), error, noExtra) ||
        !ReadCurves(description, "scaleCurves", clip.GetScaleCurves(), error, noExtra) ||
        !ReadCurves(description, "floatCurves", clip.GetFloatCurves(), error, floatExtra))
        return false;
    clip.SetCompressed(compressed);
    clip.SetBounds(bounds);

    if (description.contains("events"))
    {
        if (!description["events"].is_array())
        {
            error = "\"events\" must be an array of events";
            return false;
        }
        for (const nlohmann::json& element : description["events"])
        {
            AnimationEvent event;
            if (!element.is_object() || !ReadEvent(element, context, event, error))
            {
                error = "events: " + (error.empty() ? std::string("an event must be an object") : error);
                return false;
            }
            clip.AddEvent(event);
        }
    }
    return true;
}
} // namespace

bool ReadFloatCurve(const nlohmann::json& description, AnimationCurve<float>& curve, std::string& error)
{
    return ReadKeys(description, curve, error);
}

bool BuildAnimationClipFromGenerator(const std::string& generator, const std::string& path, AnimationClip& clip,
                                     std::string& error)
{
    if (generator == "turningCube")
    {
        AddTurn(clip, path, Vector3f::yAxis, {0, 90, 180, 270, 360});
        clip.SetBounds(AABB(Vector3f::zero, Vector3f(0.5f, 0.5f, 0.5f)));
        return true;
    }
    if (generator == "wavingStrip")
    {
        AddTurn(clip, path, Vector3f::zAxis, {0, 45, 0, -45, 0});
        clip.SetBounds(AABB(Vector3f(0, 4, 0), Vector3f(4, 4, 1)));
        return true;
    }
    if (WalkerRig::BuildClip(generator, clip))
        return true;
    error = "unknown animation generator \"" + generator + "\"";
    return false;
}

bool ReadAnimationComponentFields(const nlohmann::json& description, ContentBuildContext& context,
                                  AnimationComponentFields& fields, std::string& error)
{
    int64_t wrapMode = fields.wrapMode;
    int64_t cullingType = fields.cullingType;
    if (!ReadReference(description, "clip", context, fields.clip, error) ||
        !ReadReferences(description, "clips", context, fields.clips, error) ||
        !ReadOptionalInt(description, "wrapMode", wrapMode, error) ||
        !ReadOptionalBool(description, "playAutomatically", fields.playAutomatically, error) ||
        !ReadOptionalBool(description, "animatePhysics", fields.animatePhysics, error) ||
        !ReadOptionalInt(description, "cullingType", cullingType, error) ||
        !ReadBounds(description, "userBounds", fields.userBounds, error))
        return false;
    if (cullingType < 0 || cullingType > 3)
    {
        error = "\"cullingType\" must be 0..3";
        return false;
    }
    fields.wrapMode = static_cast<int>(wrapMode);
    fields.cullingType = static_cast<int>(cullingType);
    return true;
}

void RegisterAnimationObjectBuilders()
{
    RegisterObjectBuilder(AnimationClip::kClassID, &BuildAnimationClip);
}
