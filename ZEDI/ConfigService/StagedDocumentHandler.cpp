#include "ZEDI/ConfigService/StagedDocumentHandler.h"

#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/ConfigService/BinaryDocumentReader.h"
#include "ZEDI/ConfigService/ConfigDocument.h"
#include "ZEDI/ConfigService/SealedDocument.h"

namespace ZEDI::Kit {

bool ConvertBinaryDocumentToText(ConfigDocument& document, const BinaryDocumentTokens& tokens)
{
    if (document.data == nullptr) {
        return false;
    }
    KitMemoryStream* text = ConvertBinaryDocument(tokens, document.data->Data(), document.data->Length());
    if (text == nullptr) {
        return false;
    }
    text->AddRef();
    document.ReplaceData(text, kConfigEncodingText);
    KitReleaseSlot(text);
    return true;
}

StagedDocumentHandler::StagedDocumentHandler(const ConfigDocument& document, int32_t type,
                                             const BinaryDocumentTokens& tokens)
    : document_(document.Copy()), type_(type), tokens_(tokens)
{
}

StagedDocumentHandler::~StagedDocumentHandler()
{
    delete document_;
}

bool StagedDocumentHandler::Process(std::vector<Object*>& results)
{
    if (document_ == nullptr || document_->type != type_) {
        return false;
    }
    switch (document_->encoding) {
    case kConfigEncodingText:
        return ReadText(document_->data, results);
    case kConfigEncodingBinary:
        return ConvertBinaryDocumentToText(*document_, tokens_) && Process(results);
    case kConfigEncodingSealed:
        return UnsealDocument(*document_) && Process(results);
    default:
        return false;
    }
}

}  // namespace ZEDI::Kit
