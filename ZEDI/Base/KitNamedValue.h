#pragma once
// A text with a 32-bit tag. For resource names the text is a path and the tag
// the storage location kind (0 search, 1 plain path, 2 to 4 fixed locations).

#include "ZEDI/Base/KitString.h"

#include <cstdint>

class KitNamedValue {
public:
    KitNamedValue() = default;
    KitNamedValue(KitString text, int32_t tag);

    // Heap pairs, released with Destroy.
    static KitNamedValue* CreateEmpty();
    static KitNamedValue* Create(const char* text, int32_t tag);
    static KitNamedValue* CreateFromString(const KitString& text, int32_t tag);
    static KitNamedValue* CreateWithTag(const KitNamedValue& other, int32_t tag);
    static KitNamedValue* Copy(const KitNamedValue& other);
    // A copy whose text has suffix appended; the tag is kept.
    static KitNamedValue* Join(const KitNamedValue& other, const KitString& suffix);
    static void Destroy(KitNamedValue* value);

    void Assign(const KitNamedValue& other);
    void Set(const char* text, int32_t tag);
    int32_t Tag() const;
    void SetTag(int32_t tag);
    const KitString& Text() const;

    // Tag 0 matches any tag; texts compare exactly, case-sensitive.
    bool Equals(const KitNamedValue& other) const;

private:
    KitString text_;
    int32_t tag_ = 0;
};
