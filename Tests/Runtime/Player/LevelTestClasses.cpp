#include "Tests/Runtime/Player/LevelTestClasses.h"

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Player/PreloadData.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Tools/ContentBuilder/ContentBuilder.h"

std::vector<LevelTestEvent>& LevelTestLog()
{
    static std::vector<LevelTestEvent> log;
    return log;
}

namespace LevelTests
{
ZORVO_IMPLEMENT_OBJECT_CLASS(RenderSettings, "Tests/Runtime/Player/LevelTestClasses.cpp")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(RenderSettings)
ZORVO_IMPLEMENT_OBJECT_CLASS(LightmapSettings, "Tests/Runtime/Player/LevelTestClasses.cpp")
ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(ReferenceHolder, "Tests/Runtime/Player/LevelTestClasses.cpp")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(ReferenceHolder)
ZORVO_IMPLEMENT_OBJECT_CLASS(AssetReference, "Tests/Runtime/Player/LevelTestClasses.cpp")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(AssetReference)

template<class TransferFunction>
void RenderSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Value, "m_Value");
}

template<class TransferFunction>
void ReferenceHolder::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Target, "m_Target");
}

template<class TransferFunction>
void AssetReference::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Target, "m_Target");
}

void ReferenceHolder::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    LevelTestLog().push_back({"AfterLoad", mode, IsObjectMainThread()});
}

void ReferenceHolder::InitializeClass()
{
    Zorvo::GameObject::RegisterMessageHandler(
        kClassID, kOnLevelWasLoaded,
        [](Zorvo::Component*, int, MessageData& data) {
            LevelTestLog().push_back({"OnLevelWasLoaded", static_cast<int>(data.data), IsObjectMainThread()});
        },
        kMessageParameterInt);
}
} // namespace LevelTests

namespace
{
bool ReadReference(const nlohmann::json& description, const char* key, ContentBuildContext& context,
                   PPtr<Object>& pointer, std::string& error)
{
    int instanceID = 0;
    if (!context.ResolveReference(description.value(key, nlohmann::json(0)), instanceID, error))
        return false;
    pointer.SetInstanceID(instanceID);
    return true;
}

// "assets": [refs]
bool BuildPreloadData(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                      std::string& error)
{
    for (const nlohmann::json& reference : description.value("assets", nlohmann::json::array()))
    {
        int instanceID = 0;
        if (!context.ResolveReference(reference, instanceID, error))
            return false;
        static_cast<PreloadData&>(object).m_Assets.emplace_back(PPtr<Object>());
        static_cast<PreloadData&>(object).m_Assets.back().SetInstanceID(instanceID);
    }
    return true;
}

bool BuildRenderSettings(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string&)
{
    static_cast<LevelTests::RenderSettings&>(object).m_Value = description.value("value", 0);
    return true;
}

bool BuildReferenceHolder(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                          std::string& error)
{
    return ReadReference(description, "target", context, static_cast<LevelTests::ReferenceHolder&>(object).m_Target,
                         error);
}
bool BuildAssetReference(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                        std::string& error)
{
    return ReadReference(description, "target", context, static_cast<LevelTests::AssetReference&>(object).m_Target,
                         error);
}
} // namespace

void RegisterLevelTestClasses()
{
    LevelTests::RegisterClass_RenderSettings();
    LevelTests::RegisterClass_LightmapSettings();
    LevelTests::RegisterClass_ReferenceHolder();
    LevelTests::RegisterClass_AssetReference();
}

void RegisterLevelTestBuilders()
{
    RegisterObjectBuilder(PreloadData::kClassID, &BuildPreloadData);
    RegisterObjectBuilder(LevelTests::RenderSettings::kClassID, &BuildRenderSettings);
    RegisterObjectBuilder(LevelTests::ReferenceHolder::kClassID, &BuildReferenceHolder);
    RegisterObjectBuilder(LevelTests::AssetReference::kClassID, &BuildAssetReference);
}

Zorvo::GameObject* CreateGameObjectForTests(const std::string& name)
{
    return CreateGameObjectWithComponents(name, {"Transform"});
}
