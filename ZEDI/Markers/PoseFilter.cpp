#include "ZEDI/Markers/PoseFilter.h"

#include "ZEDI/Markers/MarkerTargets.h"

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(PoseFilter, Feature)
KIT_DEFINE_TYPE(PoseFilterDESP, PoseFilter)

namespace {

constexpr float kNotStarted = 1e10f;

template <int N>
void UpdatePart(float alpha, float* s1, float* s2, const float* x)
{
    if (s1[0] == kNotStarted || s2[0] == kNotStarted) {
        for (int i = 0; i < N; ++i) {
            s1[i] = x[i];
            s2[i] = x[i];
        }
    }
    for (int i = 0; i < N; ++i) {
        s1[i] = alpha * x[i] + (1 - alpha) * s1[i];
        s2[i] = alpha * s1[i] + (1 - alpha) * s2[i];
    }
}

template <int N>
void PredictPart(float alpha, const float* s1, const float* s2, int32_t frames, float* out)
{
    if (s1[0] == kNotStarted || s2[0] == kNotStarted) {
        return;
    }
    if (frames != 0 && alpha != 1) {
        const float d = alpha * float(frames) / (1 - alpha);
        for (int i = 0; i < N; ++i) {
            out[i] = (2 + d) * s1[i] - (1 + d) * s2[i];
        }
        return;
    }
    for (int i = 0; i < N; ++i) {
        out[i] = 2 * s1[i] - s2[i];
    }
}

uintptr_t KeyOf(PoseTarget* target)
{
    return reinterpret_cast<uintptr_t>(target);
}

}  // namespace

void DespReset(DespState& state)
{
    state.alphaPos = 0.5f;
    state.alphaRot = 0.5f;
    state.s1Pos[0] = kNotStarted;
    state.s2Pos[0] = kNotStarted;
    state.s1Rot[0] = kNotStarted;
    state.s2Rot[0] = kNotStarted;
}

void DespSetWeights(DespState& state, float alphaPos, float alphaRot)
{
    state.alphaPos = alphaPos;
    state.alphaRot = alphaRot;
}

void DespUpdate(DespState& state, const float translation[3], const float quaternion[4])
{
    UpdatePart<3>(state.alphaPos, state.s1Pos, state.s2Pos, translation);
    UpdatePart<4>(state.alphaRot, state.s1Rot, state.s2Rot, quaternion);
}

void DespPredict(const DespState& state, int32_t frames, float translation[3], float quaternion[4])
{
    PredictPart<3>(state.alphaPos, state.s1Pos, state.s2Pos, frames, translation);
    PredictPart<4>(state.alphaRot, state.s1Rot, state.s2Rot, frames, quaternion);
}

PoseFilterDESP* PoseFilterDESP::Create()
{
    return new PoseFilterDESP();
}

PoseFilterDESP::~PoseFilterDESP()
{
    for (Entry* entry : entries_) {
        delete entry;
    }
    entries_.FreeStorage();
}

bool PoseFilterDESP::Filter(MarkerDirectory& markers, uint32_t now)
{
    for (Entry* entry : entries_) {
        entry->seen = false;
    }
    const auto keyOf = [](Entry* entry) { return KeyOf(entry->target); };
    for (uint32_t i = 0; i < markers.GetFoundTargetCount(); ++i) {
        PoseTarget* target = markers.GetFoundTarget(i);
        float t[3];
        float q[4];
        target->GetTranslation(t);
        target->GetOrientation(q);
        const uint32_t at = entries_.LowerBound(KeyOf(target), keyOf);
        Entry* entry = at < entries_.Count() && entries_[at]->target == target ? entries_[at] : nullptr;
        if (entry != nullptr && entry->serial != target->GetSerial()) {
            delete entry;
            entries_.RemoveAt(at);
            entry = nullptr;
        }
        if (entry == nullptr) {
            entry = new Entry{target, target->GetSerial(), {}, 0, now, false};
            DespReset(entry->state);
            DespSetWeights(entry->state, 1 - target->GetPositionSmoothing(), 1 - target->GetOrientationSmoothing());
            if (!entries_.InsertAt(at, entry)) {
                delete entry;
                continue;
            }
        }
        DespUpdate(entry->state, t, q);
        DespPredict(entry->state, 0, t, q);
        entry->seen = true;
        entry->missed = 0;
        entry->lastSeen = now;
        target->SetFilteredPose(t, q);
    }
    // Kept-alive targets are reported in key order, after the found ones.
    uint32_t kept = 0;
    for (uint32_t i = 0; i < entries_.Count(); ++i) {
        Entry* entry = entries_[i];
        bool keep = false;
        if (markers.HasTarget(entry->target) && entry->target->GetSerial() == entry->serial) {
            if (entry->seen) {
                keep = true;
            } else if (int32_t(now - entry->lastSeen) < entry->target->GetKeepAliveTime()) {
                ++entry->missed;
                float t[3];
                float q[4];
                entry->target->GetTranslation(t);
                entry->target->GetOrientation(q);
                DespPredict(entry->state, entry->missed, t, q);
                entry->target->SetFilteredPose(t, q);
                markers.AddFoundTarget(entry->target);
                keep = true;
            }
        }
        if (keep) {
            entries_[kept++] = entry;
        } else {
            delete entry;
        }
    }
    while (entries_.Count() > kept) {
        entries_.RemoveAt(entries_.Count() - 1);
    }
    return true;
}

}  // namespace ZEDI::Kit
