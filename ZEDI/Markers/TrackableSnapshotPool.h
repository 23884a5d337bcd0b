#pragma once
// Recycles the per-frame snapshots the public state hands the application:
// one free list and one lock per snapshot class, so that a steady number of
// tracked targets allocates and frees no snapshot per frame. One pool per
// process, made on first use and destroyed by the library's shut-down.
//
// The snapshot classes belong to the public layer; what the pool needs of
// them: a constructor from a source trackable, Refresh(source) and Reset(),
// and, for the trackable snapshots, a common base Trackable with
// isOfType(code) and getType().

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Platform/KitPlatform.h"
#include "ZEDI/Platform/KitScopedMutex.h"

#include <cstdint>
#include <mutex>

namespace ZEDI::Kit {

// The kind code every trackable snapshot answers, and the type codes that
// say which free list it returns to.
constexpr int32_t kTrackableSnapshotKind = 0x401;
constexpr int32_t kImageTargetSnapshotCode = 1;
constexpr int32_t kMultiTargetSnapshotCode = 2;
constexpr int32_t kMarkerSnapshotCode = 3;

template <typename Snapshot>
class SnapshotFreeList {
public:
    SnapshotFreeList() : mutex_(KitMutexCreate()) {}
    ~SnapshotFreeList()
    {
        Clear();
        KitMutexDestroy(mutex_);
    }
    SnapshotFreeList(const SnapshotFreeList&) = delete;
    SnapshotFreeList& operator=(const SnapshotFreeList&) = delete;

    // The last snapshot given back, refreshed from source, or a new one.
    template <typename Source>
    Snapshot* Acquire(const Source& source)
    {
        {
            KitScopedMutex lock(mutex_);
            if (free_.Count() != 0) {
                Snapshot* snapshot = free_[free_.Count() - 1];
                free_.RemoveAt(free_.Count() - 1);
                snapshot->Refresh(source);
                return snapshot;
            }
        }
        return new Snapshot(source);
    }

    // Null is ignored. A snapshot the list cannot keep is destroyed.
    void Release(Snapshot* snapshot)
    {
        if (snapshot == nullptr) {
            return;
        }
        snapshot->Reset();
        KitScopedMutex lock(mutex_);
        if (!free_.Append(snapshot)) {
            delete snapshot;
        }
    }

    void Clear()
    {
        KitScopedMutex lock(mutex_);
        for (Snapshot* snapshot : free_) {
            delete snapshot;
        }
        free_.FreeStorage();
    }

    uint32_t FreeCount() const
    {
        KitScopedMutex lock(mutex_);
        return free_.Count();
    }

private:
    KitMutexHandle* mutex_;
    KitArray<Snapshot*> free_;
};

template <typename Trackable, typename ImageTargetSnapshot, typename MultiTargetSnapshot, typename MarkerSnapshot,
          typename VirtualButtonSnapshot>
class TrackableSnapshotPool {
public:
    static TrackableSnapshotPool* GetInstance()
    {
        std::lock_guard<std::mutex> lock(InstanceMutex());
        if (Instance() == nullptr) {
            Instance() = new TrackableSnapshotPool();
        }
        return Instance();
    }

    // Frees every pooled snapshot; the next GetInstance makes a fresh pool.
    static void DestroyInstance()
    {
        std::lock_guard<std::mutex> lock(InstanceMutex());
        delete Instance();
        Instance() = nullptr;
    }

    template <typename Source>
    ImageTargetSnapshot* AcquireImageTarget(const Source& source)
    {
        return imageTargets_.Acquire(source);
    }
    template <typename Source>
    MultiTargetSnapshot* AcquireMultiTarget(const Source& source)
    {
        return multiTargets_.Acquire(source);
    }
    template <typename Source>
    MarkerSnapshot* AcquireMarker(const Source& source)
    {
        return markers_.Acquire(source);
    }
    template <typename Source>
    VirtualButtonSnapshot* AcquireVirtualButton(const Source& source)
    {
        return virtualButtons_.Acquire(source);
    }

    void ReleaseImageTarget(ImageTargetSnapshot* snapshot) { imageTargets_.Release(snapshot); }
    void ReleaseMultiTarget(MultiTargetSnapshot* snapshot) { multiTargets_.Release(snapshot); }
    void ReleaseMarker(MarkerSnapshot* snapshot) { markers_.Release(snapshot); }
    void ReleaseVirtualButton(VirtualButtonSnapshot* snapshot) { virtualButtons_.Release(snapshot); }

    // Back to the list its type code names; a snapshot of no known code
    // stays the caller's. Returns whether the pool took it.
    bool ReleaseTrackable(Trackable* snapshot)
    {
        if (snapshot == nullptr || !snapshot->isOfType(kTrackableSnapshotKind)) {
            return false;
        }
        switch (snapshot->getType()) {
        case kImageTargetSnapshotCode:
            ReleaseImageTarget(static_cast<ImageTargetSnapshot*>(snapshot));
            return true;
        case kMultiTargetSnapshotCode:
            ReleaseMultiTarget(static_cast<MultiTargetSnapshot*>(snapshot));
            return true;
        case kMarkerSnapshotCode:
            ReleaseMarker(static_cast<MarkerSnapshot*>(snapshot));
            return true;
        default:
            return false;
        }
    }

    uint32_t FreeImageTargets() const { return imageTargets_.FreeCount(); }
    uint32_t FreeMultiTargets() const { return multiTargets_.FreeCount(); }
    uint32_t FreeMarkers() const { return markers_.FreeCount(); }
    uint32_t FreeVirtualButtons() const { return virtualButtons_.FreeCount(); }

private:
    TrackableSnapshotPool() = default;

    static TrackableSnapshotPool*& Instance()
    {
        static TrackableSnapshotPool* instance = nullptr;
        return instance;
    }
    static std::mutex& InstanceMutex()
    {
        static std::mutex mutex;
        return mutex;
    }

    SnapshotFreeList<ImageTargetSnapshot> imageTargets_;
    SnapshotFreeList<MultiTargetSnapshot> multiTargets_;
    SnapshotFreeList<MarkerSnapshot> markers_;
    SnapshotFreeList<VirtualButtonSnapshot> virtualButtons_;
};

}  // namespace ZEDI::Kit
