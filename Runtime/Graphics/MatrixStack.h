#pragma once

// A fixed-depth save area of 4x4 matrices: the immediate-mode GL bindings
// keep one each for the view, world and projection matrices.

#include "Runtime/Math/Matrix4x4.h"

class MatrixStack
{
public:
    enum
    {
        kStackDepth = 16
    };

    MatrixStack() { Reset(); }

    // Depth 1, the identity on top.
    void Reset();
    // Stores m at the current level and goes one deeper; at most 15 saves
    // after a reset, then "Matrix stack full depth reached" is logged.
    void Push(const Matrix4x4f& m);
    // Back one level; past the first entry "Matrix stack empty" is logged.
    void Pop();
    const Matrix4x4f& GetMatrix() const { return m_Matrices[m_Depth - 1]; }
    int GetDepth() const { return m_Depth; }

private:
    Matrix4x4f m_Matrices[kStackDepth];
    int m_Depth = 1;
};
