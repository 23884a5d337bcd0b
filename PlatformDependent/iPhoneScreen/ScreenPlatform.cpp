#include "PlatformDependent/iPhoneScreen/ScreenPlatform.h"

namespace
{
// A phone of screen scale 1 whose idle timer starts enabled.
class BuiltinScreenPlatform : public ScreenPlatform
{
public:
    bool GetScreenCanDarken() const override { return m_CanDarken; }
    void SetScreenCanDarken(bool canDarken) override { m_CanDarken = canDarken; }
    float GetScreenDPI() const override { return kPhoneDotsPerScale; }

private:
    static constexpr float kPhoneDotsPerScale = 160.0f;
    bool m_CanDarken = true;
};

BuiltinScreenPlatform gBuiltinPlatform;
ScreenPlatform* gPlatform = nullptr;
WindowRectFunction gWindowRect = nullptr;
}

void SetScreenPlatform(ScreenPlatform* platform)
{
    gPlatform = platform;
}

ScreenPlatform& GetScreenPlatform()
{
    return gPlatform != nullptr ? *gPlatform : gBuiltinPlatform;
}

void SetWindowRectFunction(WindowRectFunction function)
{
    gWindowRect = function;
}

WindowRectFunction GetWindowRectFunction()
{
    return gWindowRect;
}
