#include "ZEDI/Graph/CameraImageAttribute.h"

#include "ZEDI/Base/KitImage.h"
#include "ZEDI/Graph/AttributeImage.h"
#include "ZEDI/Graph/AttributePool.h"
#include "ZEDI/Graph/AttributeStore.h"
#include "ZEDI/Graph/GraphCore.h"

namespace ZEDI::Kit {

AttributeImage* PublishCameraImage(GraphCore* graph, KitImage* image, const KitString& source, double dataTime,
                                   double creationTime, BaseAttribute* parent)
{
    auto* attribute = graph->GetAttributePool()->Acquire<AttributeImage>();
    if (attribute != nullptr) {
        attribute->AddRef();
        attribute->SetSource(source.CStr());
        attribute->SetName("camera-image");
        attribute->SetDataTime(dataTime);
        attribute->SetCreationTime(creationTime);
        attribute->SetImage(image);
        attribute->SetParent(parent);
        graph->GetAttributeStore()->Push(attribute);
    }
    KitReleaseObject(image);
    return attribute;
}

}  // namespace ZEDI::Kit
