#pragma once

// Conversions between world points and screen points of a camera's pixel
// rectangle. Screen z is the depth along the camera's view axis.

#include "Runtime/Camera/Matrices/RectInt.h"
#include "Runtime/Math/Matrix4x4.h"

bool ProjectPoint(const Vector3f& point, const Matrix4x4f& worldToClip, const Matrix4x4f& cameraToWorld,
                  const RectInt& rect, Vector3f& screenPoint);
// screenPoint.z is the wanted depth.
bool UnprojectPoint(const Vector3f& screenPoint, const Matrix4x4f& cameraToWorld, const Matrix4x4f& clipToWorld,
                    const RectInt& rect, Vector3f& worldPoint);
