#pragma once
// Small nodes for driving real graphs in tests.

#include "ZEDI/Graph/BaseNode.h"

#include <atomic>
#include <functional>

namespace graphtest {

// Counts its passes and runs an optional action in each.
class CountingNode : public ZEDI::Kit::BaseNode {
public:
    explicit CountingNode(const char* name = "Counting", uint32_t inputs = 1, uint32_t outputs = 1)
        : BaseNode(inputs, outputs, name)
    {
    }

    bool Configure(const TiXmlElement*) override { return true; }
    void Process() override
    {
        ++passes;
        if (action) {
            action();
        }
    }

    std::atomic<int> passes{0};
    std::function<void()> action;
};

// A node that exposes no interface at all, not even "INode".
class HiddenNode : public CountingNode {
public:
    bool QueryInterface(KitTypeId, ZEDI::Kit::Object**) const override { return false; }
};

}  // namespace graphtest
