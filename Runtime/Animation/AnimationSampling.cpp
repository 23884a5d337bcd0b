// The sampling step of the Animation component: binds the curves of every
// state to their targets, blends the states' values by weight and layer and
// writes them into transforms, fields and materials.

#include <algorithm>
#include <cmath>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/ScratchArray.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Notifications/NotificationManager.h"
#include "Runtime/Shaders/Material.h"

namespace
{
constexpr float kWeightThreshold = 0.0001f;
constexpr int kTransformClassID = 4;
constexpr int kPhysicsTransformChange = 16;

using QuaternionCurveData = AnimationCurve<Quaternionf>;
using Vector3CurveData = AnimationCurve<Vector3f>;
using FloatCurveData = AnimationCurve<float>;

bool IsTransformKind(int kind)
{
    return kind == kBindTransformRotation || kind == kBindTransformPosition || kind == kBindTransformScale;
}

bool IsFieldKind(int kind)
{
    return kind == kBindFloat || kind == kBindBool;
}

bool SampledByBlend(const AnimationState& state)
{
    return state.GetClip() != nullptr && state.IsEnabled() && state.GetWeight() > kWeightThreshold &&
           state.GetBlendMode() == kAnimationBlend;
}

bool SampledAdditively(const AnimationState& state)
{
    return state.GetClip() != nullptr && state.IsEnabled() && state.GetWeight() > kWeightThreshold &&
           state.GetBlendMode() == kAnimationAdditive;
}

void OnBoundObjectDestroyed(Object*, Object* receiver, const NotificationManager::Entry&)
{
    static_cast<Animation*>(receiver)->ClearBindings();
}

// The weight rule shared by the cached and the general path: layers from the
// highest down take their share of what the layers above left; the result sums to 1 or is all 0.
template<class Counts>
void CalculateWeights(AnimationState* const* states, size_t count, Counts counts, float* weights)
{
    ScratchArray<int> groupOfState(count);
    ScratchArray<float> groupSums(count + 1);
    ScratchArray<float> groupScales(count + 1);
    int group = 0;
    int groups = 0;
    for (size_t i = 0; i < count; ++i)
    {
        weights[i] = 0.0f;
        if (!counts(i))
            continue;
        if (i > 0 && states[i]->GetLayer() != states[i - 1]->GetLayer() && groups > 0)
            ++group;
        if (group >= groups)
        {
            groupSums[group] = 0.0f;
            groups = group + 1;
        }
        groupOfState[i] = group;
        groupSums[group] += states[i]->GetWeight();
        weights[i] = states[i]->GetWeight();
    }
    float remaining = 1.0f;
    for (int g = 0; g < groups; ++g)
    {
        groupScales[g] = remaining * (1.0f / std::max(groupSums[g], 1.0f));
        remaining = std::max(remaining - remaining * groupSums[g], 0.0f);
    }
    float total = 0.0f;
    for (size_t i = 0; i < count; ++i)
    {
        if (!counts(i))
            continue;
        weights[i] *= groupScales[groupOfState[i]];
        total += weights[i];
    }
    const float scale = total > kWeightThreshold ? 1.0f / total : 0.0f;
    for (size_t i = 0; i < count; ++i)
        weights[i] *= scale;
}

// The value one binding accumulates from the contributing states.
struct BlendAccumulator
{
    explicit BlendAccumulator(int kind) : kind(kind) {}

    void Add(void* curve, float time, float weight)
    {
        switch (kind)
        {
        case kBindTransformRotation:
        {
            const Quaternionf v = static_cast<QuaternionCurveData*>(curve)->EvaluateClamped(time);
            const float sign = Dot(rotation, v) < 0.0f ? -1.0f : 1.0f;
            rotation = rotation + v * (sign * weight);
            break;
        }
        case kBindTransformPosition:
        case kBindTransformScale:
            vector = vector + static_cast<Vector3CurveData*>(curve)->EvaluateClamped(time) * weight;
            break;
        default:
            scalar += static_cast<FloatCurveData*>(curve)->EvaluateClamped(time) * weight;
            break;
        }
    }

    int kind;
    Quaternionf rotation = Quaternionf(0.0f, 0.0f, 0.0f, 0.0f);
    Vector3f vector = Vector3f::zero;
    float scalar = 0.0f;
};

Zorvo::Material* ResolveMaterial(const std::vector<MaterialReference>& references, const BoundCurve& binding)
{
    const size_t index = static_cast<size_t>(reinterpret_cast<intptr_t>(binding.target));
    if (index >= references.size())
        return nullptr;
    Renderer* renderer = dynamic_cast<Renderer*>(references[index].renderer);
    if (renderer == nullptr || references[index].slot >= renderer->GetMaterialCount())
        return nullptr;
    return renderer->GetInstantiatedMaterial(references[index].slot);
}

void WriteMaterialValue(Zorvo::Material& material, const BoundCurve& binding, float value)
{
    FastPropertyName property;
    property.index = binding.propertyID;
    switch (binding.GetKind())
    {
    case kBindMaterialFloat:
        material.SetFloat(property, value);
        break;
    case kBindMaterialColorComponent:
        material.SetColorComponent(property, binding.GetComponentIndex(), value);
        break;
    case kBindMaterialTextureRotation:
        material.SetTextureRotation(property, value);
        break;
    case kBindMaterialScaleOffsetComponent:
        material.SetTextureScaleOffsetComponent(property, binding.GetComponentIndex(), value);
        break;
    default:
        break;
    }
}

// Writes one binding's result; field writes run the target's after-load once per run of one target.
class BindingWriter
{
public:
    explicit BindingWriter(const std::vector<MaterialReference>& materials) : m_Materials(materials) {}
    ~BindingWriter() { FlushFieldTarget(nullptr); }

    void Write(const BoundCurve& binding, const BlendAccumulator& value)
    {
        const int kind = binding.GetKind();
        if (IsFieldKind(kind))
            FlushFieldTarget(binding.targetObject);
        switch (kind)
        {
        case kBindTransformRotation:
            *static_cast<Quaternionf*>(binding.target) = NormalizeWithFallback(value.rotation);
            break;
        case kBindTransformPosition:
            *static_cast<Vector3f*>(binding.target) = value.vector;
            break;
        case kBindTransformScale:
            *static_cast<Vector3f*>(binding.target) = value.vector;
            static_cast<Transform*>(binding.targetObject)->RecalculateTransformType();
            break;
        case kBindFloat:
            *static_cast<float*>(binding.target) = value.scalar;
            break;
        case kBindBool:
            *static_cast<uint8_t*>(binding.target) = (value.scalar > 0.001f || value.scalar < -0.001f) ? 1 : 0;
            break;
        default:
            if (Zorvo::Material* material = ResolveMaterial(m_Materials, binding))
                WriteMaterialValue(*material, binding, value.scalar);
            break;
        }
    }

private:
    void FlushFieldTarget(Zorvo::Component* next)
    {
        if (m_FieldTarget != nullptr && m_FieldTarget != next)
            m_FieldTarget->AfterLoad(0);
        m_FieldTarget = next;
    }

    const std::vector<MaterialReference>& m_Materials;
    Zorvo::Component* m_FieldTarget = nullptr;
};

template<class Record>
void InsertTransformKeys(CurveBindingKeySet& keys, Record& curves, const char* attribute)
{
    for (auto& record : curves)
    {
        if (record.hash == 0)
            record.hash = static_cast<int32_t>(ComputeCurveBindingHash(record.path, attribute, kTransformClassID));
        CurveBindingKey key;
        key.path = record.path;
        key.classID = kTransformClassID;
        key.attribute = attribute;
        key.hash = static_cast<uint32_t>(record.hash);
        keys.Insert(key);
    }
}

CurveBindingKey FloatCurveKey(FloatCurve& record)
{
    if (record.hash == 0)
        record.hash = static_cast<int32_t>(ComputeCurveBindingHash(record.path, record.attribute, record.classID));
    CurveBindingKey key;
    key.path = record.path;
    key.classID = record.classID;
    key.attribute = record.attribute;
    key.script = record.script.GetInstanceID();
    key.hash = static_cast<uint32_t>(record.hash);
    return key;
}

CurveBindingKey TransformCurveKey(const std::string& path, uint32_t hash, const char* attribute)
{
    CurveBindingKey key;
    key.path = path;
    key.classID = kTransformClassID;
    key.attribute = attribute;
    key.hash = hash;
    return key;
}

template<class Record>
void EnterTransformCurves(AnimationState& state, const CurveBindingKeySet& keys, Record& curves,
                          const char* attribute, const std::vector<BoundCurve>& bindings)
{
    for (auto& record : curves)
    {
        if (record.curve.GetKeyCount() < 2)
            continue;
        const int slot = keys.Find(TransformCurveKey(record.path, static_cast<uint32_t>(record.hash), attribute));
        if (slot < 0)
            continue;
        if (!state.ShouldMixTransform(static_cast<Transform*>(bindings[slot].targetObject)))
            continue;
        state.GetBoundCurves()[slot] = &record.curve;
    }
}
} // namespace

void Animation::SampleInternal()
{
    if ((m_DirtyFlags & kBindingsDirty) != 0)
        RebuildBindings();
    if ((m_DirtyFlags & kStatesNeedSort) != 0)
        SortStates();
    if (m_Bindings.empty())
        return;
    if (RefreshActiveStates())
    {
        if (m_ActiveStateCount > 0)
            BlendActiveStates();
    }
    else
        BlendAllStates();
    ApplyAdditiveStates();
    SendTransformChanged();
}

void Animation::SortStates()
{
    std::sort(m_States.begin(), m_States.end(), [](const AnimationState* a, const AnimationState* b) {
        if (a->GetLayer() != b->GetLayer())
            return a->GetLayer() > b->GetLayer();
        return a->GetName() > b->GetName();
    });
    m_DirtyFlags &= ~kStatesNeedSort;
    m_ActiveStateCount = 0;
}

void Animation::RebuildBindings()
{
    CurveBindingKeySet keys;
    NotificationManager* notifications = GetNotificationManagerPtr();
    if (!m_Bindings.empty() && notifications != nullptr)
        notifications->UnregisterReceiver(kOnDestroyedComponent, this);
    m_MaterialReferences.clear();
    Zorvo::GameObject* gameObject = GetGameObjectPtr();
    Transform* root = gameObject != nullptr ? gameObject->FindComponentExact<Transform>() : nullptr;
    if (root != nullptr)
    {
        for (AnimationState* state : m_States)
        {
            AnimationClip* clip = state->GetClip();
            if (clip == nullptr)
                continue;
            InsertTransformKeys(keys, clip->GetRotationCurves(), "m_LocalRotation");
            InsertTransformKeys(keys, clip->GetPositionCurves(), "m_LocalPosition");
            InsertTransformKeys(keys, clip->GetScaleCurves(), "m_LocalScale");
            for (FloatCurve& record : clip->GetFloatCurves())
                keys.Insert(FloatCurveKey(record));
        }
        BindCurves(keys, *root, m_Bindings, m_MaterialReferences, m_AnimatedTransforms, m_TransformChannelFlags);
        if (notifications != nullptr)
            for (const BoundCurve& binding : m_Bindings)
                if (binding.targetObject != nullptr)
                    notifications->RegisterReceiver(kOnDestroyedComponent, &OnBoundObjectDestroyed, this,
                                                    binding.targetObject);
    }
    else
        m_Bindings.clear();
    for (AnimationState* state : m_States)
    {
        state->FreeBoundCurves();
        state->AllocateBoundCurves(keys.size());
        AnimationClip* clip = state->GetClip();
        if (clip == nullptr || keys.size() == 0)
            continue;
        EnterTransformCurves(*state, keys, clip->GetRotationCurves(), "m_LocalRotation", m_Bindings);
        EnterTransformCurves(*state, keys, clip->GetPositionCurves(), "m_LocalPosition", m_Bindings);
        EnterTransformCurves(*state, keys, clip->GetScaleCurves(), "m_LocalScale", m_Bindings);
        for (FloatCurve& record : clip->GetFloatCurves())
        {
            if (record.curve.GetKeyCount() < 2)
                continue;
            const int slot = keys.Find(FloatCurveKey(record));
            if (slot >= 0)
                state->GetBoundCurves()[slot] = &record.curve;
        }
    }
    m_ActiveStateCount = 0;
    m_DirtyFlags &= ~kBindingsDirty;
}

void Animation::ClearBindings()
{
    if (m_Bindings.empty())
        return;
    if (NotificationManager* notifications = GetNotificationManagerPtr())
        notifications->UnregisterReceiver(kOnDestroyedComponent, this);
    m_Bindings.clear();
    m_MaterialReferences.clear();
    m_DirtyFlags |= kBindingsDirty;
}

bool Animation::RefreshActiveStates()
{
    AnimationState* collected[kMaxActiveStates];
    int count = 0;
    for (size_t i = 0; i < m_States.size(); ++i)
    {
        if (count == kMaxActiveStates)
            return false;
        if (SampledByBlend(*m_States[i]))
            collected[count++] = m_States[i];
    }
    if (count == m_ActiveStateCount && std::equal(collected, collected + count, m_ActiveStates))
        return true;
    std::copy(collected, collected + count, m_ActiveStates);
    m_ActiveStateCount = count;
    for (size_t b = 0; b < m_Bindings.size(); ++b)
    {
        uint32_t mask = 0;
        for (int i = 0; i < count; ++i)
        {
            BoundCurvePointer* curves = collected[i]->GetBoundCurves();
            if (curves != nullptr && curves[b] != nullptr)
                mask |= 1u << i;
        }
        m_Bindings[b].stateMask = mask;
    }
    return true;
}

void Animation::BlendActiveStates()
{
    float weights[kMaxActiveStates];
    uint32_t weightsMask = 0;
    bool haveWeights = false;
    BindingWriter writer(m_MaterialReferences);
    for (size_t b = 0; b < m_Bindings.size(); ++b)
    {
        const BoundCurve& binding = m_Bindings[b];
        if (binding.stateMask == 0)
            continue;
        if (!haveWeights || binding.stateMask != weightsMask)
        {
            const uint32_t mask = binding.stateMask;
            CalculateWeights(m_ActiveStates, static_cast<size_t>(m_ActiveStateCount),
                             [mask](size_t i) { return (mask & (1u << i)) != 0; }, weights);
            weightsMask = mask;
            haveWeights = true;
        }
        BlendAccumulator value(binding.GetKind());
        for (int i = 0; i < m_ActiveStateCount; ++i)
            if ((binding.stateMask & (1u << i)) != 0)
                value.Add(m_ActiveStates[i]->GetBoundCurves()[b], m_ActiveStates[i]->GetClipTime(), weights[i]);
        writer.Write(binding, value);
    }
}

void Animation::BlendAllStates()
{
    const size_t count = m_States.size();
    ScratchArray<float> weights(count);
    BindingWriter writer(m_MaterialReferences);
    for (size_t b = 0; b < m_Bindings.size(); ++b)
    {
        auto counts = [&](size_t i) {
            const AnimationState& state = *m_States[i];
            return SampledByBlend(state) && state.GetBoundCurves() != nullptr && state.GetBoundCurves()[b] != nullptr;
        };
        CalculateWeights(m_States.data(), count, counts, weights.data());
        BlendAccumulator value(m_Bindings[b].GetKind());
        bool contributed = false;
        for (size_t i = 0; i < count; ++i)
        {
            if (weights[i] <= kWeightThreshold || !counts(i))
                continue;
            value.Add(m_States[i]->GetBoundCurves()[b], m_States[i]->GetClipTime(), weights[i]);
            contributed = true;
        }
        if (contributed)
            writer.Write(m_Bindings[b], value);
    }
}

void Animation::ApplyAdditiveStates()
{
    ScratchArray<AnimationState*> additive(m_States.size());
    size_t count = 0;
    for (AnimationState* state : m_States)
        if (SampledAdditively(*state) && state->GetBoundCurves() != nullptr)
            additive[count++] = state;
    if (count == 0)
        return;
    for (size_t b = 0; b < m_Bindings.size(); ++b)
    {
        const BoundCurve& binding = m_Bindings[b];
        const int kind = binding.GetKind();
        if (!IsTransformKind(kind))
            continue;
        bool contributed = false;
        if (kind == kBindTransformRotation)
        {
            Quaternionf current = *static_cast<Quaternionf*>(binding.target);
            for (size_t i = 0; i < count; ++i)
            {
                auto* curve = static_cast<QuaternionCurveData*>(additive[i]->GetBoundCurves()[b]);
                if (curve == nullptr)
                    continue;
                const float amount = Clamp01(additive[i]->GetWeight());
                const Quaternionf first = curve->GetKey(0).value;
                const Quaternionf difference = Conjugate(first) * curve->EvaluateClamped(additive[i]->GetClipTime());
                const Quaternionf identity = Quaternionf::identity;
                const Quaternionf towards = Dot(identity, difference) < 0.0f ? difference * -1.0f : difference;
                const Quaternionf partial = NormalizeWithFallback(identity + (towards - identity) * amount);
                current = current * partial;
                contributed = true;
            }
            if (contributed)
                *static_cast<Quaternionf*>(binding.target) = NormalizeWithFallback(current);
            continue;
        }
        Vector3f current = *static_cast<Vector3f*>(binding.target);
        for (size_t i = 0; i < count; ++i)
        {
            auto* curve = static_cast<Vector3CurveData*>(additive[i]->GetBoundCurves()[b]);
            if (curve == nullptr)
                continue;
            const float amount = Clamp01(additive[i]->GetWeight());
            current = current + (curve->EvaluateClamped(additive[i]->GetClipTime()) - curve->GetKey(0).value) * amount;
            contributed = true;
        }
        if (!contributed)
            continue;
        *static_cast<Vector3f*>(binding.target) = current;
        if (kind == kBindTransformScale)
            static_cast<Transform*>(binding.targetObject)->RecalculateTransformType();
    }
}

void Animation::SendTransformChanged()
{
    const int mask = m_TransformChannelFlags | (m_AnimatePhysics ? kPhysicsTransformChange : 0);
    for (Transform* transform : m_AnimatedTransforms)
        transform->SendTransformChanged(mask);
}

void Animation::SampleAnimation(Zorvo::GameObject& gameObject, AnimationClip& clip, float time, int wrapMode)
{
    Transform* root = gameObject.FindComponentExact<Transform>();
    if (root == nullptr)
        return;
    const auto clipRange = clip.GetRange();
    const float t = WrapTimeForMode(time, AnimationRange{clipRange.first, clipRange.second}, wrapMode);
    auto sampleTransformCurves = [&](auto& curves, const char* attribute) {
        for (auto& record : curves)
        {
            if (record.curve.GetKeyCount() < 2)
                continue;
            BoundCurve binding;
            if (!BindCurve(TransformCurveKey(record.path, static_cast<uint32_t>(record.hash), attribute), binding, *root))
                continue;
            BlendAccumulator value(binding.GetKind());
            value.Add(&record.curve, t, 1.0f);
            BindingWriter(std::vector<MaterialReference>()).Write(binding, value);
            binding.targetObject->AfterLoad(0);
        }
    };
    sampleTransformCurves(clip.GetRotationCurves(), "m_LocalRotation");
    sampleTransformCurves(clip.GetPositionCurves(), "m_LocalPosition");
    sampleTransformCurves(clip.GetScaleCurves(), "m_LocalScale");
    for (FloatCurve& record : clip.GetFloatCurves())
    {
        if (record.curve.GetKeyCount() < 2)
            continue;
        BoundCurve binding;
        if (!BindCurve(FloatCurveKey(record), binding, *root))
            continue;
        BlendAccumulator value(binding.GetKind());
        value.Add(&record.curve, t, 1.0f);
        if (binding.GetKind() >= kBindMaterialFloat)
        {
            // Without a reference list the target is the material slot itself.
            Renderer* renderer = dynamic_cast<Renderer*>(binding.targetObject);
            const int slot = static_cast<int>(reinterpret_cast<intptr_t>(binding.target));
            if (renderer != nullptr && slot < renderer->GetMaterialCount())
                if (Zorvo::Material* material = renderer->GetInstantiatedMaterial(slot))
                    WriteMaterialValue(*material, binding, value.scalar);
            continue;
        }
        // The writer runs the target's after-load when it goes.
        BindingWriter(std::vector<MaterialReference>()).Write(binding, value);
    }
}
