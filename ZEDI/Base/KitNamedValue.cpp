#include "ZEDI/Base/KitNamedValue.h"

#include <utility>

KitNamedValue::KitNamedValue(KitString text, int32_t tag) : text_(std::move(text)), tag_(tag) {}

KitNamedValue* KitNamedValue::CreateEmpty()
{
    return new KitNamedValue();
}

KitNamedValue* KitNamedValue::Create(const char* text, int32_t tag)
{
    return new KitNamedValue(KitString(text), tag);
}

KitNamedValue* KitNamedValue::CreateFromString(const KitString& text, int32_t tag)
{
    return new KitNamedValue(text, tag);
}

KitNamedValue* KitNamedValue::CreateWithTag(const KitNamedValue& other, int32_t tag)
{
    return new KitNamedValue(other.text_, tag);
}

KitNamedValue* KitNamedValue::Copy(const KitNamedValue& other)
{
    return new KitNamedValue(other.text_, other.tag_);
}

KitNamedValue* KitNamedValue::Join(const KitNamedValue& other, const KitString& suffix)
{
    auto* joined = Copy(other);
    joined->text_.AppendString(suffix);
    return joined;
}

void KitNamedValue::Destroy(KitNamedValue* value)
{
    delete value;
}

void KitNamedValue::Assign(const KitNamedValue& other)
{
    if (this == &other) {
        return;
    }
    text_ = other.text_;
    tag_ = other.tag_;
}

void KitNamedValue::Set(const char* text, int32_t tag)
{
    text_ = KitString(text);
    tag_ = tag;
}

int32_t KitNamedValue::Tag() const
{
    return tag_;
}

void KitNamedValue::SetTag(int32_t tag)
{
    tag_ = tag;
}

const KitString& KitNamedValue::Text() const
{
    return text_;
}

bool KitNamedValue::Equals(const KitNamedValue& other) const
{
    if (tag_ != 0 && other.tag_ != 0 && tag_ != other.tag_) {
        return false;
    }
    return text_.Length() == other.text_.Length() && KitStringEquals(text_.CStr(), other.text_.CStr()) == 1;
}
