#include "ZEDI/ConfigService/DeviceProfileDocumentHandler.h"

#include "ZEDI/ConfigService/BinaryDocumentReader.h"
#include "ZEDI/ConfigService/ConfigDocument.h"
#include "ZEDI/Profiles/DeviceProfile.h"
#include "ZEDI/Profiles/DeviceProfileReader.h"

namespace ZEDI::Kit {

bool ConvertBinaryDeviceProfile(ConfigDocument& document)
{
    return ConvertBinaryDocumentToText(document, DeviceProfileTokens());
}

DeviceProfileDocumentHandler::DeviceProfileDocumentHandler(const ConfigDocument& document)
    : StagedDocumentHandler(document, kConfigTypeDeviceProfile, DeviceProfileTokens())
{
}

bool DeviceProfileDocumentHandler::ReadText(KitMemoryStream* text, std::vector<Object*>& results)
{
    DeviceProfileReader reader(text);
    DeviceProfile* profile = nullptr;
    if (!reader.Read(&profile)) {
        return false;
    }
    results.push_back(profile);
    return true;
}

}  // namespace ZEDI::Kit
