#include "ZEDI/ConfigService/ConfigResultReader.h"

#include "ZEDI/ConfigService/AnalyticsConfigDocumentHandler.h"
#include "ZEDI/ConfigService/CombinedDocumentHandler.h"
#include "ZEDI/ConfigService/ConfigDocument.h"
#include "ZEDI/ConfigService/DeviceProfileDocumentHandler.h"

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
