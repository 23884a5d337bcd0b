#include "Runtime/Animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Animation/WrapMode.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TransferNameConversions.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/SettingValueCheck.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(AnimationClip, "Runtime/Animation/AnimationClip.cpp")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(AnimationClip)

namespace
{
constexpr int kTransformClassID = 4;
constexpr int kNotAComponentClassID = -1;
constexpr float kNegativeKeyTime = -0.00001f;

AnimationClip::ClipModifiedCallback gClipModifiedCallback = nullptr;

// One of the three transform channels, with its two property spellings.
struct TransformChannel
{
    const char* storedName;
    const char* scriptName;
    const char* components;
    // The removal message reads "Can't remove individual <what> <name> you must ...".
    const char* removalWhat;
};

constexpr TransformChannel kRotationChannel = {"m_LocalRotation", "localRotation", "xyzw", "animation rotation curve"};
constexpr TransformChannel kPositionChannel = {"m_LocalPosition", "localPosition", "xyz", "position animation curve"};
constexpr TransformChannel kScaleChannel = {"m_LocalScale", "localScale", "xyz", "scale animation curve"};

bool NamesChannel(const std::string& propertyName, const TransformChannel& channel)
{
    return StartsWith(propertyName, channel.storedName) || StartsWith(propertyName, channel.scriptName);
}

// Sets or removes one component of the transform curve of path; true when the clip changed.
template<class Curves>
bool SetTransformCurve(Curves& curves, const TransformChannel& channel, const std::string& path,
                       const std::string& propertyName, const AnimationCurve<float>* curve)
{
    auto found = std::find_if(curves.begin(), curves.end(), [&](const auto& c) { return c.path == path; });
    if (curve == nullptr)
    {
        if (propertyName != channel.storedName && propertyName != channel.scriptName)
        {
            ErrorStringMsg("Can't remove individual %s %s you must remove the entire animation curve with %s.",
                           channel.removalWhat, propertyName.c_str(), channel.storedName);
            return false;
        }
        if (found == curves.end())
            return false;
        curves.erase(found);
        return true;
    }
    const char* component = propertyName.empty() ? nullptr : std::strchr(channel.components, propertyName.back());
    if (component == nullptr || *component == '\0')
    {
        ErrorString("Can't assign curve because " + propertyName + " is not a valid Transform property.");
        return false;
    }
    if (found == curves.end())
    {
        curves.emplace_back();
        curves.back().path = path;
        found = curves.end() - 1;
    }
    found->curve.SetComponentFromFloatCurve(*curve, static_cast<int>(component - channel.components));
    return true;
}

template<class Curves>
void WidenRange(const Curves& curves, std::pair<float, float>& range)
{
    for (const auto& record : curves)
    {
        const auto [start, end] = record.curve.GetRange();
        range.first = std::min(range.first, start);
        range.second = std::max(range.second, end);
    }
}

template<class Curves>
bool CurvesHoldNumbers(const Curves& curves)
{
    return std::all_of(curves.begin(), curves.end(),
                       [](const auto& record) { return FirstKeyWithoutNumbers(record.curve.GetKeys()) < 0; });
}

// Crops every curve of the list, dropping those left without keys.
template<class Curves>
void CropCurves(Curves& curves, int firstFrame, int lastFrame, float sampleRate, bool addLoopFrame)
{
    for (auto it = curves.begin(); it != curves.end();)
    {
        auto& curve = it->curve;
        if (!curve.CropToFrameRange(firstFrame, lastFrame, sampleRate))
        {
            it = curves.erase(it);
            continue;
        }
        curve.SetInfinityCodes(kCurveInfinityRepeat, kCurveInfinityRepeat);
        if (addLoopFrame)
        {
            curve.AddLoopFrame(lastFrame - firstFrame + 1, sampleRate);
            if constexpr (std::is_same_v<std::decay_t<decltype(curve)>, AnimationCurve<Quaternionf>>)
                curve.AlignLoopFrame();
        }
        ++it;
    }
}
} // namespace

void AnimationClip::InitializeClass()
{
    RegisterFieldRename("AnimationClip", "m_UseCompression", "m_Compressed");
}

AnimationClip::AnimationClip(MemoryLabel label)
    : NamedObject(label), m_RotationCurves(STLAllocator<QuaternionCurve>(kMemAnimation)),
      m_PositionCurves(STLAllocator<Vector3Curve>(kMemAnimation)),
      m_ScaleCurves(STLAllocator<Vector3Curve>(kMemAnimation)), m_FloatCurves(STLAllocator<FloatCurve>(kMemAnimation)),
      m_Events(STLAllocator<AnimationEvent>(kMemAnimation))
{
}

AnimationClip::~AnimationClip()
{
    // The states drop their clip before its curves go; the lists then go in
    // reverse declaration order, events first, and the user list last.
    if (gClipModifiedCallback != nullptr)
        gClipModifiedCallback(nullptr, m_Users);
}

namespace
{
// What a clip's sample rate and bounds can mean, for their setters and for stored data alike.
constexpr SettingMember kSampleRate{"m_SampleRate", "frameRate", {0.0f, 1e6f, true}, 60.0f};
constexpr float kLargestBounds = 1e7f;
constexpr SettingRange kCenterRange{-kLargestBounds, kLargestBounds};
constexpr SettingRange kExtentRange{0.0f, kLargestBounds};
constexpr SettingMember kBoundsCenter[] = {{"m_Bounds.m_Center.x", "localBounds.center.x", kCenterRange, 0.0f},
                                           {"m_Bounds.m_Center.y", "localBounds.center.y", kCenterRange, 0.0f},
                                           {"m_Bounds.m_Center.z", "localBounds.center.z", kCenterRange, 0.0f}};
constexpr SettingMember kBoundsExtent[] = {{"m_Bounds.m_Extent.x", "localBounds.extents.x", kExtentRange, 0.0f},
                                           {"m_Bounds.m_Extent.y", "localBounds.extents.y", kExtentRange, 0.0f},
                                           {"m_Bounds.m_Extent.z", "localBounds.extents.z", kExtentRange, 0.0f}};
} // namespace

void AnimationClip::AfterLoad(int)
{
    const std::string name = GetName();
    CheckStoredSetting(m_SampleRate, kSampleRate, "AnimationClip", name, GetInstanceID());
    CheckStoredChoice(m_WrapMode, kWrapModeRow, "AnimationClip", name, GetInstanceID());
    Vector3f center = m_Bounds.GetCenter();
    Vector3f extent = m_Bounds.GetExtent();
    for (int axis = 0; axis < 3; ++axis)
    {
        CheckStoredSetting(center[axis], kBoundsCenter[axis], "AnimationClip", name, GetInstanceID());
        CheckStoredSetting(extent[axis], kBoundsExtent[axis], "AnimationClip", name, GetInstanceID());
    }
    m_Bounds.SetCenterAndExtent(center, extent);
    ClipWasModified();
}

void AnimationClip::SetWrapMode(int wrapMode)
{
    if (AcceptChoice(wrapMode, kWrapModeRow, "AnimationClip", GetInstanceID()))
        m_WrapMode = wrapMode;
}

void AnimationClip::SetSampleRate(float rate)
{
    if (AcceptSetting(rate, kSampleRate, "AnimationClip", GetInstanceID()))
        m_SampleRate = rate;
}

void AnimationClip::SetBounds(const AABB& bounds)
{
    for (int axis = 0; axis < 3; ++axis)
        if (!AcceptSetting(bounds.GetCenter()[axis], kBoundsCenter[axis], "AnimationClip", GetInstanceID()) ||
            !AcceptSetting(bounds.GetExtent()[axis], kBoundsExtent[axis], "AnimationClip", GetInstanceID()))
            return;
    m_Bounds = bounds;
}

int AnimationClip::GetRuntimeMemorySize() const
{
    return static_cast<int>(sizeof(AnimationClip));
}

void AnimationClip::SetCurve(const std::string& path, int classID, PPtr<MonoScript> script,
                             const std::string& propertyName, const AnimationCurve<float>* curve)
{
    if (classID == kNotAComponentClassID)
    {
        ErrorString("Can't assign curve because the type does not inherit from Component.");
        return;
    }
    // A key without a number would carry no number into everything the clip animates.
    if (const int bad = curve != nullptr ? FirstKeyWithoutNumbers(curve->GetKeys()) : -1; bad >= 0)
    {
        ErrorString(FormatString("Can't assign curve to %s because its key %d has a time, value or slope that is not "
                                 "a number.",
                                 propertyName.c_str(), bad));
        return;
    }
    const bool transform = classID == kTransformClassID;
    bool changed;
    if (transform && NamesChannel(propertyName, kRotationChannel))
        changed = SetTransformCurve(m_RotationCurves, kRotationChannel, path, propertyName, curve);
    else if (transform && NamesChannel(propertyName, kPositionChannel))
        changed = SetTransformCurve(m_PositionCurves, kPositionChannel, path, propertyName, curve);
    else if (transform && NamesChannel(propertyName, kScaleChannel))
        changed = SetTransformCurve(m_ScaleCurves, kScaleChannel, path, propertyName, curve);
    else
    {
        auto found = std::find_if(m_FloatCurves.begin(), m_FloatCurves.end(), [&](const FloatCurve& c) {
            return c.classID == classID && c.path == path && c.attribute == propertyName && c.script == script;
        });
        if (curve == nullptr)
        {
            changed = found != m_FloatCurves.end();
            if (changed)
                m_FloatCurves.erase(found);
        }
        else
        {
            if (found == m_FloatCurves.end())
            {
                m_FloatCurves.emplace_back();
                found = m_FloatCurves.end() - 1;
                found->path = path;
                found->attribute = propertyName;
                found->classID = classID;
                found->script = script;
            }
            found->curve = *curve;
            changed = true;
        }
    }
    if (changed)
        ClipWasModified();
}

void AnimationClip::ClearCurves()
{
    m_RotationCurves.clear();
    m_PositionCurves.clear();
    m_ScaleCurves.clear();
    m_FloatCurves.clear();
    ClipWasModified();
}

void AnimationClip::AddEvent(const AnimationEvent& event)
{
    const auto position = std::lower_bound(m_Events.begin(), m_Events.end(), event.time,
                                           [](const AnimationEvent& e, float time) { return e.time < time; });
    m_Events.insert(position, event);
    ClipWasModified();
}

void AnimationClip::EnsureQuaternionContinuity()
{
    for (QuaternionCurve& rotation : m_RotationCurves)
        rotation.curve.EnsureContinuity();
    if (gClipModifiedCallback != nullptr)
        gClipModifiedCallback(this, m_Users);
}

void AnimationClip::CropToFrameRange(int firstFrame, int lastFrame, bool addLoopFrame)
{
    const int first = std::min(firstFrame, lastFrame);
    const int last = std::max(firstFrame, lastFrame);
    CropCurves(m_RotationCurves, first, last, m_SampleRate, addLoopFrame);
    CropCurves(m_PositionCurves, first, last, m_SampleRate, addLoopFrame);
    CropCurves(m_ScaleCurves, first, last, m_SampleRate, addLoopFrame);
    CropCurves(m_FloatCurves, first, last, m_SampleRate, addLoopFrame);
}

std::pair<float, float> AnimationClip::GetRange()
{
    if (m_CachedRange.first != kInfinity || m_CachedRange.second != -kInfinity)
        return m_CachedRange;
    std::pair<float, float> range{kInfinity, -kInfinity};
    WidenRange(m_RotationCurves, range);
    WidenRange(m_PositionCurves, range);
    WidenRange(m_ScaleCurves, range);
    WidenRange(m_FloatCurves, range);
    if (!m_Events.empty())
    {
        range.first = std::min(range.first, m_Events.front().time);
        range.second = std::max(range.second, m_Events.back().time);
    }
    if (range.first == kInfinity && range.second == -kInfinity)
        range = {0.0f, 1.0f};
    m_CachedRange = range;
    return range;
}

void AnimationClip::ClipWasModified()
{
    m_CachedRange = {kInfinity, -kInfinity};
    if (gClipModifiedCallback != nullptr)
        gClipModifiedCallback(this, m_Users);
}

void AnimationClip::SetClipModifiedCallback(ClipModifiedCallback callback)
{
    gClipModifiedCallback = callback;
}

void AnimationClip::CompressRotationCurves(CompressedCurves& compressed) const
{
    compressed.resize(m_RotationCurves.size());
    bool reported = false;
    for (size_t i = 0; i < m_RotationCurves.size(); ++i)
    {
        const auto& keys = m_RotationCurves[i].curve.GetKeys();
        if (!reported && !keys.empty() && keys[0].time < kNegativeKeyTime)
        {
            LogStringObject(FormatString("Animation Clip %s contains negative time keys. This may cause your animation "
                                         "to look wrong, as negative time keys are not supported in compressed "
                                         "animation clips!",
                                         m_Name.c_str()),
                            GetInstanceID());
            reported = true;
        }
        compressed[i].CompressQuatCurve(m_RotationCurves[i]);
    }
}

bool AnimationClip::DecompressRotationCurves(const CompressedCurves& compressed)
{
    m_RotationCurves.resize(compressed.size());
    for (size_t i = 0; i < compressed.size(); ++i)
        if (!compressed[i].DecompressQuatCurve(m_RotationCurves[i]))
            return false;
    return true;
}

bool AnimationClip::ValidateAfterRead(bool streamIntact, bool rotationsIntact)
{
    const bool numbers = CurvesHoldNumbers(m_RotationCurves) && CurvesHoldNumbers(m_PositionCurves) &&
                         CurvesHoldNumbers(m_ScaleCurves) && CurvesHoldNumbers(m_FloatCurves) &&
                         std::all_of(m_Events.begin(), m_Events.end(),
                                     [](const AnimationEvent& event) { return std::isfinite(event.time); });
    const char* problem = !streamIntact      ? "the stored data ends before the clip does"
                          : !rotationsIntact ? "a compressed rotation curve does not describe its keys"
                          : !numbers         ? "a key or event time is not a number"
                                             : nullptr;
    if (problem == nullptr)
        return true;
    ErrorStringObject(FormatString("Animation clip '%s' has invalid data (%s); it is left empty.", m_Name.c_str(),
                                   problem),
                      GetInstanceID());
    return false;
}

void AnimationClip::MakeEmpty()
{
    m_RotationCurves.clear();
    m_PositionCurves.clear();
    m_ScaleCurves.clear();
    m_FloatCurves.clear();
    m_Events.clear();
    m_CachedRange = {kInfinity, -kInfinity};
}
