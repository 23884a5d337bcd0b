#pragma once
// A frame marker's corners at the crossings of lines fitted to its outer
// edge along each whole side. Every profile across a side gives the point
// its rise from the frame's ink to the paper is centred on, weighted by that
// rise; blur and the frame's inner edge move that centre off the edge, by as
// much as they move it in the profile of a blurred frame and ring of cells
// fitted to the side's mean profile, for cells as dark as the profile's own.

#include "ZEDI/Markers/Camera.h"

class KitImage;

namespace ZEDI::Kit {

class GreyConverter;

// Fits the corners of a frame marker whose outline lies within a pixel or so
// of its outer edge. False, leaving corners as they were, when a side shows
// no edge to fit.
bool FitCornersToEdges(PointF corners[4], const KitImage& image, GreyConverter& converter);

}  // namespace ZEDI::Kit
