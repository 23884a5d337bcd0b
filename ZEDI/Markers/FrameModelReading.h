#pragma once
// Reading a frame marker whose code cells are thinner than the blur: at 20
// pixels a cell is about half a pixel deep, so no single point lies in it.
// Every pixel near the ring is explained instead as paper darkened by the
// share of the frame, of each code cell and of the interior beside the ring
// that its blurred footprint covers; the darkness found for each cell against
// the frame's decides its bit.

#include "ZEDI/Markers/Camera.h"
#include "ZEDI/Markers/CodeDecoding.h"

class KitImage;

namespace ZEDI::Kit {

class GreyConverter;

// corners in the order of a fiducial (the ring's sampling order follows
// them); they move to where the layout explains the pixels best, by at most
// two pixels, when the code is read. When one paper level (a plane) does not
// read the ring confidently, each pixel is fitted again divided by the paper
// just outside the ring beside it, as under a shadow's edge. False when the
// ring lies too near the image border or the fit finds no frame darker than
// the paper.
bool ReadFrameRingByModel(const KitImage& image, PointF corners[4], GreyConverter& converter, DecodedId& decoded);

// The same, accepting a confidence of minConfidence and at least 17/18 (one
// cell disagreeing with its copies: two, or one bit tied, let a neighbouring
// identifier through), and remembering the rings it could not read: the
// tracker's further searches of a picture outline an unread ring again, a
// pixel or so away, and a fit costs milliseconds.
class SmallRingReader {
public:
    bool Read(const KitImage& image, PointF corners[4], GreyConverter& converter, float minConfidence,
              DecodedId& decoded);

private:
    static constexpr int32_t kRemembered = 8;

    struct Unread {
        uint64_t picture;
        PointF corners[4];
    };

    Unread unread_[kRemembered] = {};
    int32_t unreadCount_ = 0;
    int32_t nextUnread_ = 0;
};

}  // namespace ZEDI::Kit
