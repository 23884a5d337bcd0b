#pragma once

// What the resource and asset-bundle bindings share: the check of the type a
// search asks for, and how an object is judged against it.

#include <mono/metadata/object.h>

#include "Runtime/Bundles/AssetBundle.h"

// Raises NullReferenceException "(null)" for a null type, before a search does anything; false then.
bool CheckSearchType(MonoReflectionType* type);


// A managed type: an object matches when its wrapper is of the class or derives from it,
// so a script type matches only script components of that script class.
class ScriptingSearchType : public AssetSearchType
{
public:
    explicit ScriptingSearchType(MonoClass* klass) : m_Class(klass) {}
    bool Matches(Object& asset) const override;
    Zorvo::Component* FindComponent(Zorvo::GameObject& gameObject) const override;

private:
    MonoClass* m_Class;
};
