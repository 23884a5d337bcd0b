#pragma once
// Marker detectors: turn the frame's fiducials into recognised markers by
// refining their corners, sampling and decoding their interiors, and filling
// the markers' corners and homographies for pose estimation.

#include "ZEDI/Markers/Camera.h"
#include "ZEDI/Markers/FiducialDetector.h"
#include "ZEDI/Markers/PatternImage.h"

#include <vector>

class KitImage;

namespace ZEDI::Kit {

class Marker;
class MarkerDirectory;

// The outlines a frame's passes over one image read without a result, by
// their corners as found and what else the reading depended on: the passes
// find many outlines again, and each reads as before. Kept only between
// Begin and End, so a detector used without them reads every outline.
class UnreadOutlines {
public:
    void Begin();
    void End();
    bool Contains(const KitPointInt corners[4], int32_t threshold, bool configuredOnly) const;
    // Nothing outside Begin and End.
    void Add(const KitPointInt corners[4], int32_t threshold, bool configuredOnly);

private:
    struct Entry {
        KitPointInt corners[4];
        int32_t threshold;
        bool configuredOnly;
    };
    // Cleared, not freed, between frames.
    std::vector<Entry> entries_;
    bool active_ = false;
};

class MarkerDetector : public Feature {
    KIT_DECLARE_TYPE();

public:
    bool Init() override;
    virtual void SetThresholdValue(int32_t value) { threshold_ = value; }
    virtual void SetBorderRatio(float ratio) { borderRatio_ = ratio; }
    virtual bool Detect(FiducialList& fiducials, const KitImage& image, Camera& camera, MarkerDirectory& markers) = 0;

    // Around all of one frame's Detect calls over the same image; a
    // detector may hold back readings until the end of the frame, when it
    // hands them to markers.
    virtual void BeginFrame() { unread_.Begin(); }
    virtual void EndFrame(MarkerDirectory& markers);

    int32_t GetThresholdValue() const { return threshold_; }
    float GetBorderRatio() const { return borderRatio_; }
    float GetMinConfidence() const { return minConfidence_; }

protected:
    MarkerDetector(float borderRatio, float minConfidence) : borderRatio_(borderRatio), minConfidence_(minConfidence) {}

    // The owner's converter, null without an owner.
    GreyConverter* Converter() const;
    // The camera as a CameraX, or null after logging message.
    CameraX* RequireCameraX(Camera& camera, const char* message) const;

    float borderRatio_;
    int32_t threshold_ = 100;
    float minConfidence_;
    UnreadOutlines unread_;
};

// What the two id-code detectors share: they may learn markers of unknown ids
// and report each decoded marker to the pipeline.
class IdMarkerDetector : public MarkerDetector {
public:
    virtual void SetAutoLearn(bool enabled, float size);

protected:
    using MarkerDetector::MarkerDetector;
    // The log line of a marker found, then its position handed over.
    void ReportDecoded(const char* kind, int32_t id, int32_t index, const PatternImage& pattern,
                       const Fiducial& fiducial);
    void LogFound(const char* kind, int32_t id, int32_t index) const;
    void ReportPosition(const PatternImage& pattern, const Fiducial& fiducial);

    bool autoLearn_ = false;
    float learnSize_ = 80.0f;
};

// Every turn of the refined corners is clockwise on screen.
bool IsStrictlyConvex(const PointF corners[4]);
bool IsStrictlyConvexFixed(const PointQ16 corners[4]);

// The common end of a detection, once the kind's corners and homography are
// stored: area and decoding results into the marker, the detected bit set,
// the marker recorded as found.
void FinishMarkerUpdate(Marker& marker, const Fiducial& fiducial, int32_t orientation, float confidence,
                        MarkerDirectory& markers);
void FinishMarkerUpdate(Marker& marker, int32_t fiducialArea, int32_t orientation, float confidence,
                        MarkerDirectory& markers);

}  // namespace ZEDI::Kit
