#pragma once
// Parsing the library's XML configurations (data sets, device profiles,
// analytics, node configurations) into TinyXML documents. Callers walk the
// document with TinyXML's own calls and free it with KitReleasePtr.

#include <cstddef>
#include <cstdint>

class KitMemoryStream;
class KitNamedValue;
class KitStream;
class TiXmlDocument;

// Null when the resource cannot be opened or does not parse. The stream
// opened here is released in every case.
TiXmlDocument* LoadKitXmlDocument(const KitNamedValue& name, uint32_t mode);
// Parses the stream from its current position; the stream stays open.
TiXmlDocument* ParseKitXmlStream(KitStream& stream);
// A block that ends with a NUL is parsed in place, any other is copied once
// into a block one byte longer. The block's count is back where it was on
// return.
TiXmlDocument* ParseKitXmlMemory(KitMemoryStream* memory);
// The bytes are copied once, with the terminator the parser needs.
TiXmlDocument* ParseKitXmlBytes(const void* bytes, size_t length);

// Deletes the object in the slot, when there is one, and clears the slot.
template <typename T>
void KitReleasePtr(T*& slot)
{
    delete slot;
    slot = nullptr;
}
