#include "Runtime/Player/ScreenManagerFactory.h"

namespace
{
ScreenManagerFactory s_Factory = nullptr;
}

void SetScreenManagerFactory(ScreenManagerFactory factory)
{
    s_Factory = factory;
}

bool CreateInstalledScreenManager()
{
    if (s_Factory == nullptr)
        return false;
    s_Factory();
    return true;
}
