#pragma once
// The data items of the processing graph: named, time-stamped, counted values
// that nodes take from the attribute pool, fill and publish into the store.

#include "ZEDI/Base/KitRefCounted.h"
#include "ZEDI/Base/KitString.h"
#include "ZEDI/Base/KitTypeRegistry.h"

#include <atomic>
#include <cstdint>

struct KitMutexHandle;

namespace ZEDI::Kit {

class AttributePool;

class Attribute : public KitRefCounted, public BaseType {
    KIT_DECLARE_TYPE();

public:
    Attribute();
    ~Attribute() override;

    // Written by the store when the attribute is published.
    uint64_t GetSequenceNumber() const { return sequenceNumber_.load(); }
    void SetSequenceNumber(uint64_t sequence) { sequenceNumber_.store(sequence); }

protected:
    KitMutexHandle* pinMutex_;
    int32_t pinCount_ = 0;

private:
    std::atomic<uint64_t> sequenceNumber_{0};
};

class BaseAttribute : public Attribute {
    KIT_DECLARE_TYPE();

public:
    BaseAttribute(AttributePool* ownerPool, bool pooled);
    ~BaseAttribute() override;

    // A pooled attribute goes back to its pool instead of being deleted.
    int OnLastRelease() override;

    virtual const KitString& GetName() const;
    virtual const KitString& GetSource() const;
    virtual double GetDataTime() const;
    virtual double GetCreationTime() const;
    virtual double GetTimeToLive() const;
    virtual BaseAttribute* GetParent() const;
    virtual KitString Describe() const = 0;
    virtual void Pin();
    virtual void Unpin();
    virtual int32_t GetPinCount() const;
    virtual void SetName(const char* text);
    virtual void SetSource(const char* text);
    virtual void SetDataTime(double seconds);
    virtual void SetCreationTime(double seconds);
    virtual void SetTimeToLive(double seconds);
    virtual void SetParent(BaseAttribute* parent);
    virtual void DetachFromPool();
    // Every override calls this after resetting its own values.
    virtual void Reset();

protected:
    // The common tail of every description: name, source, times relative to
    // the library start and the sequence number, cut at 256 bytes.
    void DescribeSuffix(char (&suffix)[256]) const;

private:
    // Read on the releasing thread while the pool may detach the attribute.
    std::atomic<AttributePool*> ownerPool_;
    std::atomic<bool> pooled_;
    KitString name_;
    KitString source_;
    double dataTime_ = 0.0;
    double creationTime_ = 0.0;
    double timeToLive_ = 0.0;
    BaseAttribute* parent_ = nullptr;
};

// A description formatted into a fixed buffer, returned as a string of
// exactly the characters written (snprintf cuts longer text).
KitString FormatDescription(char* buffer, uint32_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

}  // namespace ZEDI::Kit
