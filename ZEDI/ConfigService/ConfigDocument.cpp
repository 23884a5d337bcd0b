#include "ZEDI/ConfigService/ConfigDocument.h"

#include "ZEDI/Base/KitMemoryStream.h"

#include <cstring>

namespace ZEDI::Kit {

ConfigDocument::ConfigDocument(KitMemoryStream* stream, int32_t type, int32_t encoding)
    : encoding(encoding), type(type)
{
    ReplaceData(stream, encoding);
}

ConfigDocument::~ConfigDocument()
{
    Release();
}

ConfigDocument* ConfigDocument::Copy() const
{
    KitMemoryStream* bytes = nullptr;
    if (data != nullptr) {
        bytes = KitMemoryStream::Create(data->Length(), 1);
        if (bytes == nullptr) {
            return nullptr;
        }
        if (data->Length() != 0) {
            std::memcpy(bytes->Data(), data->Data(), data->Length());
        }
    }
    return new ConfigDocument(bytes, type, encoding);
}

void ConfigDocument::Release()
{
    KitReleaseSlot(data);
}

void ConfigDocument::ReplaceData(KitMemoryStream* stream, int32_t newEncoding)
{
    if (stream != data) {
        if (stream != nullptr) {
            stream->AddRef();
        }
        KitReleaseSlot(data);
        data = stream;
    }
    encoding = newEncoding;
}

}  // namespace ZEDI::Kit
