#pragma once

// Tree: on a tree placed as an ordinary object, hands the wind over its
// mesh renderer's bounds to the tree shader just before it is drawn, as the
// terrain's own trees get it.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Serialize/TransferBase.h"

class Tree : public Zorvo::Component
{
    ZORVO_DECLARE_OBJECT_CLASS(Tree, Zorvo::Component, 193, false)
    ZORVO_DECLARE_SERIALIZE(Tree)
public:
    explicit Tree(MemoryLabel label) : Zorvo::Component(label) {}

    static void InitializeClass();
    static void CleanupClass() {}

    // Asks the renderers to send "OnWillRenderObject".
    int GetMessageMask() override { return Zorvo::kOnWillRenderObject; }
    // Replaces the mesh renderer's property block by one holding only "_Wind".
    void OnWillRenderObject();
};

template<class TransferFunction>
void Tree::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

ZORVO_DECLARE_CLASS_REGISTRATION(Tree);
