#pragma once
// Finds dark quadrilateral blobs: every fourth row is scanned for a
// white-to-dark step, the blob's outline is walked row by row (its pixels
// marked by adding 1), corners are fitted and size and area checked.

#include "ZEDI/Kernels/PointExtremes.h"
#include "ZEDI/Markers/FiducialDetector.h"

#include <vector>

namespace ZEDI::Kit {

class FiducialDetectorRect : public FiducialDetector {
    KIT_DECLARE_TYPE();

public:
    static constexpr uint32_t kMethodSideSplitting = 1;
    static constexpr uint32_t kMethodAxis = 2;
    static constexpr uint32_t kMethodKeepUnfiltered = 4;

    static FiducialDetectorRect* Create();

    bool Init() override;
    bool Detect(KitImage* thresholded, bool halfSize, void* statistics) override;
    void SetMethods(uint32_t methods) override { methods_ = methods; }
    void SetKeepTraceOrder(bool keep) { keepTraceOrder_ = keep; }
    void SetMinArea(int32_t area) { minArea_ = area; }

private:
    void ScanForFiducials(uint8_t* pixels, int32_t width, int32_t height, uint8_t* contourImage);
    // Records the contour's quadrilateral when its area reaches minArea.
    bool RecordIfLargeEnough(int32_t minArea);
    // A contour that traces a thin line, gives no quadrilateral and rings
    // its box's middle is walked again across the gaps about its box.
    bool RecordThinLine(uint8_t* pixels, int32_t width, int32_t height, int32_t x0, int32_t y0, int32_t minSide,
                        int32_t minArea);
    // A walk stopped on a line a pixel wide, on white paper, is walked again
    // across the gaps within the line's length about it, or within its box
    // when it spans all of a frame but the break.
    bool RecordBrokenLine(uint8_t* pixels, int32_t width, int32_t height, int32_t x0, int32_t y0, int32_t minSide,
                          int32_t minArea);
    // Closes the one-pixel gaps within around, walks the contour again from
    // (x0, y0) and records the outline found with sides of minQuadSide or
    // more; leaves the picture as it was when there is none.
    bool RecordAcrossGaps(uint8_t* pixels, int32_t width, int32_t height, int32_t x0, int32_t y0,
                          const PointBounds& around, int32_t minSide, int32_t minQuadSide, int32_t minArea);
    void RecordFiducial(bool filtered);

    int32_t minArea_ = 100;
    bool halfSize_ = false;
    bool keepTraceOrder_ = true;
    uint32_t methods_ = kMethodSideSplitting;
    Contour contour_;
    Contour first_;
    std::vector<uint8_t*> bridged_;
};

// Walks the outline of the dark blob holding (x0, y0) into contour; false
// when it runs into the image border, meets an earlier outline away from its
// start or stalls.
bool TraceContour(uint8_t* pixels, int32_t width, int32_t height, int32_t x0, int32_t y0, Contour& contour);

}  // namespace ZEDI::Kit
