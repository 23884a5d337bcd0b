#include "ZEDI/Graph/CaptureNodeTypes.h"

#include "ZEDI/Graph/Camera.h"
#include "ZEDI/Graph/GraphCore.h"
#include "ZEDI/Graph/ImageSequence.h"

namespace ZEDI {

namespace {

template <typename Node>
class CaptureNodeFactory : public NodeFactory {
public:
    explicit CaptureNodeFactory(const char* name) : name_(name) {}
    BaseNode* Create() override { return new Node(); }
    const char* GetName() const override { return name_; }

private:
    const char* name_;
};

template <typename Node>
int32_t Register(GraphCore* core, const char* name)
{
    auto* factory = new CaptureNodeFactory<Node>(name);
    if (core->RegisterNodeFactory(factory)) {
        return 1;
    }
    delete factory;
    return 0;
}

}  // namespace

int32_t RegisterCaptureNodeTypes(GraphCore* core)
{
    return Register<Camera>(core, "Camera") + Register<ImageSequence>(core, "ImageSequence");
}

}  // namespace ZEDI
