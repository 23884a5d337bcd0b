#pragma once
// The value attributes of the graph: data block, boolean, pose, string and
// float vectors of two, three and four components.

#include "ZEDI/Graph/Attribute.h"

#include <cstdint>

namespace ZEDI::Kit {

class AttributeBLOB;

// Implemented by the producer of a data block to take back the memory the
// block points to.
class BlobReleaser {
public:
    virtual void ReleaseBlob(AttributeBLOB* blob) = 0;

protected:
    ~BlobReleaser() = default;
};

class AttributeBLOB : public BaseAttribute {
    KIT_DECLARE_TYPE();

public:
    AttributeBLOB(AttributePool* ownerPool, bool pooled);
    // Does not call the releaser: only Reset gives the block back.
    ~AttributeBLOB() override;

    KitString Describe() const override;
    // Calls the releaser once, then forgets data and releaser.
    void Reset() override;

    virtual void* GetData() const;
    virtual void SetData(void* data);
    virtual void SetReleaser(BlobReleaser* releaser);

private:
    void* data_ = nullptr;
    BlobReleaser* releaser_ = nullptr;
    KitMutexHandle* valueMutex_;
};

class AttributeBoolean : public BaseAttribute {
    KIT_DECLARE_TYPE();

public:
    using BaseAttribute::BaseAttribute;

    KitString Describe() const override;
    void Reset() override;

    virtual bool GetValue() const;
    virtual void SetValue(bool value);

private:
    bool value_ = false;
};

// 12 floats: the rotation's rows (row-major), then the translation.
class AttributePose : public BaseAttribute {
    KIT_DECLARE_TYPE();

public:
    static constexpr int kPoseFloats = 12;

    AttributePose(AttributePool* ownerPool, bool pooled);

    KitString Describe() const override;
    // Clears the flags; the pose stays.
    void Reset() override;

    virtual void SetPose(const float* pose);
    virtual const float* GetPose() const;
    virtual void SetFlags(uint32_t flags);
    // True when any bit of mask is set.
    virtual bool TestFlags(uint32_t mask) const;
    virtual uint32_t GetFlags() const;

private:
    float pose_[kPoseFloats];
    uint32_t flags_ = 0;
};

class AttributeString : public BaseAttribute {
    KIT_DECLARE_TYPE();

public:
    using BaseAttribute::BaseAttribute;

    // Reset keeps the text.
    KitString Describe() const override;

    virtual const KitString& GetValue() const;
    virtual void SetValue(const KitString& value);

private:
    KitString value_;
};

// The shared storage of the float vector attributes.
template <int N>
class AttributeFloats : public BaseAttribute {
public:
    using BaseAttribute::BaseAttribute;

    void Reset() override
    {
        for (float& value : values_) {
            value = 0.0f;
        }
        BaseAttribute::Reset();
    }

    virtual const float* GetValue() const { return values_; }
    virtual void SetValue(const float* values)
    {
        for (int i = 0; i < N; ++i) {
            values_[i] = values[i];
        }
    }

protected:
    float values_[N] = {};
};

class AttributeVec2F : public AttributeFloats<2> {
    KIT_DECLARE_TYPE();

public:
    using AttributeFloats::AttributeFloats;
    KitString Describe() const override;
};

class AttributeVec3F : public AttributeFloats<3> {
    KIT_DECLARE_TYPE();

public:
    using AttributeFloats::AttributeFloats;
    KitString Describe() const override;
};

class AttributeVec4F : public AttributeFloats<4> {
    KIT_DECLARE_TYPE();

public:
    using AttributeFloats::AttributeFloats;
    KitString Describe() const override;
};

}  // namespace ZEDI::Kit
