#include "Runtime/GfxDevice/GLCheck.h"

#include <deque>

#include <gtest/gtest.h>

#include "Runtime/Utilities/LogAssert.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
std::deque<unsigned>& PendingErrors()
{
    static std::deque<unsigned> errors;
    return errors;
}

unsigned FakeGetError()
{
    if (PendingErrors().empty())
        return 0;
    const unsigned error = PendingErrors().front();
    PendingErrors().pop_front();
    return error;
}

unsigned StuckGetError()
{
    return 0x0505;
}
}

TEST(GLCheck, EveryPendingErrorIsReportedWithTheCall)
{
    PendingErrors() = {0x0500, 0x0502};
    LogRecorder reports;
    EXPECT_EQ(2, ReportPendingGLErrors(&FakeGetError, "glBindBuffer(GL_ARRAY_BUFFER, 7)", "Device.cpp", 42));
    ASSERT_EQ(2u, reports.Logs().size());
    EXPECT_EQ("OpenGLES error 0x0500 in Device.cpp:42\nGL_INVALID_ENUM: glBindBuffer(GL_ARRAY_BUFFER, 7)",
              reports.Logs()[0].message);
    EXPECT_EQ("OpenGLES error 0x0502 in Device.cpp:42\nGL_INVALID_OPERATION: glBindBuffer(GL_ARRAY_BUFFER, 7)",
              reports.Logs()[1].message);
    EXPECT_EQ(LogType_Error, reports.Logs()[0].logType);
}

TEST(GLCheck, NoErrorReportsNothing)
{
    PendingErrors().clear();
    LogRecorder reports;
    EXPECT_EQ(0, ReportPendingGLErrors(&FakeGetError, "glFinish()", "Device.cpp", 1));
    EXPECT_TRUE(reports.Logs().empty());
}

TEST(GLCheck, AContextThatNeverClearsItsErrorDoesNotHang)
{
    LogRecorder reports;
    EXPECT_EQ(8, ReportPendingGLErrors(&StuckGetError, "glFlush()", "Device.cpp", 3));
    EXPECT_EQ(8u, reports.Logs().size());
}

TEST(GLCheck, CheckedCallRunsTheCallOnce)
{
    PendingErrors().clear();
    int calls = 0;
    GL_CHECKED_CALL(&FakeGetError, ++calls);
    EXPECT_EQ(1, calls);
}

TEST(GLCheck, ErrorNames)
{
    EXPECT_STREQ("GL_INVALID_VALUE", GetGLErrorName(0x0501));
    EXPECT_STREQ("GL_OUT_OF_MEMORY", GetGLErrorName(0x0505));
    EXPECT_STREQ("GL_INVALID_FRAMEBUFFER_OPERATION", GetGLErrorName(0x0506));
    EXPECT_STREQ("GL_UNKNOWN_ERROR", GetGLErrorName(0x1234));
}
