#pragma once
// The compact binary form of configuration documents: an XML element tree
// whose names are one-byte tokens into fixed tables and whose attribute
// values are stored in binary by type, inside a container with a magic and a
// trailer. The library decodes it back into an element tree and reads that as
// text.

#include "ZEDI/Base/KitString.h"

#include <cstdint>

class KitMemoryStream;
class TiXmlElement;

namespace ZEDI::Kit {

inline constexpr uint32_t kBinaryDocumentMagic = 0x3473af23;
inline constexpr uint32_t kBinaryDocumentTrailer = 0x904da931;
// Character i of a stored string is XORed with the low byte of (i + base).
inline constexpr uint8_t kBinaryStringScrambleBase = 0x5c;

// The names a document's tokens select.
struct BinaryDocumentTokens {
    const char* (*elementName)(uint8_t token);
    // Null for a token without a name.
    const char* (*attributeName)(uint8_t token);
    const char* (*keyword)(uint8_t token);
};

const BinaryDocumentTokens& DeviceProfileTokens();

class BinaryDocumentReader {
public:
    static constexpr uint32_t kInitialCapacity = 65535;

    BinaryDocumentReader();
    ~BinaryDocumentReader();
    BinaryDocumentReader(const BinaryDocumentReader&) = delete;
    BinaryDocumentReader& operator=(const BinaryDocumentReader&) = delete;

    // Copies the payload in whenever the magic is right; true only when the
    // trailer is right too.
    bool LoadContainer(const uint8_t* bytes, uint32_t size);

    bool ReadByte(uint8_t* value);
    bool ReadBool(int32_t* value);
    bool ReadByteAsInt(int32_t* value);
    bool ReadInt32(int32_t* value);
    bool ReadFloat32(float* value);
    bool ReadString(KitString* value);

    // Reads one element with its attributes and children into an empty
    // element; trees nested deeper than 32 levels are refused.
    bool ReadElement(const BinaryDocumentTokens& tokens, TiXmlElement* element);

    uint32_t length() const { return length_; }
    uint32_t capacity() const { return capacity_; }
    uint32_t position() const { return position_; }

private:
    bool Take(void* value, uint32_t count);
    bool ReadAttribute(const BinaryDocumentTokens& tokens, TiXmlElement* element);
    bool ReadElementAt(const BinaryDocumentTokens& tokens, TiXmlElement* element, uint32_t depth);

    uint32_t length_ = 0;
    uint32_t capacity_ = 0;
    uint8_t* data_ = nullptr;
    uint32_t position_ = 0;
};

// The container's element tree printed as XML text (four-space indent), in a
// new stream of exactly the text's length with count 0; null when the
// container or the tree is broken.
KitMemoryStream* ConvertBinaryDocument(const BinaryDocumentTokens& tokens, const uint8_t* bytes, uint32_t size);

}  // namespace ZEDI::Kit
