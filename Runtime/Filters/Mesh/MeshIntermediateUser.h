#pragma once

#include "Runtime/Utilities/LinkedList.h"

// What draws a mesh for one frame (an intermediate renderer): the mesh tells
// it when the bounds change and when the mesh goes, and it forgets the mesh then.
class MeshIntermediateUser
{
public:
    MeshIntermediateUser() : m_MeshUserNode(this) {}
    MeshIntermediateUser(const MeshIntermediateUser&) = delete;
    MeshIntermediateUser& operator=(const MeshIntermediateUser&) = delete;
    virtual void OnMeshDestroyed() = 0;
    virtual void OnMeshChanged() = 0;
    ListNode<MeshIntermediateUser>& GetMeshUserNode() { return m_MeshUserNode; }

protected:
    ~MeshIntermediateUser() = default;

private:
    ListNode<MeshIntermediateUser> m_MeshUserNode;
};
