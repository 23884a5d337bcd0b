#pragma once
// The pipeline stage that owns every target, indexes the targets' markers by
// kind and identifier for the detectors, and holds the per-frame lists the
// stages fill: markers found in this and in the previous frame, and the
// targets with a pose in this frame. Lists keep their blocks, so a steady
// state allocates nothing per frame.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Markers/Feature.h"
#include "ZEDI/Markers/MarkerTargets.h"

#include <cstdint>

namespace ZEDI::Kit {

class Marker;
class Target;
class TargetMultiMarker;

using MarkerList = KitArray<Marker*>;
using TargetList = KitArray<Target*>;

class TargetManager : public Feature, public MarkerDirectory {
    KIT_DECLARE_TYPE();

public:
    // MarkerDirectory's CreateSingleMarkerTarget makes the target; the
    // marker's target is then the new target (none when it could not be
    // made).
    // Takes ownership when it answers true.
    virtual bool AddMultiMarkerTarget(TargetMultiMarker* target) = 0;
    virtual bool DestroySingleMarkerTarget(Target* target) = 0;
    virtual bool DestroyMultiMarkerTarget(Target* target) = 0;
    virtual void DestroyAllTargets() = 0;
    virtual uint32_t GetNumFrameIdMarkers() const = 0;
    // The found markers become the previous ones; the found lists empty.
    virtual void BeginFrame() = 0;
    // The lists themselves: their blocks change hands at BeginFrame.
    virtual MarkerList* GetFoundSingleMarkers() = 0;
    virtual MarkerList* GetFoundMultiMarkers() = 0;
    virtual TargetList* GetTargets() = 0;
    virtual TargetList* GetFoundTargets() = 0;
    virtual MarkerList* GetPreviousSingleMarkers() = 0;
    virtual MarkerList* GetPreviousMultiMarkers() = 0;
};

class TargetManagerDefault : public TargetManager {
    KIT_DECLARE_TYPE();

public:
    static TargetManagerDefault* Create();
    // Destroys the targets still held: nothing else would.
    ~TargetManagerDefault() override;

    bool Init() override;
    bool AddMultiMarkerTarget(TargetMultiMarker* target) override;
    bool DestroySingleMarkerTarget(Target* target) override;
    bool DestroyMultiMarkerTarget(Target* target) override;
    void DestroyAllTargets() override;
    uint32_t GetNumSimpleIdMarkers() const override { return simpleIdMarkers_.Count(); }
    uint32_t GetNumFrameIdMarkers() const override { return frameIdMarkers_.Count(); }
    void BeginFrame() override;
    MarkerList* GetFoundSingleMarkers() override { return &foundSingleMarkers_; }
    MarkerList* GetFoundMultiMarkers() override { return &foundMultiMarkers_; }
    TargetList* GetTargets() override { return &targets_; }
    TargetList* GetFoundTargets() override { return &foundTargets_; }
    MarkerList* GetPreviousSingleMarkers() override { return &previousSingleMarkers_; }
    MarkerList* GetPreviousMultiMarkers() override { return &previousMultiMarkers_; }

    // MarkerDirectory
    Marker* FindFrameIdMarker(int32_t id) override;
    Marker* FindSimpleIdMarker(int32_t id) override;
    int32_t GetNumTemplateMarkers() override { return int32_t(templateMarkers_.Count()); }
    // index is below the count.
    MarkerTemplate* GetTemplateMarker(int32_t index) override;
    // Targets need not have unique names.
    void CreateSingleMarkerTarget(const char* name, Marker* marker) override;
    // Into the found list of the marker's target kind; a marker without a
    // target, or whose target is of neither kind, is not taken.
    void AddFoundMarker(Marker* marker) override;
    uint32_t GetPreviousSingleMarkerCount() override { return previousSingleMarkers_.Count(); }
    Marker* GetPreviousSingleMarker(uint32_t index) override { return previousSingleMarkers_[index]; }
    uint32_t GetFoundSingleMarkerCount() override { return foundSingleMarkers_.Count(); }
    Marker* GetFoundSingleMarker(uint32_t index) override { return foundSingleMarkers_[index]; }
    // No duplicate check.
    void AddFoundTarget(PoseTarget* target) override;
    uint32_t GetFoundTargetCount() override { return foundTargets_.Count(); }
    PoseTarget* GetFoundTarget(uint32_t index) override;
    bool HasTarget(const PoseTarget* target) override;

private:
    struct KeyedMarker {
        uint32_t key;
        Marker* marker;
    };
    using KeyedMarkerList = KitArray<KeyedMarker>;

    TargetManagerDefault() = default;

    void RegisterMarker(Marker* marker);
    void UnregisterMarker(Marker* marker);
    // Removal after the markers left: frees the handle and the target.
    bool RemoveTarget(Target* target);
    static void FreeTarget(Target* target);
    static void Insert(KeyedMarkerList& list, uint32_t key, Marker* marker);
    static void Erase(KeyedMarkerList& list, uint32_t key);
    static Marker* Find(const KeyedMarkerList& list, uint32_t key);

    TargetList targets_;
    KeyedMarkerList simpleIdMarkers_;
    MarkerList templateMarkers_;
    KeyedMarkerList frameIdMarkers_;
    MarkerList foundSingleMarkers_;
    MarkerList foundMultiMarkers_;
    TargetList foundTargets_;
    MarkerList previousSingleMarkers_;
    MarkerList previousMultiMarkers_;
};

}  // namespace ZEDI::Kit
