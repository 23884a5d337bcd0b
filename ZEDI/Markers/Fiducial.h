#pragma once
// A dark quadrilateral outline found in the thresholded image: the candidate
// for one marker. Corners are indices into the outline points.

#include "ZEDI/Markers/LineRasterization.h"

#include <cstdint>

namespace ZEDI::Kit {

struct Fiducial {
    Fiducial() = default;
    Fiducial(const Fiducial&) = delete;
    Fiducial& operator=(const Fiducial&) = delete;
    ~Fiducial() { delete[] points; }

    const KitPointInt& Corner(int32_t k) const { return points[corners[k & 3]]; }
    // Corners k, k + 1, k + 2, k + 3 (modulo 4).
    void CornerPoints(KitPointInt out[4], int32_t first = 0) const
    {
        for (int32_t k = 0; k < 4; ++k) {
            out[k] = Corner(first + k);
        }
    }
    // Area of the quadrilateral of corners 0 to 3 (positive for clockwise on screen).
    int32_t ComputeArea() const;

    int32_t area = 0;
    int32_t centreX = 0;  // 16.16
    int32_t centreY = 0;  // 16.16
    int32_t pointCount = 0;
    KitPointInt* points = nullptr;
    // The points' array holds this many, so that a detector reusing the
    // fiducial next frame keeps it when it is large enough (0: not known).
    int32_t pointCapacity = 0;
    int32_t corners[4] = {0, 0, 0, 0};
    int32_t lastIndex = 0;
};

// The outline being examined, reused for every blob of a frame.
struct Contour {
    static constexpr uint32_t kCapacity = 2048;
    // A walk that reaches this many points is taken as closed.
    static constexpr uint32_t kMaxTraced = 2038;

    KitPointInt points[kCapacity];
    uint32_t count = 0;
    int32_t corners[4] = {0, 0, 0, 0};
    int32_t area = 0;
};

// Twice the signed area of the polygon of the four points (x right, y down:
// positive for clockwise on screen), halved toward zero.
int32_t QuadAreaOf(const KitPointInt& p0, const KitPointInt& p1, const KitPointInt& p2, const KitPointInt& p3);

}  // namespace ZEDI::Kit
