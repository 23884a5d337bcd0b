#include "ZEDI/Markers/TargetManager.h"

#include "ZEDI/Markers/Marker.h"
#include "ZEDI/Markers/MarkerHandle.h"
#include "ZEDI/Markers/Target.h"

namespace ZEDI::Kit {

namespace {

// The low byte of a marker's flags is its per-frame state.
constexpr uint32_t kPerFrameFlags = 0xFFu;

// Keys are identifiers compared as unsigned numbers.
uint32_t KeyOf(const Marker* marker)
{
    if (marker->IsKindOf(MarkerFrameSimpleId::GetClassType())) {
        return uint32_t(static_cast<const MarkerFrameSimpleId*>(marker)->id);
    }
    return uint32_t(static_cast<const MarkerSimpleId*>(marker)->id);
}

Target* TargetOf(const Marker* marker)
{
    // Every pose target the tracker makes is one of its targets.
    return static_cast<Target*>(marker->target);
}

}  // namespace

KIT_DEFINE_TYPE(TargetManager, Feature)
KIT_DEFINE_TYPE(TargetManagerDefault, TargetManager)

TargetManagerDefault* TargetManagerDefault::Create()
{
    return new TargetManagerDefault();
}

TargetManagerDefault::~TargetManagerDefault()
{
    DestroyAllTargets();
}

bool TargetManagerDefault::Init()
{
    initialised_ = true;
    return true;
}

Marker* TargetManagerDefault::Find(const KeyedMarkerList& list, uint32_t key)
{
    const uint32_t index = list.LowerBound(key, [](const KeyedMarker& entry) { return entry.key; });
    return index < list.Count() && list[index].key == key ? list[index].marker : nullptr;
}

void TargetManagerDefault::Insert(KeyedMarkerList& list, uint32_t key, Marker* marker)
{
    const uint32_t index = list.LowerBound(key, [](const KeyedMarker& entry) { return entry.key; });
    if (index < list.Count() && list[index].key == key) {
        list[index].marker = marker;
        return;
    }
    list.InsertAt(index, KeyedMarker{key, marker});
}

void TargetManagerDefault::Erase(KeyedMarkerList& list, uint32_t key)
{
    const uint32_t index = list.LowerBound(key, [](const KeyedMarker& entry) { return entry.key; });
    if (index < list.Count() && list[index].key == key) {
        list.RemoveAt(index);
    }
}

Marker* TargetManagerDefault::FindSimpleIdMarker(int32_t id)
{
    return Find(simpleIdMarkers_, uint32_t(id));
}

Marker* TargetManagerDefault::FindFrameIdMarker(int32_t id)
{
    return Find(frameIdMarkers_, uint32_t(id));
}

MarkerTemplate* TargetManagerDefault::GetTemplateMarker(int32_t index)
{
    return static_cast<MarkerTemplate*>(templateMarkers_[uint32_t(index)]);
}

PoseTarget* TargetManagerDefault::GetFoundTarget(uint32_t index)
{
    return foundTargets_[index];
}

bool TargetManagerDefault::HasTarget(const PoseTarget* target)
{
    for (const Target* held : targets_) {
        if (static_cast<const PoseTarget*>(held) == target) {
            return true;
        }
    }
    return false;
}

void TargetManagerDefault::RegisterMarker(Marker* marker)
{
    if (marker == nullptr) {
        return;
    }
    if (marker->IsKindOf(MarkerSimpleId::GetClassType())) {
        Insert(simpleIdMarkers_, KeyOf(marker), marker);
    } else if (marker->IsKindOf(MarkerTemplate::GetClassType())) {
        templateMarkers_.Append(marker);
    }
    if (marker->IsKindOf(MarkerFrameSimpleId::GetClassType())) {
        Insert(frameIdMarkers_, KeyOf(marker), marker);
    }
}

void TargetManagerDefault::UnregisterMarker(Marker* marker)
{
    if (marker == nullptr) {
        return;
    }
    foundSingleMarkers_.Remove(marker);
    previousSingleMarkers_.Remove(marker);
    foundMultiMarkers_.Remove(marker);
    previousMultiMarkers_.Remove(marker);
    if (marker->IsKindOf(MarkerSimpleId::GetClassType())) {
        Erase(simpleIdMarkers_, KeyOf(marker));
    } else if (marker->IsKindOf(MarkerTemplate::GetClassType())) {
        templateMarkers_.Remove(marker);
    }
    if (marker->IsKindOf(MarkerFrameSimpleId::GetClassType())) {
        Erase(frameIdMarkers_, KeyOf(marker));
    }
}

void TargetManagerDefault::CreateSingleMarkerTarget(const char* name, Marker* marker)
{
    if (marker == nullptr) {
        return;
    }
    TargetSingleMarker* target = TargetSingleMarker::Create(name, marker);
    if (!targets_.Append(target)) {
        marker->target = nullptr;
        delete target;
        return;
    }
    RegisterMarker(marker);
}

bool TargetManagerDefault::AddMultiMarkerTarget(TargetMultiMarker* target)
{
    if (target == nullptr || !targets_.Append(target)) {
        return false;
    }
    for (uint32_t i = 0; i < target->GetPartCount(); ++i) {
        RegisterMarker(target->GetPartMarker(i));
    }
    return true;
}

void TargetManagerDefault::FreeTarget(Target* target)
{
    // A handle has no destructor of its own: freeing it is all there is.
    delete target->GetHandle();
    delete target;
}

bool TargetManagerDefault::RemoveTarget(Target* target)
{
    foundTargets_.Remove(target);
    for (uint32_t i = 0; i < targets_.Count(); ++i) {
        if (targets_[i] == target) {
            FreeTarget(target);
            targets_.RemoveAt(i);
            return true;
        }
    }
    return false;
}

bool TargetManagerDefault::DestroySingleMarkerTarget(Target* target)
{
    if (target == nullptr) {
        return false;
    }
    if (target->IsKindOf(TargetSingleMarker::GetClassType())) {
        UnregisterMarker(static_cast<TargetSingleMarker*>(target)->GetMarker());
    }
    return RemoveTarget(target);
}

bool TargetManagerDefault::DestroyMultiMarkerTarget(Target* target)
{
    if (target == nullptr) {
        return false;
    }
    if (target->IsKindOf(TargetMultiMarker::GetClassType())) {
        const auto* multi = static_cast<TargetMultiMarker*>(target);
        for (uint32_t i = 0; i < multi->GetPartCount(); ++i) {
            UnregisterMarker(multi->GetPartMarker(i));
        }
    }
    return RemoveTarget(target);
}

void TargetManagerDefault::DestroyAllTargets()
{
    while (targets_.Count() != 0) {
        FreeTarget(targets_[0]);
        targets_.RemoveAt(0);
    }
    simpleIdMarkers_.Clear();
    templateMarkers_.Clear();
    frameIdMarkers_.Clear();
    foundTargets_.Clear();
    foundSingleMarkers_.Clear();
    previousSingleMarkers_.Clear();
    foundMultiMarkers_.Clear();
    previousMultiMarkers_.Clear();
}

void TargetManagerDefault::AddFoundMarker(Marker* marker)
{
    if (marker == nullptr || marker->target == nullptr) {
        return;
    }
    const Target* target = TargetOf(marker);
    if (target->IsKindOf(TargetSingleMarker::GetClassType())) {
        foundSingleMarkers_.Append(marker);
    } else if (target->IsKindOf(TargetMultiMarker::GetClassType())) {
        foundMultiMarkers_.Append(marker);
    }
}

void TargetManagerDefault::AddFoundTarget(PoseTarget* target)
{
    if (target != nullptr) {
        foundTargets_.Append(static_cast<Target*>(target));
    }
}

void TargetManagerDefault::BeginFrame()
{
    for (Marker* marker : foundSingleMarkers_) {
        marker->flags &= ~kPerFrameFlags;
    }
    foundSingleMarkers_.Swap(previousSingleMarkers_);
    foundMultiMarkers_.Swap(previousMultiMarkers_);
    foundSingleMarkers_.Clear();
    foundMultiMarkers_.Clear();
    foundTargets_.Clear();
}

}  // namespace ZEDI::Kit
