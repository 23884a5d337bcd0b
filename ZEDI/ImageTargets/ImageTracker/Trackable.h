#pragma once
// The library's trackables behind the public image and multi targets: each
// has an id from its tracker and a name from its data set.

#include "ZEDI/Base/KitString.h"
#include "ZEDI/Base/KitTypeRegistry.h"

#include <cstdint>

namespace ZEDI::Kit {

class Area;
class VirtualButtonImpl;

class Trackable : public BaseType {
    KIT_DECLARE_TYPE();

public:
    virtual int32_t GetId() const = 0;
    virtual const KitString& GetName() const = 0;
};

class ImageTarget : public Trackable {
    KIT_DECLARE_TYPE();

public:
    // Width, height in scene units.
    virtual const float* GetSize() const = 0;
    virtual bool SetSize(const float size[2]) = 0;
    virtual KitString GetTargetIdentifier() const = 0;
    virtual int32_t GetNumVirtualButtons() const = 0;
    // Null when index is outside [0, count).
    virtual VirtualButtonImpl* GetVirtualButton(int32_t index) = 0;
    virtual const VirtualButtonImpl* GetVirtualButton(int32_t index) const = 0;
    // The first button of that name, or null.
    virtual VirtualButtonImpl* FindVirtualButton(const KitString& name) = 0;
    virtual const VirtualButtonImpl* FindVirtualButton(const KitString& name) const = 0;
    virtual VirtualButtonImpl* CreateVirtualButton(const char* name, const Area& area) = 0;
    virtual bool DestroyVirtualButton(VirtualButtonImpl* button) = 0;
};

class MultiTarget : public Trackable {
    KIT_DECLARE_TYPE();

public:
    virtual int32_t GetNumParts() const = 0;
    // Null when index is outside [0, count).
    virtual ImageTarget* GetPart(int32_t index) = 0;
    virtual const ImageTarget* GetPart(int32_t index) const = 0;
    // The first part of that name, or null.
    virtual ImageTarget* FindPart(const char* name) = 0;
    virtual const ImageTarget* FindPart(const char* name) const = 0;
    // The part's placement in the multi target's frame: rotation rows, each
    // followed by its translation component. False for no such part.
    virtual bool GetPartOffset(int32_t index, float pose[12]) const = 0;
    // The new part's index, or -1.
    virtual int32_t AddPart(Trackable* trackable) = 0;
    virtual bool RemovePart(int32_t index) = 0;
    // The pose in GetPartOffset's layout.
    virtual bool SetPartOffset(int32_t index, const float pose[12]) = 0;
};

}  // namespace ZEDI::Kit
