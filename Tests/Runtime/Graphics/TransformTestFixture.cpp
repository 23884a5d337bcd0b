#include "Tests/Runtime/Graphics/TransformTestFixture.h"

#include <cmath>

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Tests/Support/ClassStartUp.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(TransformChangeListener, "Tests/Runtime/Graphics/TransformTestFixture.cpp")

namespace
{
void RecordTransformChanged(Zorvo::Component* receiver, int, MessageData& data)
{
    static_cast<TransformChangeListener*>(receiver)->receivedMasks.push_back(data.GetInt());
}
} // namespace

void TransformTest::SetUp()
{
    RegisterGameObjectClasses();
    RegisterClass_Transform();
    RegisterClass_TransformChangeListener();
    StartRegisteredClasses([] {
        Zorvo::GameObject::RegisterMessageHandler(TransformChangeListener::kClassID, kOnTransformChanged,
                                                  &RecordTransformChanged, kMessageParameterInt);
    });
}

void TransformTest::TearDown()
{
    for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
        Object::Delete(*it);
    m_Objects.clear();
    Object::CallClassCleanupFunctions();
    Zorvo::ResetGameObjectStateForTests();
    ResetObjectSystemForTests();
}

Zorvo::GameObject& TransformTest::MakeGameObject(const std::string& name)
{
    auto* gameObject = static_cast<Zorvo::GameObject*>(
        CreateObjectFromClassID(Zorvo::GameObject::kClassID, 0, kMemBaseObject, CreateLocked));
    m_Objects.push_back(gameObject);
    gameObject->Reset();
    gameObject->SetName(name);
    gameObject->Activate();
    return *gameObject;
}

Transform& TransformTest::MakeTransform(const std::string& name, Transform* parent)
{
    Zorvo::GameObject& gameObject = MakeGameObject(name);
    auto* transform = static_cast<Transform*>(CreateObjectFromClassID(Transform::kClassID, 0, kMemBaseObject, CreateLocked));
    m_Objects.push_back(transform);
    transform->Reset();
    gameObject.AddComponentInternal(transform);
    if (parent != nullptr)
        transform->SetParent(parent, 0);
    return *transform;
}

Transform& TransformTest::ExtendChain(Transform& root, int depth)
{
    Transform* leaf = &root;
    for (int i = 1; i < depth; ++i)
    {
        Transform& link = MakeTransform("link");
        EXPECT_TRUE(link.SetParent(leaf));
        leaf = &link;
    }
    return *leaf;
}

Transform& TransformTest::MakeDetachedTransform()
{
    auto* transform = static_cast<Transform*>(CreateObjectFromClassID(Transform::kClassID, 0, kMemBaseObject, CreateLocked));
    m_Objects.push_back(transform);
    transform->Reset();
    return *transform;
}

TransformChangeListener& TransformTest::AddListener(Transform& transform)
{
    TransformChangeListener& listener = AddTestComponent<TransformChangeListener>(transform);
    listener.receivedMasks.clear();
    return listener;
}

void ExpectNear(const Vector3f& expected, const Vector3f& actual, float tolerance)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

void ExpectNear(const Quaternionf& expected, const Quaternionf& actual, float tolerance)
{
    // q and -q are the same rotation.
    const float sign = Dot(expected, actual) < 0.0f ? -1.0f : 1.0f;
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(expected[i], sign * actual[i], tolerance) << "component " << i;
}

void ExpectNear(const Matrix4x4f& expected, const Matrix4x4f& actual, float tolerance)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected[i], actual[i], tolerance) << "element " << i;
}

Quaternionf RotationAboutY(float degrees)
{
    return AxisAngleToQuaternion(Vector3f(0.0f, 1.0f, 0.0f), degrees * 3.14159265f / 180.0f);
}
