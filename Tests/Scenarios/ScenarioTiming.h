#pragma once

#include <string>

#include "Tests/Support/PlayerProcess.h"

// A script reports a timed wait as "<prefix><elapsed> s, frame <delta> s":
// the game time since the wait began and the delta of the frame (or fixed
// step) that ended it, both read where it ended. The wait must end in the
// first frame at or past its length: not before, and not a frame later.
void ExpectEndedInTheFirstFramePast(const ProcessResult& run, const std::string& prefix, double wait);
