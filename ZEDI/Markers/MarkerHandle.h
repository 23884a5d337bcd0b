#pragma once
// How code outside the frame-marker tracker refers to one single-marker
// target and its marker: name, size, kind and identifier, and a new size.
// The target keeps its handle; the target manager frees it with the target.

#include "ZEDI/Base/KitString.h"

#include <cstdint>

namespace ZEDI::Kit {

class Target;

struct MarkerSize {
    float width;
    float height;
};

class MarkerHandleInterface {
public:
    virtual int32_t GetMarkerType() const = 0;
    // Reserved for the public marker interface: answers 0.
    virtual int32_t GetReserved() const = 0;
    virtual const KitString& GetName() const = 0;
    virtual bool SetSize(const float* size) = 0;
    virtual MarkerSize GetSize() const = 0;
    virtual bool GetMarkerValue(int32_t* out) const = 0;

protected:
    ~MarkerHandleInterface() = default;
};

class MarkerHandle final : public MarkerHandleInterface {
public:
    static constexpr int32_t kFrameMarkerType = 0;
    static constexpr int32_t kOtherMarkerType = 3;

    explicit MarkerHandle(Target* target) : target_(target) {}

    // 0 for a frame marker's target, 3 otherwise.
    int32_t GetMarkerType() const override;
    int32_t GetReserved() const override { return 0; }
    // Requires a target.
    const KitString& GetName() const override;
    // size: width, height; false unless the target is a single-marker target.
    bool SetSize(const float* size) override;
    // (0, 0) unless the target is a single-marker target.
    MarkerSize GetSize() const override;
    // out: (identifier, 0) of a frame marker; false and out untouched otherwise.
    bool GetMarkerValue(int32_t* out) const override;

    // The identifier of a frame or simple-ID marker; -1 for a template
    // marker, which has none, and without a single-marker target.
    int32_t GetIdentifier() const;

    Target* GetTarget() const { return target_; }

private:
    Target* target_;
};

}  // namespace ZEDI::Kit
