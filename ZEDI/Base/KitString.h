#pragma once
// The AR library's 8-bit string. Each string owns its representation block
// (length, capacity, characters and a NUL); only the shared empty block is
// shared, and it is never freed. Texts may hold NUL bytes, but searches and
// comparisons stop at the first NUL.

#include <cstdint>

class KitString {
public:
    // Substring count meaning "to the end".
    static constexpr uint32_t kToEnd = 0xFFFFFFFFu;

    KitString();
    explicit KitString(const char* text);
    KitString(const char* bytes, uint32_t count);
    KitString(const KitString& other);
    KitString(KitString&& other) noexcept;
    KitString& operator=(const KitString& other);
    KitString& operator=(KitString&& other) noexcept;
    ~KitString();

    // capacity 0 gives the shared empty block; otherwise the characters before
    // the NUL at index length are not initialised.
    static KitString Allocate(uint32_t length, uint32_t capacity);
    // A new string of capacity equal to the source's length.
    static KitString Copy(const KitString& source);
    static KitString Concatenate(const KitString& first, const char* second);

    void Reserve(uint32_t capacity);
    // The bytes may overlap this string's own characters.
    void Assign(const char* bytes, uint32_t count);
    void Append(const char* bytes, uint32_t count);
    void AppendCString(const char* text);
    void AppendString(const KitString& other);
    void ReleaseBuffer();

    KitString Substring(uint32_t position, uint32_t count) const;
    // -1 when start is at or beyond the length or a NUL comes first.
    int32_t FindChar(char character, uint32_t start) const;
    // -1 when absent.
    int32_t FindLastChar(char character) const;

    // Paths: separators are '/' and '\\'.
    KitString FileName() const;
    KitString BaseName() const;
    KitString Extension() const;
    void RemoveExtension(int keepDot);
    void DirectoryPart(int keepSeparator);

    uint32_t Length() const;
    uint32_t Capacity() const;
    const char* CStr() const;
    char* Data();
    bool IsSharedEmpty() const;

private:
    struct Header {
        uint32_t length;
        uint32_t capacity;
    };

    explicit KitString(Header* header);
    static Header* NewBlock(uint32_t length, uint32_t capacity);
    static void FreeBlock(Header* header);
    static char* Characters(Header* header);
    void Install(Header* header);
    uint32_t LastSeparator() const;

    Header* header_;
};

// Three-way comparison of the first count characters.
int KitStringCompareN(const char* first, const char* second, uint32_t count);
int KitStringEquals(const char* first, const char* second);
int KitStringEqualsNoCase(const char* first, const char* second);
int KitStringStartsWith(const char* text, const char* prefix);
int KitBytesEqual(const void* first, const void* second, uint32_t count);
int KitStringTextsEqualNoCase(const KitString& first, const KitString& second);
