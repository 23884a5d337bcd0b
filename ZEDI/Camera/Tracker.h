#pragma once
// Trackers bound to a camera: the public tracker object, the implementation
// that works in the camera's processing graph, the results it hands to each
// frame's tracking state, and the factory that makes both by type name.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Base/KitTypeRegistry.h"

#include <cstdint>

namespace ZEDI::Kit {

class AttributeStore;
class DeviceProfileMode;
class GraphCore;
class INode;
class NodeFactory;

class Result : public BaseType {
    KIT_DECLARE_TYPE();
};

class Tracker : public BaseType {
    KIT_DECLARE_TYPE();
};

using ResultList = KitArray<Result*>;

class TrackerImpl : public BaseType {
    KIT_DECLARE_TYPE();

public:
    virtual bool init() = 0;
    virtual void deinit() = 0;
    virtual uint32_t getNodeFactoryCount() = 0;
    // Handed over: the core keeps a factory it accepts and deletes one it refuses.
    virtual NodeFactory* getNodeFactory(uint32_t index) = 0;
    virtual bool attachToGraph(GraphCore* graph, INode* cameraNode) = 0;
    virtual void detachFromGraph(GraphCore* graph, INode* cameraNode) = 0;
    virtual void onBindingsChanged() = 0;
    virtual void collectResults(AttributeStore* store, ResultList* results, double frameTime) = 0;
    // True when the implementation took the result back; otherwise it is deleted.
    virtual bool releaseResult(Result* result);
    // Mode is none without a device profile.
    virtual void onVideoModeChanged(const DeviceProfileMode* mode) = 0;
};

class TrackerFactory {
public:
    virtual ~TrackerFactory() = default;
    virtual const char* getTypeName() const = 0;
    virtual bool create(Tracker** tracker, TrackerImpl** implementation) = 0;
};

}  // namespace ZEDI::Kit
