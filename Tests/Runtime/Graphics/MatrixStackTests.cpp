#include "Runtime/Graphics/MatrixStack.h"

#include <gtest/gtest.h>

#include "Runtime/Utilities/LogAssert.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
Matrix4x4f Translation(float x)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(x, 0.0f, 0.0f));
    return m;
}

bool IsIdentity(const Matrix4x4f& m)
{
    for (int i = 0; i < 16; ++i)
    {
        if (m[i] != (i % 5 == 0 ? 1.0f : 0.0f))
            return false;
    }
    return true;
}
}

TEST(MatrixStack, FifteenSavesFitAndTheSixteenthIsRefused)
{
    MatrixStack stack;
    LogRecorder reports;
    for (int i = 0; i < 15; ++i)
        stack.Push(Translation(float(i)));
    EXPECT_TRUE(reports.Logs().empty());
    EXPECT_EQ(16, stack.GetDepth());
    stack.Push(Translation(99.0f));
    ASSERT_EQ(1u, reports.Logs().size());
    EXPECT_EQ("Matrix stack full depth reached", reports.Logs()[0].message);
    EXPECT_EQ(LogType_Error, reports.Logs()[0].logType);
    EXPECT_EQ(16, stack.GetDepth());
    stack.Pop();
    EXPECT_EQ(14.0f, stack.GetMatrix()[12]);
}

TEST(MatrixStack, PopAfterResetIsRefusedAndKeepsTheIdentity)
{
    MatrixStack stack;
    stack.Push(Translation(3.0f));
    stack.Reset();
    LogRecorder reports;
    stack.Pop();
    ASSERT_EQ(1u, reports.Logs().size());
    EXPECT_EQ("Matrix stack empty", reports.Logs()[0].message);
    EXPECT_EQ(1, stack.GetDepth());
    EXPECT_TRUE(IsIdentity(stack.GetMatrix()));
}

TEST(MatrixStack, PopsReturnTheSavedValuesInReverseOrder)
{
    MatrixStack stack;
    stack.Push(Translation(1.0f));
    stack.Push(Translation(2.0f));
    stack.Pop();
    EXPECT_EQ(2.0f, stack.GetMatrix()[12]);
    stack.Pop();
    EXPECT_EQ(1.0f, stack.GetMatrix()[12]);
}
