#pragma once

// How a clip's time runs on past its range, as scripts give it.

#include "Runtime/Utilities/SettingValueCheck.h"

enum WrapMode
{
    kWrapDefault = 0,
    kWrapOnce = 1,
    kWrapLoop = 2,
    kWrapPingPong = 4,
    kWrapHoldEnd = 8
};

// The wrap modes a component, a clip or a state can hold, for their setters and their stored data alike.
inline constexpr int kWrapModes[] = {kWrapDefault, kWrapOnce, kWrapLoop, kWrapPingPong, kWrapHoldEnd};
inline constexpr ChoiceMember kWrapModeRow{"m_WrapMode", "wrapMode", kWrapDefault, kWrapHoldEnd, kWrapDefault, false,
                                           kWrapModes};
