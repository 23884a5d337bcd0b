// Layer: the object model's classes, above the serializers (Tests/Layers/LayerOrder.cmake).

#include "Runtime/BaseClasses/NamedObject.h"

#include "Runtime/Serialize/TransferFunctions.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(NamedObject, "Runtime/BaseClasses/NamedObject")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(NamedObject)

void NamedObject::SetName(const std::string& name)
{
    // Equal names leave the stored string (and its storage) untouched.
    if (name != m_Name)
        m_Name = name;
}
