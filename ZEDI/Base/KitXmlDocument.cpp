#include "ZEDI/Base/KitXmlDocument.h"

#include "ZEDI/Base/KitLogger.h"
#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Base/KitNamedValue.h"
#include "ZEDI/Base/KitStorage.h"
#include "ZEDI/Base/KitStream.h"
#include "ZEDI/Platform/KitXmlLimits.h"

#include <tinyxml.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// TinyXML steps over a UTF-8 sequence by the length its lead byte announces,
// also when the text ends inside one; ending every text in as many NULs as
// the longest sequence has bytes keeps those steps inside the buffer.
constexpr size_t kTerminatorBytes = 4;

void LogRefusal(const char* name, const std::string& reason)
{
    GetKitLogger()->ErrorFormat("XML document '%s' is not read: %s", name, reason.c_str());
}

// Null when the text is over the limits (said in the log) or TinyXML reports
// an error (an empty text is one).
TiXmlDocument* ParseTerminatedText(const char* text, size_t length, const char* name)
{
    std::string refusal;
    if (!KitXmlWithinLimits(text, length, refusal)) {
        LogRefusal(name, refusal);
        return nullptr;
    }
    auto* document = new TiXmlDocument();
    document->Parse(text, nullptr, TIXML_DEFAULT_ENCODING);
    if (document->Error()) {
        delete document;
        return nullptr;
    }
    return document;
}

constexpr const char* kUnnamedText = "(in memory)";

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
    KitNamedValue name;
    stream.GetName(name);
    const char* shown = name.Text().CStr()[0] != 0 ? name.Text().CStr() : kUnnamedText;
    const uint32_t position = stream.Tell();
    const uint32_t total = stream.GetSize();
    const size_t size = total > position ? total - position : 0;
    std::string refusal;
    if (!KitXmlSizeWithinLimit(size, refusal)) {
        LogRefusal(shown, refusal);
        return nullptr;
    }
    std::unique_ptr<char[]> text(new char[size + kTerminatorBytes]);
    // The text ends where the read ended, so a short read never exposes
    // bytes that were not filled.
    const uint32_t read = stream.Read(text.get(), uint32_t(size));
    const size_t length = read <= size ? read : size;
    std::memset(text.get() + length, 0, kTerminatorBytes);
    return ParseTerminatedText(text.get(), length, shown);
}

TiXmlDocument* ParseKitXmlMemory(KitMemoryStream* memory)
{
    return memory != nullptr ? ParseKitXmlBytes(memory->Data(), memory->Length()) : nullptr;
}

TiXmlDocument* ParseKitXmlBytes(const void* bytes, size_t length)
{
    std::string refusal;
    if (!KitXmlSizeWithinLimit(length, refusal)) {
        LogRefusal(kUnnamedText, refusal);
        return nullptr;
    }
    std::unique_ptr<char[]> text(new char[length + kTerminatorBytes]);
    if (length != 0) {
        std::memcpy(text.get(), bytes, length);
    }
    std::memset(text.get() + length, 0, kTerminatorBytes);
    return ParseTerminatedText(text.get(), length, kUnnamedText);
}
