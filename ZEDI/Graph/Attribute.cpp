#include "ZEDI/Graph/Attribute.h"

#include "ZEDI/Base/KitTime.h"
#include "ZEDI/Graph/AttributePool.h"
#include "ZEDI/Graph/GraphSync.h"
#include "ZEDI/Platform/KitPlatform.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(Attribute, BaseType)
KIT_DEFINE_TYPE(BaseAttribute, Attribute)

Attribute::Attribute() : pinMutex_(KitMutexCreate()) {}

Attribute::~Attribute()
{
    KitMutexDestroy(pinMutex_);
}

BaseAttribute::BaseAttribute(AttributePool* ownerPool, bool pooled) : ownerPool_(ownerPool), pooled_(pooled) {}

BaseAttribute::~BaseAttribute()
{
    KitReleaseSlot(parent_);
}

int BaseAttribute::OnLastRelease()
{
    AttributePool* pool = ownerPool_.load();
    if (!pooled_.load() || pool == nullptr) {
        return 0;
    }
    return pool->Release(this) ? 1 : 0;
}

const KitString& BaseAttribute::GetName() const
{
    return name_;
}

const KitString& BaseAttribute::GetSource() const
{
    return source_;
}

double BaseAttribute::GetDataTime() const
{
    return dataTime_;
}

double BaseAttribute::GetCreationTime() const
{
    return creationTime_;
}

double BaseAttribute::GetTimeToLive() const
{
    return timeToLive_;
}

BaseAttribute* BaseAttribute::GetParent() const
{
    return parent_;
}

void BaseAttribute::Pin()
{
    KitMutexGuard lock(pinMutex_);
    ++pinCount_;
}

void BaseAttribute::Unpin()
{
    KitMutexGuard lock(pinMutex_);
    --pinCount_;
}

int32_t BaseAttribute::GetPinCount() const
{
    KitMutexGuard lock(pinMutex_);
    return pinCount_;
}

void BaseAttribute::SetName(const char* text)
{
    name_.Assign(text, uint32_t(std::strlen(text)));
}

void BaseAttribute::SetSource(const char* text)
{
    source_.Assign(text, uint32_t(std::strlen(text)));
}

void BaseAttribute::SetDataTime(double seconds)
{
    dataTime_ = seconds;
}

void BaseAttribute::SetCreationTime(double seconds)
{
    creationTime_ = seconds;
}

void BaseAttribute::SetTimeToLive(double seconds)
{
    timeToLive_ = seconds;
}

void BaseAttribute::SetParent(BaseAttribute* parent)
{
    ReplaceReference(parent_, parent);
}

void BaseAttribute::DetachFromPool()
{
    pooled_.store(false);
    ownerPool_.store(nullptr);
}

void BaseAttribute::Reset()
{
    dataTime_ = 0.0;
    creationTime_ = 0.0;
    timeToLive_ = 0.0;
    KitReleaseSlot(parent_);
}

void BaseAttribute::DescribeSuffix(char (&suffix)[256]) const
{
    const double start = KitStartTime();
    std::snprintf(suffix, sizeof(suffix), "'%s' from '%s', %.3f -> %.3f, %d", name_.CStr(), source_.CStr(),
                  dataTime_ - start, creationTime_ - start, int32_t(uint32_t(GetSequenceNumber())));
}

KitString FormatDescription(char* buffer, uint32_t size, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, size, format, arguments);
    va_end(arguments);
    return KitString(buffer);
}

}  // namespace ZEDI::Kit
