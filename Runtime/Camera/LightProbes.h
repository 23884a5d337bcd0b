#pragma once

// Layer: the light-probe asset, below the textures and the rest of Runtime/Camera (Tests/Layers/LayerOrder.cmake).
// LightProbes: baked spherical-harmonics samples placed through a scene and
// connected into a tetrahedral mesh whose hull is closed by open cells.
// Lighting at a position is found by walking from cell to neighbouring cell
// to the one that contains it and blending its corners' coefficients.

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

// 27 floats: 9 coefficients for each of 3 colour channels.
struct LightProbeCoefficients
{
    float sh[27];

    static const char* GetTypeString() { return "LightmapData"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer);
};

// 3 rows x 4 columns, stored column by column.
struct Matrix3x4f
{
    float m_Data[12];

    float& Get(int row, int column) { return m_Data[column * 3 + row]; }
    float Get(int row, int column) const { return m_Data[column * 3 + row]; }

    static const char* GetTypeString() { return "Matrix3x4f"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer);
};

// An inner cell has four probe corners. An open cell outside the hull has
// the three corners of a hull triangle and a negative indices[3]: -1 when its
// equation is a cubic, any other negative value for a quadratic.
struct Tetrahedron
{
    int indices[4];
    // Neighbour k lies across the face opposite corner k; an open cell's
    // neighbour 3 is the inner cell behind its hull triangle.
    int neighbors[4];
    Matrix3x4f matrix;

    static const char* GetTypeString() { return "Tetrahedron"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer);
};

class LightProbes : public NamedObject
{
    ZORVO_DECLARE_OBJECT_CLASS(LightProbes, NamedObject, 197, false)
    ZORVO_DECLARE_SERIALIZE(LightProbes)
public:
    explicit LightProbes(MemoryLabel label) : NamedObject(label) {}

    // Loaded data whose cells name missing probes, rays or cells would make
    // the walk read outside the arrays: such cells are dropped with an error.
    void CheckConsistency() override;

    // The 27 blended coefficients at a position. With a remembered cell the
    // walk starts there and the cell found is stored back.
    void GetInterpolatedLightProbe(const Vector3f& position, int* rememberedCell, float outCoefficients[27]) const;
    // The walk from a start cell; afterwards the cell index holds the result.
    void FindCell(const Vector3f& position, int& cellIndex, float outWeights[4], int& outSteps) const;
    // The weights of a position in one cell; t is the open cell's ray parameter.
    void GetWeights(int cellIndex, const Vector3f& position, float outWeights[4], float& outT) const;

    // Replaces all sets; refused with an error unless count is 27 per probe.
    void SetCoefficients(const float* data, int floatCount);

    int GetProbeCount() const { return static_cast<int>(m_BakedPositions.size()); }
    int GetTetrahedraSize() const { return static_cast<int>(m_Tetrahedra.size()); }
    const dynamic_array<Vector3f>& GetPositions() const { return m_BakedPositions; }
    const dynamic_array<LightProbeCoefficients>& GetCoefficients() const { return m_BakedCoefficients; }

    // The baked data as a whole; for the loaders and the content tool.
    void SetBakedData(const dynamic_array<Vector3f>& positions, const dynamic_array<LightProbeCoefficients>& coefficients,
                      const dynamic_array<Tetrahedron>& tetrahedra, const dynamic_array<Vector3f>& hullRays);

private:
    void InterpolateAtPosition(const Vector3f& position, int* rememberedCell, int hint, float outCoefficients[27]) const;
    void GetOpenCellWeights(const Tetrahedron& cell, const Vector3f& position, float outWeights[4], float& outT) const;

    dynamic_array<Vector3f> m_BakedPositions;
    dynamic_array<LightProbeCoefficients> m_BakedCoefficients;
    dynamic_array<Tetrahedron> m_Tetrahedra;
    dynamic_array<Vector3f> m_HullRays;
};

template<class TransferFunction>
void LightProbeCoefficients::Transfer(TransferFunction& transfer)
{
    static const char* const kNames[27] = {
        "sh[0]",  "sh[1]",  "sh[2]",  "sh[3]",  "sh[4]",  "sh[5]",  "sh[6]",  "sh[7]",  "sh[8]",
        "sh[9]",  "sh[10]", "sh[11]", "sh[12]", "sh[13]", "sh[14]", "sh[15]", "sh[16]", "sh[17]",
        "sh[18]", "sh[19]", "sh[20]", "sh[21]", "sh[22]", "sh[23]", "sh[24]", "sh[25]", "sh[26]"};
    for (int i = 0; i < 27; ++i)
        transfer.Transfer(sh[i], kNames[i]);
}

template<class TransferFunction>
void Matrix3x4f::Transfer(TransferFunction& transfer)
{
    static const char* const kNames[12] = {"e00", "e01", "e02", "e03", "e10", "e11",
                                            "e12", "e13", "e20", "e21", "e22", "e23"};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            transfer.Transfer(Get(row, column), kNames[row * 4 + column]);
}

template<class TransferFunction>
void Tetrahedron::Transfer(TransferFunction& transfer)
{
    static const char* const kIndexNames[4] = {"indices[0]", "indices[1]", "indices[2]", "indices[3]"};
    static const char* const kNeighborNames[4] = {"neighbors[0]", "neighbors[1]", "neighbors[2]", "neighbors[3]"};
    for (int i = 0; i < 4; ++i)
        transfer.Transfer(indices[i], kIndexNames[i]);
    for (int i = 0; i < 4; ++i)
        transfer.Transfer(neighbors[i], kNeighborNames[i]);
    transfer.Transfer(matrix, "matrix");
}

template<class TransferFunction>
void LightProbes::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_BakedPositions, "bakedPositions");
    transfer.Transfer(m_BakedCoefficients, "bakedCoefficients");
    transfer.Transfer(m_Tetrahedra, "tetrahedra");
    transfer.Transfer(m_HullRays, "hullRays");
}

// The light probes of the current lightmap settings; null when none.
LightProbes* GetLightProbes();
void SetLightProbes(LightProbes* probes);

ZORVO_DECLARE_CLASS_REGISTRATION(LightProbes);
