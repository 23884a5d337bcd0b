#include "ZEDI/ConfigService/CombinedDocumentHandler.h"

#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/ConfigService/ConfigDocument.h"
#include "ZEDI/ConfigService/SealedDocument.h"

#include <algorithm>

namespace ZEDI::Kit {

namespace {

KitMemoryStream* Piece(const uint8_t* bytes, uint32_t length)
{
    KitMemoryStream* stream = KitMemoryStream::Create(length, 1);
    if (stream != nullptr && length != 0) {
        std::copy(bytes, bytes + length, stream->Data());
    }
    return stream;
}

}  // namespace

bool SplitCombinedDocument(const ConfigDocument& document, std::vector<std::unique_ptr<ConfigDocument>>& parts)
{
    if (document.encoding != kConfigEncodingBinary || document.type != kConfigTypeCombined ||
        document.data == nullptr || document.data->Length() < kCombinedHeaderLength) {
        return false;
    }
    const uint8_t* bytes = document.data->Data();
    const uint32_t rest = document.data->Length() - kCombinedHeaderLength;
    const uint32_t firstLength = uint32_t(bytes[2]) << 8 | bytes[3];
    const bool profileFirst = bytes[0] == 'D' && bytes[1] == 'P';
    if ((!profileFirst && !(bytes[0] == 'A' && bytes[1] == 'C')) || firstLength > rest) {
        return false;
    }
    const uint8_t* first = bytes + kCombinedHeaderLength;
    const uint32_t secondLength = rest - firstLength;
    const uint8_t* profile = profileFirst ? first : first + firstLength;
    const uint32_t profileLength = profileFirst ? firstLength : secondLength;
    const uint8_t* analytics = profileFirst ? first + firstLength : first;
    const uint32_t analyticsLength = profileFirst ? secondLength : firstLength;
    const struct {
        const uint8_t* bytes;
        uint32_t length;
        int32_t type;
    } pieces[] = {{profile, profileLength, kConfigTypeDeviceProfile}, {analytics, analyticsLength, kConfigTypeAnalytics}};
    for (const auto& piece : pieces) {
        if (piece.length == 0) {
            continue;
        }
        KitMemoryStream* stream = Piece(piece.bytes, piece.length);
        if (stream == nullptr) {
            return false;
        }
        parts.push_back(std::make_unique<ConfigDocument>(stream, piece.type, kConfigEncodingBinary));
    }
    return true;
}

CombinedDocumentHandler::CombinedDocumentHandler(const ConfigDocument& document, ConfigHandlerFactory* factory)
    : document_(document.Copy()), factory_(factory)
{
}

CombinedDocumentHandler::~CombinedDocumentHandler()
{
    delete document_;
}

bool CombinedDocumentHandler::Process(std::vector<Object*>& results)
{
    if (document_ == nullptr || factory_ == nullptr) {
        return false;
    }
    if (document_->encoding == kConfigEncodingSealed &&
        !UnsealDocument(*document_)) {
        return false;
    }
    std::vector<std::unique_ptr<ConfigDocument>> parts;
    if (!SplitCombinedDocument(*document_, parts)) {
        return false;
    }
    bool succeeded = true;
    for (const auto& part : parts) {
        std::unique_ptr<ConfigDocumentHandler> handler(factory_->CreateHandler(part.get()));
        if (handler != nullptr && succeeded) {
            succeeded = handler->Process(results);
        }
    }
    return succeeded;
}

}  // namespace ZEDI::Kit
