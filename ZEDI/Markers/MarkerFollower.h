#pragma once
// Marker following: carries the markers found in the previous frame into this
// one, either by adopting a fiducial whose corners lie close to a marker's
// last corners, or by searching the marker's edges along its last outline in
// the thresholded image and intersecting the fitted lines.

#include "ZEDI/Markers/Camera.h"
#include "ZEDI/Markers/Feature.h"

#include <random>

class KitImage;

namespace ZEDI::Kit {

struct Fiducial;
class FiducialDetector;
class Marker;
class MarkerDirectory;

class MarkerFollower : public Feature {
    KIT_DECLARE_TYPE();

public:
    virtual void SetBorderRatio(float ratio) { borderRatio_ = ratio; }
    virtual int32_t GetMode() const { return mode_; }
    virtual void SetThresholdValue(int32_t value) { thresholdValue_ = value; }
    virtual void SetMaxCornerDistance(int32_t distance) { maxCornerDistance_ = distance; }
    // Adopts fiducials close to the previous frame's markers; always true.
    virtual bool Follow(FiducialDetector& fiducials, const KitImage& image, Camera& camera,
                        MarkerDirectory& markers) = 0;
    // Follows the markers no fiducial matched along their edges; always true.
    virtual bool Update(FiducialDetector& fiducials, const KitImage& image, Camera& camera, MarkerDirectory& markers,
                        const KitImage& thresholded) = 0;

protected:
    int32_t maxCornerDistance_ = 10;
    int32_t thresholdValue_ = 100;
    float borderRatio_ = 3.0f / 46.0f;
    int32_t mode_ = 2;
};

class MarkerFollowerRect : public MarkerFollower {
    KIT_DECLARE_TYPE();

public:
    static MarkerFollowerRect* Create();

    bool Init() override;
    bool Follow(FiducialDetector& fiducials, const KitImage& image, Camera& camera, MarkerDirectory& markers) override;
    bool Update(FiducialDetector& fiducials, const KitImage& image, Camera& camera, MarkerDirectory& markers,
                const KitImage& thresholded) override;

    // The fiducial's corner nearest the marker's first corner gives the
    // rotation; all four must lie within the corner distance.
    bool MatchFiducialToMarker(const Fiducial& fiducial, const Marker& marker, int32_t& rotation) const;
    bool AdoptFiducialCorners(const Fiducial& fiducial, Marker& marker, int32_t rotation, const KitImage& image,
                              Camera& camera);
    bool SetMarkerCorners(const PointF corners[4], Marker& marker, Camera& camera);
    // Seeds the line-consensus draws.
    void SetSeed(uint32_t seed) { random_.seed(seed); }

private:
    bool FollowAlongEdges(Marker& marker, int32_t imageWidth, int32_t imageHeight, const KitImage& thresholded,
                          PointF corners[4]);
    // Removes every fiducial that matches the marker's current corners.
    void RemoveMatchingFiducials(FiducialDetector& fiducials, const Marker& marker);

    std::minstd_rand random_;
};

}  // namespace ZEDI::Kit
