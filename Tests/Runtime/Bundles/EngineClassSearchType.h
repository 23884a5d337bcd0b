#pragma once

// An engine class searched for in a bundle, judged as the scripting runtime
// judges the managed class of an engine class.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Bundles/AssetBundle.h"

class EngineClass : public AssetSearchType
{
public:
    explicit EngineClass(int classID) : m_ClassID(classID) {}
    bool Matches(Object& asset) const override { return Object::IsDerivedFrom(asset, m_ClassID); }
    Zorvo::Component* FindComponent(Zorvo::GameObject& gameObject) const override
    {
        return gameObject.FindComponent(m_ClassID);
    }

private:
    int m_ClassID;
};
