#pragma once
// Brings an analytics-configuration document, in whichever encoding it
// arrives, step by step to XML text and reads its policies into an
// AnalyticsConfig.

#include "ZEDI/ConfigService/StagedDocumentHandler.h"

namespace ZEDI::Kit {

class AnalyticsConfig;

// The compact-form step with the analytics names.
bool ConvertBinaryAnalyticsConfig(ConfigDocument& document);

// Reads the text's "Analytics" root into config (values read before a
// failure stay). True only for a root with a "version" whose policy
// elements all read.
bool ReadAnalyticsConfigText(KitMemoryStream* text, AnalyticsConfig& config);

// Its result is a new configuration (loaded, policies clamped).
class AnalyticsConfigDocumentHandler : public StagedDocumentHandler {
public:
    explicit AnalyticsConfigDocumentHandler(const ConfigDocument& document);

private:
    bool ReadText(KitMemoryStream* text, std::vector<Object*>& results) override;
};

}  // namespace ZEDI::Kit
