#include "Runtime/Math/Simd/BatchingKernels.h"
#include "Runtime/Math/Simd/MatrixKernels.h"
#include "Runtime/Math/Simd/SimdLevel.h"
#include "Runtime/Math/Simd/SkinningKernels.h"

#include "Runtime/Math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace
{
class ScopedSimdLevel
{
public:
    explicit ScopedSimdLevel(SimdLevel level) : m_Previous(GetSimdLevel()) { SetSimdLevel(level); }
    ~ScopedSimdLevel() { SetSimdLevel(m_Previous); }

private:
    SimdLevel m_Previous;
};

constexpr SimdLevel kAllLevels[] = {SimdLevel::kPlain, SimdLevel::kSSE2};

struct RandomSource
{
    std::mt19937 engine{20261216};

    float Float(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(engine); }
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine); }

    Matrix4x4f Matrix()
    {
        Matrix4x4f m;
        for (float& v : m.m_Data)
            v = Float(-2, 2);
        return m;
    }

    std::vector<uint8_t> Floats(size_t count)
    {
        std::vector<float> values(count);
        for (float& v : values)
            v = Float(-10, 10);
        std::vector<uint8_t> bytes(count * 4);
        std::memcpy(bytes.data(), values.data(), bytes.size());
        return bytes;
    }
};

std::vector<float> AsFloats(const std::vector<uint8_t>& bytes, size_t offset, size_t count)
{
    std::vector<float> values(count);
    std::memcpy(values.data(), bytes.data() + offset, count * 4);
    return values;
}

const char* LevelName(SimdLevel level)
{
    return level == SimdLevel::kSSE2 ? "sse2" : "plain";
}

// Runs a fixture's kernel at each level and compares the bytes written.
template<class Fixture>
void ExpectBitIdenticalAcrossLevels(const Fixture& fixture, const std::string& what)
{
    std::vector<uint8_t> out[2];
    for (int level = 0; level < 2; ++level)
    {
        ScopedSimdLevel scope(kAllLevels[level]);
        out[level] = fixture.Run();
    }
    EXPECT_EQ(out[0], out[1]) << what;
}

// ---- matrix kernels -------------------------------------------------------

class MatrixKernelTest : public testing::TestWithParam<SimdLevel>
{
protected:
    ScopedSimdLevel m_Level{GetParam()};
    RandomSource m_Random;
};

TEST_P(MatrixKernelTest, MultiplyMatchesTheDefinition)
{
    const Matrix4x4f a = m_Random.Matrix();
    const Matrix4x4f b = m_Random.Matrix();
    Matrix4x4f out;
    MultiplyMatrices4x4(&a, &b, &out);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
        {
            double expected = 0;
            for (int k = 0; k < 4; ++k)
                expected += double(a.Get(row, k)) * b.Get(k, column);
            EXPECT_NEAR(expected, out.Get(row, column), 1e-5);
        }
}

TEST_P(MatrixKernelTest, MultiplyAndTransposeMayWriteOverTheirInput)
{
    const Matrix4x4f a = m_Random.Matrix();
    const Matrix4x4f b = m_Random.Matrix();
    Matrix4x4f separate;
    MultiplyMatrices4x4(&a, &b, &separate);

    Matrix4x4f overLhs = a;
    MultiplyMatrices4x4(&overLhs, &b, &overLhs);
    EXPECT_EQ(0, std::memcmp(&separate, &overLhs, sizeof(separate)));

    Matrix4x4f overRhs = b;
    MultiplyMatrices4x4(&a, &overRhs, &overRhs);
    EXPECT_EQ(0, std::memcmp(&separate, &overRhs, sizeof(separate)));

    Matrix4x4f transposed = a;
    TransposeMatrix4x4(&transposed, &transposed);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(a.Get(row, column), transposed.Get(column, row));

    Matrix4x4f copy;
    CopyMatrix(a.m_Data, copy.m_Data);
    EXPECT_EQ(0, std::memcmp(&a, &copy, sizeof(a)));
}

TEST_P(MatrixKernelTest, ArrayWithBaseComposesBaseThenPairs)
{
    const Matrix4x4f base = m_Random.Matrix();
    std::vector<Matrix4x4f> a(5), b(5), out(6, Matrix4x4f::identity);
    for (size_t i = 0; i < a.size(); ++i)
    {
        a[i] = m_Random.Matrix();
        b[i] = m_Random.Matrix();
    }
    MultiplyMatrixArrayWithBase4x4(&base, a.data(), b.data(), out.data(), 5);
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_TRUE(CompareApproximately(base * (a[i] * b[i]), out[i], 1e-4f)) << i;
    EXPECT_EQ(0, std::memcmp(&Matrix4x4f::identity, &out[5], sizeof(Matrix4x4f))); // one past the count is untouched

    MultiplyMatrixArrayWithBase4x4(&base, a.data(), b.data(), out.data() + 5, 0);
    EXPECT_EQ(0, std::memcmp(&Matrix4x4f::identity, &out[5], sizeof(Matrix4x4f)));
}

INSTANTIATE_TEST_SUITE_P(Levels, MatrixKernelTest, testing::ValuesIn(kAllLevels),
                         [](const testing::TestParamInfo<SimdLevel>& info) { return std::string(LevelName(info.param)); });

TEST(MatrixKernelLevels, BitIdenticalOnRandomInput)
{
    RandomSource random;
    for (int trial = 0; trial < 200; ++trial)
    {
        const Matrix4x4f a = random.Matrix(), b = random.Matrix(), c = random.Matrix();
        Matrix4x4f product[2], transposed[2], composed[2];
        for (int level = 0; level < 2; ++level)
        {
            ScopedSimdLevel scope(kAllLevels[level]);
            MultiplyMatrices4x4(&a, &b, &product[level]);
            TransposeMatrix4x4(&a, &transposed[level]);
            MultiplyMatrixArrayWithBase4x4(&a, &b, &c, &composed[level], 1);
        }
        ASSERT_EQ(0, std::memcmp(&product[0], &product[1], sizeof(Matrix4x4f))) << trial;
        ASSERT_EQ(0, std::memcmp(&transposed[0], &transposed[1], sizeof(Matrix4x4f))) << trial;
        ASSERT_EQ(0, std::memcmp(&composed[0], &composed[1], sizeof(Matrix4x4f))) << trial;
    }
}

// ---- skinning kernels -----------------------------------------------------

struct SkinVariant
{
    int bones;
    SkinChannels channels;
    int copyFloats;
};

std::vector<SkinVariant> AllSkinVariants()
{
    std::vector<SkinVariant> variants;
    for (int bones : {1, 2, 4})
        for (SkinChannels channels : {SkinChannels::kPositions, SkinChannels::kNormals, SkinChannels::kTangents})
            for (int copyFloats : {2, 4})
                variants.push_back({bones, channels, copyFloats});
    return variants;
}

std::string VariantName(const SkinVariant& v)
{
    static const char* kChannels[] = {"Positions", "Normals", "Tangents"};
    return std::to_string(v.bones) + "Bones" + kChannels[static_cast<int>(v.channels)] + std::to_string(v.copyFloats);
}

// A skin job's data: influences stored as the kernels read them.
struct SkinFixture
{
    SkinVariant variant;
    int vertexCount;
    std::vector<Matrix4x4f> bones;
    std::vector<uint8_t> input;
    std::vector<uint8_t> influences;

    int Stride() const { return SkinVertexSize(variant.channels, variant.copyFloats); }

    static SkinFixture Random(const SkinVariant& variant, int vertexCount, RandomSource& random)
    {
        SkinFixture f{variant, vertexCount, {}, {}, {}};
        for (int i = 0; i < 7; ++i)
            f.bones.push_back(random.Matrix());
        f.input = random.Floats(size_t(f.Stride()) / 4 * vertexCount);
        for (int v = 0; v < vertexCount; ++v)
        {
            if (variant.bones == 1)
                f.AppendInfluence(int32_t(random.Int(0, 6)));
            else if (variant.bones == 2)
                f.AppendInfluence(BoneInfluence2{{random.Float(0, 1), random.Float(0, 1)}, {random.Int(0, 6), random.Int(0, 6)}});
            else
                f.AppendInfluence(BoneInfluence{{random.Float(0, 1), random.Float(0, 1), 0.0f, random.Float(0, 1)},
                                                {random.Int(0, 6), random.Int(0, 6), random.Int(0, 6), random.Int(0, 6)}});
        }
        return f;
    }

    template<class T> void AppendInfluence(const T& record)
    {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&record);
        influences.insert(influences.end(), p, p + sizeof(T));
    }

    std::vector<uint8_t> Run() const
    {
        std::vector<uint8_t> out(input.size(), 0xCD);
        SkinVerticesKernel kernel = GetSkinVerticesKernel(variant.bones, variant.channels, variant.copyFloats);
        kernel(bones.data(), input.data(), input.data() + input.size(), influences.data(), out.data());
        return out;
    }

    // The skinning matrix of vertex v, blended element by element.
    Matrix4x4f Blend(int v) const
    {
        if (variant.bones == 1)
        {
            int32_t index;
            std::memcpy(&index, influences.data() + v * 4, 4);
            return bones[index];
        }
        const size_t size = variant.bones == 2 ? sizeof(BoneInfluence2) : sizeof(BoneInfluence);
        float weights[4];
        int32_t indices[4];
        std::memcpy(weights, influences.data() + v * size, variant.bones * 4);
        std::memcpy(indices, influences.data() + v * size + variant.bones * 4, variant.bones * 4);
        Matrix4x4f m;
        m.SetZero();
        for (int k = 0; k < variant.bones; ++k)
            for (int i = 0; i < 16; ++i)
                m[i] += weights[k] * bones[indices[k]][i];
        return m;
    }
};

void ExpectFloatsNear(const std::vector<float>& expected, const std::vector<float>& actual, const std::string& what)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(expected[i], actual[i], 1e-3f) << what << " component " << i;
}

class SkinKernelTest : public testing::TestWithParam<std::tuple<SimdLevel, SkinVariant>>
{
protected:
    ScopedSimdLevel m_Level{std::get<0>(GetParam())};
    SkinVariant m_Variant = std::get<1>(GetParam());
    RandomSource m_Random;
};

TEST_P(SkinKernelTest, MatchesTheReferenceBehaviour)
{
    const SkinFixture f = SkinFixture::Random(m_Variant, 23, m_Random);
    const std::vector<uint8_t> out = f.Run();
    const bool normals = m_Variant.channels != SkinChannels::kPositions;
    const bool tangents = m_Variant.channels == SkinChannels::kTangents;
    const int copyOffset = normals ? 24 : 12;
    const int copyBytes = m_Variant.copyFloats * 4;
    for (int v = 0; v < f.vertexCount; ++v)
    {
        const size_t base = size_t(v) * f.Stride();
        const Matrix4x4f m = f.Blend(v);
        const std::vector<float> position = AsFloats(f.input, base, 3);
        const Vector3f p = m.MultiplyPoint3(Vector3f(position.data()));
        ExpectFloatsNear({p.x, p.y, p.z}, AsFloats(out, base, 3), "position");
        if (normals)
        {
            const Vector3f n = m.MultiplyVector3(Vector3f(AsFloats(f.input, base + 12, 3).data()));
            ExpectFloatsNear({n.x, n.y, n.z}, AsFloats(out, base + 12, 3), "normal");
        }
        EXPECT_EQ(0, std::memcmp(f.input.data() + base + copyOffset, out.data() + base + copyOffset, copyBytes)) << "copied block";
        if (tangents)
        {
            const size_t t = base + copyOffset + copyBytes;
            const std::vector<float> tangent = AsFloats(f.input, t, 4);
            const Vector3f r = m.MultiplyVector3(Vector3f(tangent.data()));
            ExpectFloatsNear({r.x, r.y, r.z, tangent[3]}, AsFloats(out, t, 4), "tangent");
        }
    }
}

TEST_P(SkinKernelTest, IdentityBonesReproduceTheInputExactly)
{
    SkinFixture f = SkinFixture::Random(m_Variant, 9, m_Random);
    for (Matrix4x4f& bone : f.bones)
        bone = Matrix4x4f::identity;
    if (m_Variant.bones > 1)
    {
        // Weights summing to 1 exactly: 1 and then zeros.
        const size_t size = m_Variant.bones == 2 ? sizeof(BoneInfluence2) : sizeof(BoneInfluence);
        for (int v = 0; v < f.vertexCount; ++v)
        {
            float weights[4] = {1, 0, 0, 0};
            std::memcpy(f.influences.data() + v * size, weights, m_Variant.bones * 4);
        }
    }
    EXPECT_EQ(f.input, f.Run());
}

TEST_P(SkinKernelTest, EmptyRangeWritesNothing)
{
    const SkinFixture f = SkinFixture::Random(m_Variant, 1, m_Random);
    std::vector<uint8_t> out(f.input.size(), 0xCD);
    GetSkinVerticesKernel(m_Variant.bones, m_Variant.channels, m_Variant.copyFloats)(
        f.bones.data(), f.input.data(), f.input.data(), f.influences.data(), out.data());
    EXPECT_EQ(std::vector<uint8_t>(f.input.size(), 0xCD), out);
}

INSTANTIATE_TEST_SUITE_P(AllVariants, SkinKernelTest, testing::Combine(testing::ValuesIn(kAllLevels), testing::ValuesIn(AllSkinVariants())),
                         [](const testing::TestParamInfo<std::tuple<SimdLevel, SkinVariant>>& info) {
                             return std::string(LevelName(std::get<0>(info.param))) + "_" + VariantName(std::get<1>(info.param));
                         });

TEST(SkinKernelLevels, BitIdenticalOnRandomInput)
{
    RandomSource random;
    for (const SkinVariant& variant : AllSkinVariants())
    {
        ExpectBitIdenticalAcrossLevels(SkinFixture::Random(variant, 101, random), VariantName(variant));
    }
}

TEST(SkinKernelSelection, OnlyTheEighteenLayoutsHaveKernels)
{
    EXPECT_EQ(nullptr, GetSkinVerticesKernel(1, SkinChannels::kNormals, 3));
    EXPECT_EQ(nullptr, GetSkinVerticesKernel(3, SkinChannels::kNormals, 2));
    EXPECT_EQ(nullptr, GetSkinVerticesKernel(2, SkinChannels::kPositions, 0));
    for (const SkinVariant& v : AllSkinVariants())
        EXPECT_NE(nullptr, GetSkinVerticesKernel(v.bones, v.channels, v.copyFloats)) << VariantName(v);
    EXPECT_EQ(20, SkinVertexSize(SkinChannels::kPositions, 2));
    EXPECT_EQ(40, SkinVertexSize(SkinChannels::kNormals, 4));
    EXPECT_EQ(56, SkinVertexSize(SkinChannels::kTangents, 4));
}

class SkinKernelExamples : public testing::TestWithParam<SimdLevel>
{
protected:
    ScopedSimdLevel m_Level{GetParam()};
};

TEST_P(SkinKernelExamples, TwoBoneWeightsAreUsedAsStored)
{
    Matrix4x4f bones[2];
    bones[0].SetTranslate(Vector3f(2, 0, 0));
    bones[1].SetTranslate(Vector3f(0, 2, 0));
    const float vertex[5] = {0, 0, 0, 7, 8}; // position, copied block
    struct Case { float w0, w1; Vector3f expected; };
    const Case cases[] = {{0.5f, 0.5f, {1, 1, 0}}, {0.5f, 0.25f, {1, 0.5f, 0}}};
    for (const Case& c : cases)
    {
        const BoneInfluence2 influence{{c.w0, c.w1}, {0, 1}};
        float out[5] = {};
        SkinVertices2BonesPositions2(bones, vertex, vertex + 5, &influence, out);
        EXPECT_EQ(c.expected, Vector3f(out));
        EXPECT_EQ(7.0f, out[3]);
        EXPECT_EQ(8.0f, out[4]);
    }
}

TEST_P(SkinKernelExamples, NormalsAreNotRenormalised)
{
    Matrix4x4f bone;
    bone.SetScale(Vector3f(3, 3, 3));
    const float vertex[8] = {1, 1, 1, 0, 1, 0, 5, 6};
    const int32_t index = 0;
    float out[8] = {};
    SkinVertices1BoneNormals2(&bone, vertex, vertex + 8, &index, out);
    EXPECT_EQ(Vector3f(3, 3, 3), Vector3f(out));
    EXPECT_EQ(Vector3f(0, 3, 0), Vector3f(out + 3));
}

INSTANTIATE_TEST_SUITE_P(Levels, SkinKernelExamples, testing::ValuesIn(kAllLevels),
                         [](const testing::TestParamInfo<SimdLevel>& info) { return std::string(LevelName(info.param)); });

// ---- batching kernels -----------------------------------------------------

struct BatchVariant
{
    BatchChannels channels;
    int extraWords;
};

std::vector<BatchVariant> AllBatchVariants()
{
    std::vector<BatchVariant> variants;
    for (BatchChannels channels : {BatchChannels::kPositions, BatchChannels::kNormals, BatchChannels::kTangents})
        for (int extra = 0; extra < kBatchExtraVariants; ++extra)
            variants.push_back({channels, extra});
    return variants;
}

std::string VariantName(const BatchVariant& v)
{
    static const char* kChannels[] = {"Positions", "Normals", "Tangents"};
    return std::string(kChannels[static_cast<int>(v.channels)]) + std::to_string(v.extraWords);
}

// Three interleaved streams in one buffer, as the batching code lays them
// out: position (and normal), then the extra block, then the tangent.
struct BatchFixture
{
    BatchVariant variant;
    int vertexCount;
    int stride;
    Matrix4x4f matrix;
    std::vector<uint8_t> vertices;

    bool Normals() const { return variant.channels != BatchChannels::kPositions; }
    bool Tangents() const { return variant.channels == BatchChannels::kTangents; }
    int ExtraOffset() const { return Normals() ? 24 : 12; }
    int TangentOffset() const { return ExtraOffset() + variant.extraWords * 4; }
    int OutputSize() const { return 12 + (Normals() ? 12 : 0) + variant.extraWords * 4 + (Tangents() ? 16 : 0); }

    static BatchFixture Random(const BatchVariant& variant, int vertexCount, RandomSource& random)
    {
        BatchFixture f{variant, vertexCount, 0, random.Matrix(), {}};
        // Room for every channel plus a word the kernels must skip.
        f.stride = f.TangentOffset() + 16 + 4;
        f.vertices = random.Floats(size_t(f.stride) / 4 * vertexCount);
        return f;
    }

    std::vector<uint8_t> Run() const
    {
        std::vector<uint8_t> out(size_t(OutputSize()) * vertexCount, 0xCD);
        const uint8_t* begin = vertices.data();
        GetTransformVerticesKernel(variant.channels, variant.extraWords)(
            begin, begin + vertices.size(), begin + ExtraOffset(), matrix, out.data(), stride, begin + TangentOffset());
        return out;
    }
};

class BatchKernelTest : public testing::TestWithParam<std::tuple<SimdLevel, BatchVariant>>
{
protected:
    ScopedSimdLevel m_Level{std::get<0>(GetParam())};
    BatchVariant m_Variant = std::get<1>(GetParam());
    RandomSource m_Random;
};

TEST_P(BatchKernelTest, WritesDenselyPackedTransformedVertices)
{
    const BatchFixture f = BatchFixture::Random(m_Variant, 17, m_Random);
    const std::vector<uint8_t> out = f.Run();
    for (int v = 0; v < f.vertexCount; ++v)
    {
        const size_t in = size_t(v) * f.stride;
        size_t o = size_t(v) * f.OutputSize();
        const Vector3f p = f.matrix.MultiplyPoint3(Vector3f(AsFloats(f.vertices, in, 3).data()));
        ExpectFloatsNear({p.x, p.y, p.z}, AsFloats(out, o, 3), "position");
        o += 12;
        if (f.Normals())
        {
            const Vector3f n = f.matrix.MultiplyVector3(Vector3f(AsFloats(f.vertices, in + 12, 3).data()));
            ExpectFloatsNear({n.x, n.y, n.z}, AsFloats(out, o, 3), "normal");
            o += 12;
        }
        EXPECT_EQ(0, std::memcmp(f.vertices.data() + in + f.ExtraOffset(), out.data() + o, m_Variant.extraWords * 4)) << "extra block";
        o += m_Variant.extraWords * 4;
        if (f.Tangents())
        {
            const std::vector<float> tangent = AsFloats(f.vertices, in + f.TangentOffset(), 4);
            const Vector3f t = f.matrix.MultiplyVector3(Vector3f(tangent.data()));
            ExpectFloatsNear({t.x, t.y, t.z, tangent[3]}, AsFloats(out, o, 4), "tangent");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllVariants, BatchKernelTest, testing::Combine(testing::ValuesIn(kAllLevels), testing::ValuesIn(AllBatchVariants())),
                         [](const testing::TestParamInfo<std::tuple<SimdLevel, BatchVariant>>& info) {
                             return std::string(LevelName(std::get<0>(info.param))) + "_" + VariantName(std::get<1>(info.param));
                         });

TEST(BatchKernelLevels, BitIdenticalOnRandomInput)
{
    RandomSource random;
    for (const BatchVariant& variant : AllBatchVariants())
    {
        ExpectBitIdenticalAcrossLevels(BatchFixture::Random(variant, 57, random), VariantName(variant));
    }
}

TEST(BatchKernelSelection, NamedEntriesAreTheTableEntries)
{
    // Colour, uv0 and uv1 make 20 bytes copied after position and normal.
    const float vertex[11] = {1, 2, 3, 0, 0, 1, 10, 11, 12, 13, 14};
    Matrix4x4f m;
    m.SetTranslate(Vector3f(1, 1, 1));
    float out[11] = {};
    TransformVerticesNormals5(vertex, vertex + 11, vertex + 6, m, out, sizeof(vertex), nullptr);
    EXPECT_EQ(Vector3f(2, 3, 4), Vector3f(out));
    EXPECT_EQ(Vector3f(0, 0, 1), Vector3f(out + 3));
    EXPECT_EQ(0, std::memcmp(vertex + 6, out + 6, 20));
    EXPECT_EQ(nullptr, GetTransformVerticesKernel(BatchChannels::kPositions, 6));
}
}
