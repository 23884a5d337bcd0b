#pragma once
// Reading a small frame marker's ring from how much ink lies across it. At
// 12 to 20 pixels a code cell is half a pixel to a pixel deep and the blur is
// wider than it, so no point of the picture shows the cell alone. But blur
// keeps the ink: the darkness summed along a line across the ring, from the
// paper outside to the interior, is that of the frame alone (3 units of 46)
// beside a bright cell and that of frame and cell (5 units) beside a dark
// one, wherever the blurred edges lie. The 36 sums are then matched against
// the ring of every identifier in every orientation.

#include "ZEDI/Markers/Camera.h"
#include "ZEDI/Markers/CodeDecoding.h"

#include <bitset>

class KitImage;

namespace ZEDI::Kit {

class GreyConverter;

// The identifiers a reading may name, one bit each.
using FrameIds = std::bitset<512>;

struct RingDarknessReading {
    int32_t id = 0;
    int32_t orientation = 0;
    // Dark cells' mean darkness against the bright cells', over the noise
    // left after the best identifier's pattern is taken out.
    float significance = 0;
    // How much better the best pattern explains the sums than that of any
    // other identifier or orientation, in squared noise units.
    float margin = 0;
    // The bright cells' mean darkness over the dark cells': 3/5 for a sharp
    // frame marker.
    float brightShare = 0;
    // Mean darkness of the middle bright and dark cells, in units of ink.
    float bright = 0;
    float dark = 0;
    // The cells read against the fitted middle, as the plain decoder scores them.
    float confidence = 0;
    // Read from the ink with the paper's level stepped where a line crossed
    // a shadow's edge.
    bool stepped = false;
};

// The grey the ink of a ring with this shorter side is measured above: the
// picture's black (GreyConverter::PictureBlack) from 14 pixels on. Below,
// the tiny readings' limits are set on ink as a share of the paper's whole
// grey.
float InkBlack(const GreyConverter& converter, float side);

// The darkness across each of the 36 cells in ring order (corners in the
// order of a fiducial); false when the lines across the ring leave the
// image or the frame is not darker than the paper beside it.
bool MeasureRingDarkness(const KitImage& image, const PointF corners[4], GreyConverter& converter,
                         float darkness[36]);
// Whether the paper just beyond the frame within corners lies at levels as
// far apart around the ring as the two sides of a shadow's edge.
bool PaperAroundTheRingSteps(const KitImage& image, const PointF corners[4], GreyConverter& converter);
// The identifier and orientation whose ring best explains the sums, among
// the given identifiers (all when null); the margin is taken against the
// best of the others among them too.
RingDarknessReading MatchRingDarkness(const float darkness[36], const FrameIds* ids = nullptr);
// The bright cells (bit 35 - cell set) of the identifier's ring as the plain
// decoder reads it in orientation 3 - turn.
uint64_t FrameRingBrightCells(int32_t id, int32_t turn);
// Both, among ids (all when null), accepting only a reading that stands far
// above the noise and far above every other of those identifiers, with the
// frame's share of the ink in the range a frame marker gives. inked, when
// given, is set when each cell and the ring hold as much ink as a frame
// marker's would, whether or not an identifier is read; nearest, when given,
// receives the most significant reading of such a ring, taken or not.
bool ReadRingByDarkness(const KitImage& image, const PointF corners[4], GreyConverter& converter,
                        const FrameIds* ids, DecodedId& decoded, bool* inked = nullptr,
                        RingDarknessReading* nearest = nullptr);

// A look of a dozen pairs of samples at an outline before its ring is read.
// Just inside a frame marker's outline lies its black frame, and just inside
// its code cells paper: wherever the ring is seen the paper stands brighter
// than the frame beside it, but where a shadow's edge runs between the two.
// Most outlines of clutter are of solid blobs, as dark inside as at their
// edge, and their reading (corner refinement, the plain, neighbour-level,
// ink and fitted readings) costs most of a frame without a marker. False
// when the two differ at fewer than two of twelve places along the ring: no
// reading takes such a ring. True as well when the outline gives no mapping
// or a sample leaves the image, which is left to the readings to judge.
bool MayHoldFrameRing(const KitImage& image, const PointF corners[4], GreyConverter& converter);
// The same look, true only where the paper stands brighter than the frame
// beside it at a place of every side: a frame marker's ring closes around
// its interior, while a blob of clutter that passes the look above seldom
// shows paper inside all four of its sides. False as well where the outline
// gives no mapping or a sample leaves the image.
bool PaperSeenInsideEverySide(const KitImage& image, const PointF corners[4], GreyConverter& converter);

}  // namespace ZEDI::Kit
