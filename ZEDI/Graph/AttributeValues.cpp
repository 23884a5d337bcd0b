#include "ZEDI/Graph/AttributeValues.h"

#include "ZEDI/Graph/GraphSync.h"
#include "ZEDI/Platform/KitPlatform.h"

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(AttributeBLOB, BaseAttribute)
KIT_DEFINE_TYPE(AttributeBoolean, BaseAttribute)
KIT_DEFINE_TYPE(AttributePose, BaseAttribute)
KIT_DEFINE_TYPE(AttributeString, BaseAttribute)
KIT_DEFINE_TYPE(AttributeVec2F, BaseAttribute)
KIT_DEFINE_TYPE(AttributeVec3F, BaseAttribute)
KIT_DEFINE_TYPE(AttributeVec4F, BaseAttribute)

namespace {

constexpr uint32_t kLineSize = 384;

}  // namespace

AttributeBLOB::AttributeBLOB(AttributePool* ownerPool, bool pooled)
    : BaseAttribute(ownerPool, pooled), valueMutex_(KitMutexCreate())
{
}

AttributeBLOB::~AttributeBLOB()
{
    KitMutexDestroy(valueMutex_);
}

KitString AttributeBLOB::Describe() const
{
    char suffix[256];
    DescribeSuffix(suffix);
    char line[kLineSize];
    return FormatDescription(line, sizeof(line), "BLOB (%s)", suffix);
}

void AttributeBLOB::Reset()
{
    // The releaser is taken out under the lock, so it runs once, and called
    // outside it, so it may read the block through GetData.
    BlobReleaser* releaser;
    {
        KitMutexGuard lock(valueMutex_);
        releaser = releaser_;
        releaser_ = nullptr;
    }
    if (releaser != nullptr) {
        releaser->ReleaseBlob(this);
    }
    {
        KitMutexGuard lock(valueMutex_);
        data_ = nullptr;
    }
    BaseAttribute::Reset();
}

void* AttributeBLOB::GetData() const
{
    KitMutexGuard lock(valueMutex_);
    return data_;
}

void AttributeBLOB::SetData(void* data)
{
    KitMutexGuard lock(valueMutex_);
    data_ = data;
}

void AttributeBLOB::SetReleaser(BlobReleaser* releaser)
{
    KitMutexGuard lock(valueMutex_);
    releaser_ = releaser;
}

KitString AttributeBoolean::Describe() const
{
    char suffix[256];
    DescribeSuffix(suffix);
    char line[kLineSize];
    return FormatDescription(line, sizeof(line), "Boolean [%s] (%s)", value_ ? "true" : "false", suffix);
}

void AttributeBoolean::Reset()
{
    value_ = false;
    BaseAttribute::Reset();
}

bool AttributeBoolean::GetValue() const
{
    return value_;
}

void AttributeBoolean::SetValue(bool value)
{
    value_ = value;
}

AttributePose::AttributePose(AttributePool* ownerPool, bool pooled)
    : BaseAttribute(ownerPool, pooled), pose_{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}
{
}

KitString AttributePose::Describe() const
{
    char suffix[256];
    DescribeSuffix(suffix);
    char line[kLineSize];
    const float* p = pose_;
    return FormatDescription(line, sizeof(line), "Matrix34F [%f %f %f %f; %f %f %f %f; %f %f %f %f] (%s)", p[0],
                             p[1], p[2], p[9], p[3], p[4], p[5], p[10], p[6], p[7], p[8], p[11], suffix);
}

void AttributePose::Reset()
{
    flags_ = 0;
    BaseAttribute::Reset();
}

void AttributePose::SetPose(const float* pose)
{
    for (int i = 0; i < kPoseFloats; ++i) {
        pose_[i] = pose[i];
    }
}

const float* AttributePose::GetPose() const
{
    return pose_;
}

void AttributePose::SetFlags(uint32_t flags)
{
    flags_ = flags;
}

bool AttributePose::TestFlags(uint32_t mask) const
{
    return (flags_ & mask) != 0;
}

uint32_t AttributePose::GetFlags() const
{
    return flags_;
}

KitString AttributeString::Describe() const
{
    char suffix[256];
    DescribeSuffix(suffix);
    char line[kLineSize - 1];
    return FormatDescription(line, sizeof(line), "String [%s] (%s)", value_.CStr(), suffix);
}

const KitString& AttributeString::GetValue() const
{
    return value_;
}

void AttributeString::SetValue(const KitString& value)
{
    value_ = value;
}

KitString AttributeVec2F::Describe() const
{
    char suffix[256];
    DescribeSuffix(suffix);
    char line[kLineSize];
    return FormatDescription(line, sizeof(line), "Vec2F [%f %f] (%s)", values_[0], values_[1], suffix);
}

KitString AttributeVec3F::Describe() const
{
    char suffix[256];
    DescribeSuffix(suffix);
    char line[kLineSize];
    return FormatDescription(line, sizeof(line), "Vec3F [%f %f %f] (%s)", values_[0], values_[1], values_[2],
                             suffix);
}

KitString AttributeVec4F::Describe() const
{
    // This line carries no suffix and is cut at 63 characters.
    char line[64];
    return FormatDescription(line, sizeof(line), "Vec4F [%f %f %f %f]", values_[0], values_[1], values_[2],
                             values_[3]);
}

}  // namespace ZEDI::Kit
