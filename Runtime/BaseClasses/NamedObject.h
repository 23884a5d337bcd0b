#pragma once

// Layer: the object model's classes, above the serializers (Tests/Layers/LayerOrder.cmake).
// The base of every asset: an EditorExtension with a name.

#include <string>

#include "Runtime/BaseClasses/EditorExtension.h"

class NamedObject : public EditorExtension
{
    ZORVO_DECLARE_OBJECT_CLASS(NamedObject, EditorExtension, 130, true)
    ZORVO_DECLARE_SERIALIZE(NamedObject)
public:
    explicit NamedObject(MemoryLabel label) : EditorExtension(label) {}

    std::string GetName() const override { return m_Name; }
    void SetName(const std::string& name) override;
    const std::string& GetNameRef() const { return m_Name; }

protected:
    std::string m_Name;
};

// Asset classes transfer the name before their own fields.
template<class TransferFunction>
void NamedObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Name, "m_Name", 1);
}

ZORVO_DECLARE_CLASS_REGISTRATION(NamedObject);
