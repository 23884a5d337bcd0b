#include "ZEDI/Base/KitXmlDocument.h"

#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Base/KitStorage.h"
#include "ZEDI/Base/KitStream.h"

#include <tinyxml.h>

#include <cstring>
#include <memory>

namespace {

// Null when TinyXML reports an error (an empty text is one).
TiXmlDocument* ParseText(const char* text)
{
    auto* document = new TiXmlDocument();
    document->Parse(text, nullptr, TIXML_DEFAULT_ENCODING);
    if (document->Error()) {
        delete document;
        return nullptr;
    }
    return document;
}

}  // namespace

TiXmlDocument* LoadKitXmlDocument(const KitNamedValue& name, uint32_t mode)
{
    KitStream* stream = GetKitStorageManager()->Open(name, mode);
    if (stream == nullptr) {
        return nullptr;
    }
    TiXmlDocument* document = ParseKitXmlStream(*stream);
    KitRelease(stream);
    return document;
}

TiXmlDocument* ParseKitXmlStream(KitStream& stream)
{
    const size_t size = stream.GetSize();
    std::unique_ptr<char[]> text(new char[size + 1]);
    // The text ends where the read ended, so a short read never exposes
    // bytes that were not filled.
    const uint32_t read = stream.Read(text.get(), uint32_t(size));
    text[read <= size ? read : size] = '\0';
    return ParseText(text.get());
}

TiXmlDocument* ParseKitXmlMemory(KitMemoryStream* memory)
{
    if (memory == nullptr) {
        return nullptr;
    }
    KitMemoryStream* parsed = memory;
    parsed->AddRef();
    const uint32_t length = parsed->Length();
    if (length == 0 || parsed->Data()[length - 1] != '\0') {
        KitMemoryStream* copy = length == UINT32_MAX ? nullptr : KitMemoryStream::Create(length + 1, 1);
                if (copy == nullptr) {
            KitReleaseSlot(parsed);
            return nullptr;
        }
        copy->AddRef();
        if (length != 0) {
            std::memcpy(copy->Data(), parsed->Data(), length);
        }
        copy->Data()[length] = '\0';
        KitReleaseSlot(parsed);
        parsed = copy;
    }
    TiXmlDocument* document = ParseText(reinterpret_cast<const char*>(parsed->Data()));
    KitReleaseSlot(parsed);
    return document;
}
