#include "ZEDI/ConfigService/BinaryDocumentReader.h"

#include "ZEDI/Base/KitMemory.h"
#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Profiles/DeviceProfileVocabulary.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace ZEDI::Kit {

namespace {

constexpr uint32_t kContainerMinimum = 10;
constexpr uint32_t kContainerFraming = 8;
constexpr uint8_t kNoNameToken = 253;
constexpr uint8_t kChildrenMarker = 253;
constexpr uint8_t kEndMarker = 254;
// Real documents nest a few levels; deeper trees are refused before they can
// exhaust the stack.
constexpr uint32_t kMaxElementDepth = 32;

enum ValueType : uint8_t {
    kValueBoolean = 0,
    kValueInteger = 1,
    kValueReal = 2,
    kValueIntegerPair = 3,
    kValueRealPair = 4,
    kValueRealList = 5,
    kValueString = 6,
    kValueKeywords = 7,
};

uint32_t LittleEndian32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

const char* ProfileAttributeName(uint8_t token)
{
    const DeviceProfileKey* key = DeviceProfileKeyAt(token);
    return key == nullptr ? nullptr : key->name;
}

void AppendReal(std::string& text, float value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s%f", text.empty() ? "" : " ", double(value));
    text += buffer;
}

}  // namespace

const BinaryDocumentTokens& DeviceProfileTokens()
{
    static const BinaryDocumentTokens tokens = {DeviceProfileElementName, ProfileAttributeName,
                                                DeviceProfileKeywordName};
    return tokens;
}

BinaryDocumentReader::BinaryDocumentReader()
    : data_(static_cast<uint8_t*>(KitMalloc(kInitialCapacity)))
{
    capacity_ = data_ == nullptr ? 0 : kInitialCapacity;
}

BinaryDocumentReader::~BinaryDocumentReader()
{
    KitFree(data_);
}

bool BinaryDocumentReader::LoadContainer(const uint8_t* bytes, uint32_t size)
{
    if (bytes == nullptr || size < kContainerMinimum || LittleEndian32(bytes) != kBinaryDocumentMagic) {
        return false;
    }
    const uint32_t payload = size - kContainerFraming;
    if (payload > capacity_) {
        auto* grown = static_cast<uint8_t*>(KitMalloc(payload));
        if (grown == nullptr) {
            return false;
        }
        KitFree(data_);
        data_ = grown;
        capacity_ = payload;
    }
    std::memcpy(data_, bytes + 4, payload);
    length_ = payload;
    position_ = 0;
    return LittleEndian32(bytes + size - 4) == kBinaryDocumentTrailer;
}

bool BinaryDocumentReader::Take(void* value, uint32_t count)
{
    if (length_ - position_ < count) {
        return false;
    }
    std::memcpy(value, data_ + position_, count);
    position_ += count;
    return true;
}

bool BinaryDocumentReader::ReadByte(uint8_t* value)
{
    return Take(value, 1);
}

bool BinaryDocumentReader::ReadBool(int32_t* value)
{
    uint8_t byte = 0;
    if (!ReadByte(&byte)) {
        return false;
    }
    *value = byte != 0 ? 1 : 0;
    return true;
}

bool BinaryDocumentReader::ReadByteAsInt(int32_t* value)
{
    uint8_t byte = 0;
    if (!ReadByte(&byte)) {
        return false;
    }
    *value = byte;
    return true;
}

bool BinaryDocumentReader::ReadInt32(int32_t* value)
{
    uint8_t bytes[4];
    if (!Take(bytes, 4)) {
        return false;
    }
    *value = int32_t(LittleEndian32(bytes));
    return true;
}

bool BinaryDocumentReader::ReadFloat32(float* value)
{
    uint8_t bytes[4];
    if (!Take(bytes, 4)) {
        return false;
    }
    const uint32_t bits = LittleEndian32(bytes);
    std::memcpy(value, &bits, sizeof bits);
    return true;
}

bool BinaryDocumentReader::ReadString(KitString* value)
{
    const void* end = position_ < length_ ? std::memchr(data_ + position_, 0, length_ - position_) : nullptr;
    if (end == nullptr) {
        return false;
    }
    const uint32_t count = uint32_t(static_cast<const uint8_t*>(end) - (data_ + position_));
    KitString text = KitString::Allocate(count, count + 1);
    for (uint32_t i = 0; i < count; ++i) {
        text.Data()[i] = char(data_[position_ + i] ^ uint8_t(i + kBinaryStringScrambleBase));
    }
    position_ += count + 1;
    *value = std::move(text);
    return true;
}

bool BinaryDocumentReader::ReadAttribute(const BinaryDocumentTokens& tokens, TiXmlElement* element)
{
    uint8_t nameToken = 0;
    uint8_t type = 0;
    if (!ReadByte(&nameToken) || !ReadByte(&type)) {
        return false;
    }
    const char* name = tokens.attributeName(nameToken);
    if (name == nullptr && nameToken != kNoNameToken) {
        return false;
    }
    std::string text;
    switch (type) {
    case kValueBoolean: {
        int32_t value = 0;
        if (!ReadBool(&value)) {
            return false;
        }
        text = value != 0 ? "true" : "false";
        break;
    }
    case kValueInteger:
    case kValueIntegerPair: {
        const int count = type == kValueInteger ? 1 : 2;
        for (int i = 0; i < count; ++i) {
            int32_t value = 0;
            if (!ReadInt32(&value)) {
                return false;
            }
            if (i != 0) {
                text += ' ';
            }
            text += std::to_string(value);
        }
        break;
    }
    case kValueReal:
    case kValueRealPair:
    case kValueRealList: {
        const int count = type == kValueReal ? 1 : type == kValueRealPair ? 2 : 4;
        for (int i = 0; i < count; ++i) {
            float value = 0.0f;
            if (!ReadFloat32(&value)) {
                return false;
            }
            AppendReal(text, value);
        }
        break;
    }
    case kValueString: {
        KitString value;
        if (!ReadString(&value)) {
            return false;
        }
        text = value.CStr();
        break;
    }
    case kValueKeywords: {
        uint8_t count = 0;
        if (!ReadByte(&count)) {
            return false;
        }
        for (uint8_t i = 0; i < count; ++i) {
            uint8_t token = 0;
            const char* keyword = nullptr;
            if (!ReadByte(&token) || (keyword = tokens.keyword(token)) == nullptr) {
                return false;
            }
            if (i != 0) {
                text += ' ';
            }
            text += keyword;
        }
        break;
    }
    default:
        return true;
    }
    // An attribute without a name cannot be held; its value is passed over.
    if (name != nullptr) {
        element->SetAttribute(name, text.c_str());
    }
    return true;
}

bool BinaryDocumentReader::ReadElement(const BinaryDocumentTokens& tokens, TiXmlElement* element)
{
    return ReadElementAt(tokens, element, 0);
}

bool BinaryDocumentReader::ReadElementAt(const BinaryDocumentTokens& tokens, TiXmlElement* element, uint32_t depth)
{
    if (depth >= kMaxElementDepth) {
        return false;
    }
    uint8_t nameToken = 0;
    uint8_t attributes = 0;
    if (!ReadByte(&nameToken)) {
        return false;
    }
    const char* name = tokens.elementName(nameToken);
    if (name == nullptr || !ReadByte(&attributes)) {
        return false;
    }
    element->SetValue(name);
    for (uint32_t i = 0; i < attributes; ++i) {
        if (!ReadAttribute(tokens, element)) {
            return false;
        }
    }
    uint8_t marker = 0;
    uint8_t children = 0;
    if (!ReadByte(&marker) || marker != kChildrenMarker || !ReadByte(&children)) {
        return false;
    }
    for (uint32_t i = 0; i < children; ++i) {
        auto* child = new TiXmlElement("");
        if (!ReadElementAt(tokens, child, depth + 1)) {
            delete child;
            return false;
        }
        element->LinkEndChild(child);
    }
    return ReadByte(&marker) && marker == kEndMarker;
}

KitMemoryStream* ConvertBinaryDocument(const BinaryDocumentTokens& tokens, const uint8_t* bytes, uint32_t size)
{
    BinaryDocumentReader reader;
    if (!reader.LoadContainer(bytes, size)) {
        return nullptr;
    }
    auto* root = new TiXmlElement("");
    if (!reader.ReadElement(tokens, root)) {
        delete root;
        return nullptr;
    }
    TiXmlDocument document;
    document.LinkEndChild(root);
    TiXmlPrinter printer;
    printer.SetIndent("    ");
    printer.SetLineBreak("\n");
    document.Accept(&printer);
    const uint32_t length = uint32_t(printer.Size());
    KitMemoryStream* text = KitMemoryStream::Create(length, 1);
    if (text != nullptr && length != 0) {
        std::memcpy(text->Data(), printer.CStr(), length);
    }
    return text;
}

}  // namespace ZEDI::Kit
