#include "ZEDI/Profiles/DeviceProfileDocumentHandler.h"

#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Profiles/BinaryDocumentReader.h"
#include "ZEDI/Profiles/ConfigDocument.h"
#include "ZEDI/Profiles/DeviceProfile.h"
#include "ZEDI/Profiles/DeviceProfileReader.h"
#include "ZEDI/Profiles/SealedDocument.h"

namespace ZEDI {

bool ConvertBinaryDeviceProfile(ConfigDocument& document)
{
    if (document.data == nullptr) {
        return false;
    }
    KitMemoryStream* text =
        ConvertBinaryDocument(DeviceProfileTokens(), document.data->Data(), document.data->Length());
    if (text == nullptr) {
        return false;
    }
    text->AddRef();
    document.ReplaceData(text, kConfigEncodingText);
    KitReleaseSlot(text);
    return true;
}

DeviceProfileDocumentHandler::DeviceProfileDocumentHandler(const ConfigDocument& document)
    : document_(document.Copy())
{
}

DeviceProfileDocumentHandler::~DeviceProfileDocumentHandler()
{
    delete document_;
}

bool DeviceProfileDocumentHandler::Process(std::vector<Object*>& results)
{
    if (document_ == nullptr || document_->type != kConfigTypeDeviceProfile) {
        return false;
    }
    switch (document_->encoding) {
    case kConfigEncodingText: {
        DeviceProfileReader reader(document_->data);
        DeviceProfile* profile = nullptr;
        if (!reader.Read(&profile)) {
            return false;
        }
        results.push_back(profile);
        return true;
    }
    case kConfigEncodingBinary:
        return ConvertBinaryDeviceProfile(*document_) && Process(results);
    case kConfigEncodingSealed:
        return DecodeSealedText(*document_) && DecryptSealedDocument(*document_) &&
               VerifySealedDocument(*document_) && Process(results);
    default:
        return false;
    }
}

}  // namespace ZEDI
