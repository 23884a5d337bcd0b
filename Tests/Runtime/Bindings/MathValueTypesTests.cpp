#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <mono/metadata/attrdefs.h>
#include <mono/metadata/class.h>
#include <mono/metadata/debug-helpers.h>
#include <mono/metadata/object.h>

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"
#include "Tests/Support/LogRecorder.h"

using namespace ScriptingTest;

namespace
{
// Runs every parameterless public static method of a C# test class; each
// throws with the failing case's text.
class MathTableTest : public testing::TestWithParam<const char*>
{
};

TEST_P(MathTableTest, EveryCasePasses)
{
    MonoClass* testClass = TestClass(GetParam());
    ASSERT_NE(testClass, nullptr) << GetParam();
    int methodsRun = 0;
    void* iterator = nullptr;
    while (MonoMethod* method = mono_class_get_methods(testClass, &iterator))
    {
        const uint32_t flags = mono_method_get_flags(method, nullptr);
        if ((flags & MONO_METHOD_ATTR_STATIC) == 0 || (flags & MONO_METHOD_ATTR_ACCESS_MASK) != MONO_METHOD_ATTR_PUBLIC ||
            mono_signature_get_param_count(mono_method_signature(method)) != 0)
            continue;
        MonoObject* exception = nullptr;
        mono_runtime_invoke(method, nullptr, nullptr, &exception);
        ++methodsRun;
        if (exception != nullptr)
        {
            MonoObject* nested = nullptr;
            MonoString* text = mono_object_to_string(exception, &nested);
            ADD_FAILURE() << GetParam() << "." << mono_method_get_name(method) << ": "
                          << (nested == nullptr ? ScriptingStringToCpp(text) : std::string("(no text)"));
        }
    }
    EXPECT_GT(methodsRun, 0) << "no test methods found in " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(MathValueTypes, MathTableTest,
                         testing::Values("VectorTests", "ColorTests", "QuaternionTests", "MathfTests", "MatrixTests",
                                         "GeometryTests"));
INSTANTIATE_TEST_SUITE_P(WebAndSerialization, MathTableTest,
                         testing::Values("WebTranscoderTests", "WebFormTests", "WWWTests", "SurrogateTests"));
INSTANTIATE_TEST_SUITE_P(GUI, MathTableTest, testing::Values("TextFieldEditorTests", "TouchScreenKeyboardTests"));
INSTANTIATE_TEST_SUITE_P(Locomotion, MathTableTest,
                         testing::Values("LocomotionUtilTests", "PointInterpolatorTests", "LegSolverTests",
                                         "LocomotionDrawingTests", "StepAnimatorTests"));

struct LayoutCase
{
    const char* managedType;
    const char* managedFields;
    std::size_t nativeSize;
    std::vector<std::size_t> nativeOffsets;
};

std::string Describe(std::size_t size, const std::vector<std::size_t>& offsets)
{
    std::string text = std::to_string(size) + ":";
    for (std::size_t i = 0; i < offsets.size(); ++i)
        text += (i > 0 ? "," : "") + std::to_string(offsets[i]);
    return text;
}

TEST(MathValueTypeLayout, ManagedStructsMatchTheNativeRecords)
{
    const LayoutCase cases[] = {
        {"Vector2", "x,y", sizeof(Vector2f), {offsetof(Vector2f, x), offsetof(Vector2f, y)}},
        {"Vector3", "x,y,z", sizeof(Vector3f), {offsetof(Vector3f, x), offsetof(Vector3f, y), offsetof(Vector3f, z)}},
        {"Vector4", "x,y,z,w", sizeof(Vector4f),
         {offsetof(Vector4f, x), offsetof(Vector4f, y), offsetof(Vector4f, z), offsetof(Vector4f, w)}},
        {"Quaternion", "x,y,z,w", sizeof(Quaternionf),
         {offsetof(Quaternionf, x), offsetof(Quaternionf, y), offsetof(Quaternionf, z), offsetof(Quaternionf, w)}},
        {"Color", "r,g,b,a", sizeof(ColorRGBAf),
         {offsetof(ColorRGBAf, r), offsetof(ColorRGBAf, g), offsetof(ColorRGBAf, b), offsetof(ColorRGBAf, a)}},
        {"Color32", "r,g,b,a", sizeof(ColorRGBA32),
         {offsetof(ColorRGBA32, r), offsetof(ColorRGBA32, g), offsetof(ColorRGBA32, b), offsetof(ColorRGBA32, a)}},
        {"Matrix4x4", "m00,m10,m01,m33", sizeof(Matrix4x4f),
         {offsetof(Matrix4x4f, m_Data), offsetof(Matrix4x4f, m_Data) + 1 * sizeof(float),
          offsetof(Matrix4x4f, m_Data) + 4 * sizeof(float), offsetof(Matrix4x4f, m_Data) + 15 * sizeof(float)}},
        {"Rect", "m_XMin,m_YMin,m_Width,m_Height", sizeof(Rectf),
         {offsetof(Rectf, x), offsetof(Rectf, y), offsetof(Rectf, width), offsetof(Rectf, height)}},
        {"Bounds", "m_Center,m_Extents", sizeof(AABB), {offsetof(AABB, m_Center), offsetof(AABB, m_Extent)}},
        {"Ray", "m_Origin,m_Direction", sizeof(Ray), {offsetof(Ray, m_Origin), offsetof(Ray, m_Direction)}},
        {"Plane", "m_Normal,m_Distance", sizeof(Plane), {offsetof(Plane, a), offsetof(Plane, d)}},
    };
    for (const LayoutCase& c : cases)
    {
        void* arguments[] = {CppStringToScripting(c.managedType), CppStringToScripting(c.managedFields)};
        EXPECT_EQ(CallStaticForString("MathLayout", "Describe", arguments), Describe(c.nativeSize, c.nativeOffsets))
            << c.managedType;
    }
}

TEST(MathValueTypeBindings, LookRotationOfZeroLogsAndGivesTheIdentity)
{
    LogRecorder capture;
    CallStatic("QuaternionTests", "NativeConstructions", nullptr);
    const std::vector<RecordedLog> entries = capture.Containing("Look rotation viewing vector is zero");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].mode, 4);
}
}
