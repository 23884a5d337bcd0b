#include "ZEDI/Base/KitString.h"

#include <strings.h>

#include <cstring>
#include <new>
#include <utility>

namespace {

// Header words, then a single NUL: the block every empty, capacity-0 string uses.
struct alignas(uint32_t) SharedEmptyBlock {
    uint32_t length = 0;
    uint32_t capacity = 0;
    char nul = '\0';
};
SharedEmptyBlock g_sharedEmpty;

int32_t AsIndex(uint32_t position)
{
    return static_cast<int32_t>(position);
}

}  // namespace

KitString::Header* KitString::NewBlock(uint32_t length, uint32_t capacity)
{
    if (capacity == 0) {
        return reinterpret_cast<Header*>(&g_sharedEmpty);
    }
    // (capacity + 15) rounded down to 4 covers the 8 header bytes, the
    // characters and the NUL.
    const size_t bytes = (size_t(capacity) + 15) & ~size_t(3);
    auto* header = reinterpret_cast<Header*>(new char[bytes]);
    header->length = length;
    header->capacity = capacity;
    Characters(header)[length] = '\0';
    return header;
}

void KitString::FreeBlock(Header* header)
{
    if (header != nullptr && header != reinterpret_cast<Header*>(&g_sharedEmpty)) {
        delete[] reinterpret_cast<char*>(header);
    }
}

char* KitString::Characters(Header* header)
{
    return reinterpret_cast<char*>(header) + sizeof(Header);
}

KitString::KitString(Header* header) : header_(header) {}

KitString::KitString() : header_(NewBlock(0, 0)) {}

KitString::KitString(const char* text) : KitString(text, text == nullptr ? 0 : uint32_t(std::strlen(text))) {}

KitString::KitString(const char* bytes, uint32_t count) : header_(NewBlock(count, count))
{
    if (count != 0) {
        std::memcpy(Characters(header_), bytes, count);
    }
}


KitString::KitString(const KitString& other) : KitString(other.CStr(), other.Length()) {}

KitString::KitString(KitString&& other) noexcept : header_(std::exchange(other.header_, NewBlock(0, 0))) {}

KitString& KitString::operator=(const KitString& other)
{
    if (this != &other) {
        Assign(other.CStr(), other.Length());
    }
    return *this;
}

KitString& KitString::operator=(KitString&& other) noexcept
{
    if (this != &other) {
        Install(std::exchange(other.header_, NewBlock(0, 0)));
    }
    return *this;
}

KitString::~KitString()
{
    FreeBlock(header_);
}

void KitString::Install(Header* header)
{
    FreeBlock(header_);
    header_ = header;
}

KitString KitString::Allocate(uint32_t length, uint32_t capacity)
{
    return KitString(NewBlock(length < capacity ? length : capacity, capacity));
}

KitString KitString::Copy(const KitString& source)
{
    return KitString(source);
}

KitString KitString::Concatenate(const KitString& first, const char* second)
{
    const uint32_t secondLength = uint32_t(std::strlen(second));
    KitString result;
    result.Reserve(secondLength + first.Length());
    result.AppendString(first);
    result.Append(second, secondLength);
    return result;
}

void KitString::Reserve(uint32_t capacity)
{
    if (header_->capacity >= capacity) {
        return;
    }
    Header* grown = NewBlock(header_->length, capacity);
    std::memcpy(Characters(grown), Characters(header_), header_->length);
    Install(grown);
}

void KitString::Assign(const char* bytes, uint32_t count)
{
    const uint32_t capacity = header_->capacity;
    // Reuse the block unless it has become much larger than the new text.
    if (capacity >= count && uint64_t(capacity) <= 3 * uint64_t(count) + 24) {
        if (IsSharedEmpty()) {
            return;
        }
        std::memmove(Characters(header_), bytes, count);
        header_->length = count;
        Characters(header_)[count] = '\0';
        return;
    }
    Header* fresh = NewBlock(count, count);
    if (count != 0) {
        std::memcpy(Characters(fresh), bytes, count);
    }
    Install(fresh);
}

void KitString::Append(const char* bytes, uint32_t count)
{
    if (count == 0) {
        return;
    }
    const uint32_t length = header_->length;
    const uint32_t newLength = length + count;
    if (header_->capacity < newLength) {
        // The old block stays alive until the bytes are in: they may come from it.
        Header* grown = NewBlock(length, newLength + header_->capacity);
        std::memcpy(Characters(grown), Characters(header_), length);
        std::memcpy(Characters(grown) + length, bytes, count);
        grown->length = newLength;
        Characters(grown)[newLength] = '\0';
        Install(grown);
        return;
    }
    std::memmove(Characters(header_) + length, bytes, count);
    header_->length = newLength;
    Characters(header_)[newLength] = '\0';
}

void KitString::AppendCString(const char* text)
{
    Append(text, uint32_t(std::strlen(text)));
}

void KitString::AppendString(const KitString& other)
{
    Append(other.CStr(), other.Length());
}

void KitString::ReleaseBuffer()
{
    Install(NewBlock(0, 0));
}

KitString KitString::Substring(uint32_t position, uint32_t count) const
{
    const uint32_t length = header_->length;
    if (position >= length) {
        return KitString();
    }
    const uint32_t available = length - position;
    const uint32_t taken = (count == kToEnd || count > available) ? available : count;
    return KitString(CStr() + position, taken);
}

int32_t KitString::FindChar(char character, uint32_t start) const
{
    const char* text = CStr();
    for (uint32_t i = start; i < header_->length && text[i] != '\0'; ++i) {
        if (text[i] == character) {
            return AsIndex(i);
        }
    }
    return -1;
}

int32_t KitString::FindLastChar(char character) const
{
    const char* text = CStr();
    for (uint32_t i = header_->length; i > 0; --i) {
        if (text[i - 1] == character) {
            return AsIndex(i - 1);
        }
    }
    return -1;
}

uint32_t KitString::LastSeparator() const
{
    const int32_t slash = FindLastChar('/');
    const int32_t backslash = FindLastChar('\\');
    const int32_t last = slash > backslash ? slash : backslash;
    return last < 0 ? 0 : uint32_t(last);
}

KitString KitString::FileName() const
{
    const uint32_t separator = LastSeparator();
    return separator == 0 ? KitString(*this) : Substring(separator + 1, kToEnd);
}

KitString KitString::BaseName() const
{
    KitString name = FileName();
    const int32_t dot = name.FindLastChar('.');
    return dot < 0 ? name : name.Substring(0, uint32_t(dot));
}

KitString KitString::Extension() const
{
    const int32_t dot = FindLastChar('.');
    return dot < 0 ? KitString() : Substring(uint32_t(dot) + 1, kToEnd);
}

void KitString::RemoveExtension(int keepDot)
{
    const int32_t dot = FindLastChar('.');
    if (dot >= 0) {
        *this = Substring(0, uint32_t(dot) + (keepDot == 1 ? 1 : 0));
    }
}

void KitString::DirectoryPart(int keepSeparator)
{
    const uint32_t separator = LastSeparator();
    *this = separator == 0 ? KitString() : Substring(0, separator + (keepSeparator == 1 ? 1 : 0));
}

uint32_t KitString::Length() const
{
    return header_->length;
}

uint32_t KitString::Capacity() const
{
    return header_->capacity;
}

const char* KitString::CStr() const
{
    return Characters(header_);
}

char* KitString::Data()
{
    return Characters(header_);
}

bool KitString::IsSharedEmpty() const
{
    return header_ == reinterpret_cast<const Header*>(&g_sharedEmpty);
}

int KitStringCompareN(const char* first, const char* second, uint32_t count)
{
    return std::strncmp(first, second, count);
}

int KitStringEquals(const char* first, const char* second)
{
    return std::strcmp(first, second) == 0 ? 1 : 0;
}

int KitStringEqualsNoCase(const char* first, const char* second)
{
    return strcasecmp(first, second) == 0 ? 1 : 0;
}

int KitStringStartsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0 ? 1 : 0;
}

int KitBytesEqual(const void* first, const void* second, uint32_t count)
{
    return std::memcmp(first, second, count) == 0 ? 1 : 0;
}

int KitStringTextsEqualNoCase(const KitString& first, const KitString& second)
{
    return KitStringEqualsNoCase(first.CStr(), second.CStr());
}
