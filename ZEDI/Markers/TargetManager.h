#pragma once
// The pipeline stage that owns every target, indexes the targets' markers by
// kind and identifier for the detectors, and holds the per-frame lists the
// stages fill: markers found in this and in the previous frame, and the
// targets with a pose in this frame. Lists keep their blocks, so a steady
// state allocates nothing per frame.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Markers/Feature.h"

#include <cstdint>

namespace ZEDI {

class Marker;
class Target;
class TargetMultiMarker;

using MarkerList = KitArray<Marker*>;
using TargetList = KitArray<Target*>;

class TargetManager : public Feature {
    KIT_DECLARE_TYPE();

public:
    virtual Target* CreateSingleMarkerTarget(const char* name, Marker* marker) = 0;
    // Takes ownership when it answers true.
    virtual bool AddMultiMarkerTarget(TargetMultiMarker* target) = 0;
    virtual bool DestroySingleMarkerTarget(Target* target) = 0;
    virtual bool DestroyMultiMarkerTarget(Target* target) = 0;
    virtual void DestroyAllTargets() = 0;
    virtual uint32_t GetNumSimpleIdMarkers() const = 0;
    virtual Marker* FindSimpleIdMarker(uint32_t id) const = 0;
    virtual uint32_t GetNumFrameIdMarkers() const = 0;
    virtual Marker* FindFrameIdMarker(uint32_t id) const = 0;
    virtual uint32_t GetNumTemplateMarkers() const = 0;
    // index is below the count.
    virtual Marker* GetTemplateMarker(uint32_t index) const = 0;
    virtual bool AddFoundMarker(Marker* marker) = 0;
    virtual bool AddFoundTarget(Target* target) = 0;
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
    Target* CreateSingleMarkerTarget(const char* name, Marker* marker) override;
    bool AddMultiMarkerTarget(TargetMultiMarker* target) override;
    bool DestroySingleMarkerTarget(Target* target) override;
    bool DestroyMultiMarkerTarget(Target* target) override;
    void DestroyAllTargets() override;
    uint32_t GetNumSimpleIdMarkers() const override { return simpleIdMarkers_.Count(); }
    Marker* FindSimpleIdMarker(uint32_t id) const override;
    uint32_t GetNumFrameIdMarkers() const override { return frameIdMarkers_.Count(); }
    Marker* FindFrameIdMarker(uint32_t id) const override;
    uint32_t GetNumTemplateMarkers() const override { return templateMarkers_.Count(); }
    Marker* GetTemplateMarker(uint32_t index) const override { return templateMarkers_[index]; }
    bool AddFoundMarker(Marker* marker) override;
    bool AddFoundTarget(Target* target) override;
    void BeginFrame() override;
    MarkerList* GetFoundSingleMarkers() override { return &foundSingleMarkers_; }
    MarkerList* GetFoundMultiMarkers() override { return &foundMultiMarkers_; }
    TargetList* GetTargets() override { return &targets_; }
    TargetList* GetFoundTargets() override { return &foundTargets_; }
    MarkerList* GetPreviousSingleMarkers() override { return &previousSingleMarkers_; }
    MarkerList* GetPreviousMultiMarkers() override { return &previousMultiMarkers_; }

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

}  // namespace ZEDI
