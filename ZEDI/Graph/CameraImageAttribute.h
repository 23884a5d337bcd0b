#pragma once
// Publishes a picture of a frame source as a "camera-image" attribute, the
// name under which trackers and the pyramid find camera pictures.

#include "ZEDI/Base/KitString.h"

class KitImage;

namespace ZEDI::Kit {

class AttributeImage;
class BaseAttribute;
class GraphCore;

// Takes over the caller's reference on image in every case, so a pooled
// image goes back to its pool when no attribute can be had. Answers the
// published attribute with a reference for the caller, or null.
AttributeImage* PublishCameraImage(GraphCore* graph, KitImage* image, const KitString& source, double dataTime,
                                   double creationTime, BaseAttribute* parent);

}  // namespace ZEDI::Kit
