#pragma once

// Immediate drawing of a mesh with whatever pass is applied on the device:
// these helpers set matrices and draw, nothing else.

#include <cstdint>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

class Mesh;
class VBO;
struct VertexChannelBindings;

// Submesh -1 draws every submesh in order.
inline constexpr int kDrawAllSubMeshes = -1;

// An index past the last submesh draws the last one.
void DrawVBOSubMesh(VBO& vbo, const Mesh& mesh, const VertexChannelBindings& channels, int subMeshIndex,
                    uint32_t missingChannels);
// Nothing when the mesh has no device buffer.
void DrawMeshRaw(const VertexChannelBindings& channels, Mesh& mesh, int subMeshIndex);
// The object matrix is put on the device for the draw; the device's view and
// world matrices are as before afterwards.
void DrawMeshWithMatrix(const VertexChannelBindings& channels, Mesh& mesh, const Matrix4x4f& matrix,
                        int subMeshIndex, int transformType);
void DrawMeshNow(const VertexChannelBindings& channels, Mesh& mesh, const Matrix4x4f& matrix, int subMeshIndex);
// The matrix is translate(position) x rotate(rotation), a unit quaternion.
void DrawMeshNow(const VertexChannelBindings& channels, Mesh& mesh, const Vector3f& position,
                 const Quaternionf& rotation, int subMeshIndex);
