// The devices a user allows for the player, read from the configuration text.

#include <string>

#include <gtest/gtest.h>

#include "Runtime/Misc/UserAuthorizationManager.h"
#include "Runtime/Mono/UserAuthorizationDialogHost.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
struct DevicesCase
{
    const char* text;
    int modes;
    size_t errors;
};

class AuthorizedDevices : public testing::TestWithParam<DevicesCase>
{
};

TEST_P(AuthorizedDevices, NamesGiveTheirModesAndUnknownOnesAreReported)
{
    LogRecorder log;
    EXPECT_EQ(ParseAuthorizedDevices(GetParam().text), GetParam().modes) << GetParam().text;
    EXPECT_EQ(log.Containing("in ZORVO_AUTHORIZED_DEVICES").size(), GetParam().errors) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Texts, AuthorizedDevices,
                         testing::Values(DevicesCase{"", 0, 0}, DevicesCase{"camera", kUserAuthorizationWebCam, 0},
                                         DevicesCase{"microphone,camera", 3, 0}, DevicesCase{"camera,,", 1, 0},
                                         DevicesCase{"Camera", 0, 1}, DevicesCase{"camera,speaker", 1, 1},
                                         DevicesCase{" camera", 0, 1}));
}
