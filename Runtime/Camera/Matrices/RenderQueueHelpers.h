#pragma once

// Putting an object's matrix on the graphics device, shared by everything
// that draws one object.

#include "Runtime/Math/Matrix4x4.h"

class Transform;

// The matrix becomes the device's world matrix; the transform type picks the
// normal rescaling and the back-face mirroring it implies.
void SetObjectMatrix(const Matrix4x4f& matrix, int transformType);
// The transform's world matrix and type; a non-uniform scale stays out of the
// matrix, as renderers apply it to the vertices themselves.
void SetObjectMatrixFromTransform(const Transform& transform);
