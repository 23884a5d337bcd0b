#pragma once

// The base of every scene and asset object.

#include "Runtime/BaseClasses/BaseObject.h"

class EditorExtension : public Object
{
    ZORVO_DECLARE_OBJECT_CLASS(EditorExtension, Object, 18, false)
public:
    explicit EditorExtension(MemoryLabel label) : Object(label) {}

    // No object of this system is a prefab.
    virtual bool IsPrefabObject() const;
};

ZORVO_DECLARE_CLASS_REGISTRATION(EditorExtension);
