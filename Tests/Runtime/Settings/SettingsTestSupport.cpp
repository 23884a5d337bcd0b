#include "Tests/Runtime/Settings/SettingsTestSupport.h"

#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Settings/QualitySettings.h"

void SettingsFixture::SetUp()
{
    ResetAll();
    RegisterClass_BuildSettings();
    RegisterClass_PlayerSettings();
    RegisterClass_QualitySettings();
    RegisterAllClasses();
    InitializeAllClasses();
    InitializeManagerContext();
    TagManager::RegisterDefaultTagsAndLayers();
}

void SettingsFixture::TearDown()
{
    for (Object* object : m_Created)
        DestroySingleObject(object);
    m_Created.clear();
    ObjectSystemFixture::TearDown();
}

dynamic_array<uint8_t> Truncated(const Bytes& bytes, size_t count)
{
    return ToArray(Bytes(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(count)));
}
