#pragma once
// What one processed camera frame produced: the capture layer's frame record,
// its camera images and every bound tracker's results. States are pooled by
// their camera context and go back to the pool on their last release.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Base/KitRefCounted.h"

#include <cstdint>

struct KitCameraFrame;
class KitImage;

namespace ZEDI::Kit {

class BaseAttribute;
class CameraContext;
class Result;
class TrackerImpl;

class TrackingFrame {
public:
    TrackingFrame() = default;
    TrackingFrame(const TrackingFrame&) = delete;
    TrackingFrame& operator=(const TrackingFrame&) = delete;
    virtual ~TrackingFrame();

    virtual double getTimeStamp() const;
    virtual int32_t getIndex() const;
    virtual uint32_t getNumImages() const { return images_.Count(); }
    // None outside 0 to count - 1.
    virtual KitImage* getImage(int32_t index) const;

    KitCameraFrame* getFrameRecord() const { return frameRecord_; }

private:
    friend class TrackingState;

    void reset();

    KitCameraFrame* frameRecord_ = nullptr;
    KitArray<KitImage*> images_;
    KitArray<BaseAttribute*> attributeItems_;
};

struct TrackingResultPair {
    Result* result;
    TrackerImpl* implementation;
};

class TrackingState : public KitRefCounted {
public:
    explicit TrackingState(CameraContext* owner);
    ~TrackingState() override;

    // Back to the owner's pool when there is one; destroyed otherwise.
    int OnLastRelease() override;

    virtual const TrackingFrame* getFrame() const { return &frame_; }
    virtual uint32_t getNumResults() const { return results_.Count(); }
    // None outside 0 to count - 1.
    virtual Result* getResult(int32_t index) const;

    // Takes the frame record from a "camera-image" data block (counted).
    void setFrameBlock(BaseAttribute* block, KitCameraFrame* record);
    // Adds an image attribute's picture to the frame (both counted).
    void addImage(BaseAttribute* item, KitImage* image);
    void appendResults(const KitArray<Result*>& results, TrackerImpl* implementation);
    void forgetResultsOf(const TrackerImpl* implementation);
    void detachState() { owner_ = nullptr; }
    // Hands each result back to its implementation or destroys it, and lets
    // the frame's images and attributes go.
    void resetState();

private:
    TrackingFrame frame_;
    KitArray<TrackingResultPair> results_;
    CameraContext* owner_;
};

}  // namespace ZEDI::Kit
