#include "ZEDI/Graph/BuiltinTypes.h"

#include "ZEDI/Graph/AttributeImage.h"
#include "ZEDI/Graph/AttributePool.h"
#include "ZEDI/Graph/AttributeValues.h"
#include "ZEDI/Graph/CameraNode.h"
#include "ZEDI/Graph/GraphCore.h"
#include "ZEDI/Graph/ImageSequence.h"
#include "ZEDI/Graph/MotionModelConstantVelocity.h"
#include "ZEDI/Graph/MultiGraph.h"
#include "ZEDI/Graph/Reporter.h"
#include "ZEDI/Graph/SourceNode.h"

namespace ZEDI::Kit {

namespace {

template <typename Node>
class BuiltinNodeFactory : public NodeFactory {
public:
    explicit BuiltinNodeFactory(const char* name) : name_(name) {}
    BaseNode* Create() override { return new Node(); }
    const char* GetName() const override { return name_; }

private:
    const char* name_;
};

template <typename Attribute>
class BuiltinAttributeFactory : public AttributeFactory {
public:
    BaseAttribute* Create(AttributePool* pool, bool pooled) override { return new Attribute(pool, pooled); }
    KitTypeId GetType() const override { return Attribute::GetClassType(); }
};

template <typename Node>
int32_t RegisterNode(GraphCore* core, const char* name)
{
    auto* factory = new BuiltinNodeFactory<Node>(name);
    if (core->RegisterNodeFactory(factory)) {
        return 1;
    }
    delete factory;
    return 0;
}

template <typename... Attributes>
int32_t RegisterAttributes(AttributePool* pool)
{
    int32_t accepted = 0;
    for (AttributeFactory* factory : {static_cast<AttributeFactory*>(new BuiltinAttributeFactory<Attributes>())...}) {
        if (pool->RegisterFactory(factory)) {
            ++accepted;
        } else {
            delete factory;
        }
    }
    return accepted;
}

}  // namespace

int32_t RegisterBuiltinNodeTypes(GraphCore* core)
{
    int32_t accepted = RegisterNode<CameraNode>(core, "Camera");
    accepted += RegisterNode<ImageSequence>(core, "ImageSequence");
    accepted += RegisterNode<Reporter>(core, "Reporter");
    accepted += RegisterNode<MotionModelConstantVelocity>(core, "MotionModelConstantVelocity");
    accepted += RegisterNode<MultiGraph>(core, "MultiGraph");
    accepted += RegisterNode<SourceNode>(core, "SourceNode");
    return accepted;
}

int32_t RegisterBuiltinAttributeTypes(AttributePool* pool)
{
    return RegisterAttributes<AttributeBLOB, AttributeBoolean, AttributeImage, AttributePose, AttributeString,
                              AttributeVec2F, AttributeVec3F, AttributeVec4F>(pool);
}

}  // namespace ZEDI::Kit
