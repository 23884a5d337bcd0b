#include "Runtime/Misc/PlayerFrameCounter.h"

namespace
{
int s_FrameCounter = 0;
}

int GetPlayerFrameCounter()
{
    return s_FrameCounter;
}

void AdvancePlayerFrameCounter()
{
    ++s_FrameCounter;
}

void ResetPlayerFrameCounter()
{
    s_FrameCounter = 0;
}
