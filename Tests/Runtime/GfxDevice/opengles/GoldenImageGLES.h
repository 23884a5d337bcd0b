#pragma once

// Golden-image comparison for the device's pixel tests: the drawable is read
// back and compared with Tests/Fixtures/GfxDevice/opengles/<name>.png under a
// tolerance. When they differ (or the golden is missing) the actual image is
// written beside it as <name>.actual.png for review and promotion
// (Tests/Fixtures/GfxDevice/promote); the golden itself is never written.

#include <gtest/gtest.h>

#include <string>

#include "Platform/GLES/GLESContext.h"

::testing::AssertionResult MatchesGoldenImage(GLES::Context& context, const std::string& name);
