#include "ZEDI/Base/KitXmlDocument.h"

#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Base/KitStorage.h"
#include "ZEDI/Base/KitStream.h"

#include <tinyxml.h>

#include <cstring>
#include <memory>

namespace {

// TinyXML steps over a UTF-8 sequence by the length its lead byte announces,
// also when the text ends inside one; ending every text in as many NULs as
// the longest sequence has bytes keeps those steps inside the buffer.
constexpr size_t kTerminatorBytes = 4;

// Null when TinyXML reports an error (an empty text is one).
TiXmlDocument* ParseTerminatedText(const char* text)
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
    std::unique_ptr<char[]> text(new char[size + kTerminatorBytes]);
    // The text ends where the read ended, so a short read never exposes
    // bytes that were not filled.
    const uint32_t read = stream.Read(text.get(), uint32_t(size));
    std::memset(text.get() + (read <= size ? read : size), 0, kTerminatorBytes);
    return ParseTerminatedText(text.get());
}

TiXmlDocument* ParseKitXmlMemory(KitMemoryStream* memory)
{
    if (memory == nullptr) {
        return nullptr;
    }
    const size_t length = memory->Length();
    std::unique_ptr<char[]> text(new char[length + kTerminatorBytes]);
    if (length != 0) {
        std::memcpy(text.get(), memory->Data(), length);
    }
    std::memset(text.get() + length, 0, kTerminatorBytes);
    return ParseTerminatedText(text.get());
}
