#pragma once
// The printed squares the tracker recognises: frame markers (an id ring inside
// a black frame), simple-ID markers (a 6 x 6 id grid) and template markers (a
// grey picture), with the per-frame data the stages pass along.

#include "ZEDI/Base/KitTypeRegistry.h"
#include "ZEDI/Markers/PatternImage.h"
#include "ZEDI/Markers/PoseMath.h"

#include <cstdint>
#include <string>

namespace ZEDI::Kit {

class PoseTarget;

struct MarkerData {
    Point2F corners[4];       // undistorted pixels
    int32_t cornersFixed[8];  // the same in 16.16
    Point3F modelCorners[4];
    int32_t modelCornersFixed[12];
    float homography[9];
    int32_t homographyFixed[9];
    Matrix34F pose;
    int32_t poseFixed[12];
};

class Marker : public BaseType {
    KIT_DECLARE_TYPE();

public:
    static constexpr uint32_t kFloatCornersCurrent = 1;
    static constexpr uint32_t kFixedCornersCurrent = 2;
    static constexpr uint32_t kDetected = 4;
    static constexpr uint32_t kPoseValid = 8;
    static constexpr uint32_t kPoseWritten = 16;

    Marker(const Marker&) = delete;
    Marker& operator=(const Marker&) = delete;
    ~Marker() override;

    void SetSize(float width, float height);
    void SetSquareSize(float size) { SetSize(size, size); }

    float width = 0;
    float height = 0;
    float offsetU = 0;
    float offsetV = 0;
    PoseTarget* target = nullptr;
    uint32_t flags = 0;
    int32_t fiducialArea = 0;
    int32_t orientation = 0;
    float confidence = 0;
    bool followed = true;
    MarkerData* data;

protected:
    Marker();
};

class MarkerRectangle : public Marker {
    KIT_DECLARE_TYPE();
};

// Identifiers of the 9-bit code.
constexpr int32_t kMaxMarkerId = 511;

class MarkerFrameSimpleId : public MarkerRectangle {
    KIT_DECLARE_TYPE();

public:
    static MarkerFrameSimpleId* Create(int32_t id, const float size[2]);
    int32_t id = 0;
};

class MarkerSimpleId : public MarkerRectangle {
    KIT_DECLARE_TYPE();

public:
    static MarkerSimpleId* Create(int32_t id, const float size[2]);
    int32_t id = 0;
};

class MarkerTemplate : public MarkerRectangle {
    KIT_DECLARE_TYPE();

public:
    // Null when the file yields no grey picture.
    static MarkerTemplate* CreateFromFile(const char* path, const float size[2]);

    std::string name;
    PatternImage pattern;
};

}  // namespace ZEDI::Kit
