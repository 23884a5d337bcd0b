#include "Tests/Runtime/Input/InputTestSupport.h"

#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Input/TimeSinceStartup.h"

namespace
{
double s_Now = 0.0;
int s_Readings = 0;

double ReadScriptedClock()
{
    ++s_Readings;
    return s_Now;
}
}

ScriptedClock::ScriptedClock()
{
    s_Now = 0.0;
    s_Readings = 0;
    SetStartupClockSource(&ReadScriptedClock);
}

ScriptedClock::~ScriptedClock()
{
    SetStartupClockSource(nullptr);
}

void ScriptedClock::Set(double seconds)
{
    s_Now = seconds;
}

void ScriptedClock::Advance(double seconds)
{
    s_Now += seconds;
}

double ScriptedClock::Now()
{
    return s_Now;
}

int ScriptedClock::Readings()
{
    return s_Readings;
}

void InputObjectSystemFixture::SetUp()
{
    ResetAll();
    RegisterClass_TimeManager();
    RegisterClass_InputManager();
    RegisterAllClasses();
    InitializeAllClasses();
    InitializeManagerContext();
    TagManager::RegisterDefaultTagsAndLayers();
}

void InputObjectSystemFixture::TearDown()
{
    for (Object* object : m_Created)
        DestroySingleObject(object);
    m_Created.clear();
    ObjectSystemFixture::TearDown();
}

Object* InputObjectSystemFixture::CreateManager(int classID, int slot)
{
    Object* manager = CreateObjectFromClassID(classID, 0, kMemBaseObject, CreateLocked);
    SetManagerInContext(slot, manager);
    m_Created.push_back(manager);
    return manager;
}
