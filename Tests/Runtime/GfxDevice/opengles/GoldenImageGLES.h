#pragma once

// Golden-image comparison for the device's pixel tests: the drawable is read
// back and compared with Tests/Fixtures/GfxDevice/opengles/<name>.png under a
// tolerance. When they differ (or the golden is missing) the actual image is
// kept in the build folder as Tests/GfxActual/opengles/<name>.actual.png for
// review and promotion (Tests/Fixtures/GfxDevice/promote); the source tree is
// only read.

#include <gtest/gtest.h>

#include <string>

#include "Platform/GLES/GLESContext.h"

::testing::AssertionResult MatchesGoldenImage(GLES::Context& context, const std::string& name);
