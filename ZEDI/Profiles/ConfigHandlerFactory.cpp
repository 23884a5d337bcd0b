#include "ZEDI/Profiles/ConfigResultReader.h"

#include "ZEDI/Profiles/AnalyticsConfigDocumentHandler.h"
#include "ZEDI/Profiles/CombinedDocumentHandler.h"
#include "ZEDI/Profiles/ConfigDocument.h"
#include "ZEDI/Profiles/DeviceProfileDocumentHandler.h"

namespace ZEDI::Kit {

ConfigDocumentHandler* ConfigHandlerFactory::CreateHandler(const ConfigDocument* document)
{
    if (document == nullptr) {
        return nullptr;
    }
    const bool known = document->encoding >= kConfigEncodingText && document->encoding <= kConfigEncodingSealed;
    switch (document->type) {
    case kConfigTypeDeviceProfile:
        return known ? new DeviceProfileDocumentHandler(*document) : nullptr;
    case kConfigTypeAnalytics:
        return known ? new AnalyticsConfigDocumentHandler(*document) : nullptr;
    case kConfigTypeCombined:
        return known && document->encoding != kConfigEncodingText ? new CombinedDocumentHandler(*document, this)
                                                                   : nullptr;
    default:
        return nullptr;
    }
}

}  // namespace ZEDI::Kit
