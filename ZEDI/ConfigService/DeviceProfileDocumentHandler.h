#pragma once
// Brings a device-profile configuration document, in whichever encoding it
// arrives, step by step to XML text and reads it into a DeviceProfile.

#include "ZEDI/ConfigService/StagedDocumentHandler.h"

namespace ZEDI::Kit {

// The compact-form step with the device-profile names.
bool ConvertBinaryDeviceProfile(ConfigDocument& document);

class DeviceProfileDocumentHandler : public StagedDocumentHandler {
public:
    explicit DeviceProfileDocumentHandler(const ConfigDocument& document);

private:
    bool ReadText(KitMemoryStream* text, std::vector<Object*>& results) override;
};

}  // namespace ZEDI::Kit
