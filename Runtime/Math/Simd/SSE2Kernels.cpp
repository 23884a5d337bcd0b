// The SSE2 bodies. The applied matrix stays in four registers for the whole
// loop; each transformed channel costs three or four multiply-adds. Sums run
// in the same order as the plain bodies, so results are bit-identical.

#include "Runtime/Math/Simd/KernelSet.h"

#include "Runtime/Math/Matrix4x4.h"

#include <cstring>
#include <emmintrin.h>

namespace
{
// Prefetch distances ahead of the current input, in bytes.
constexpr uintptr_t kOneBonePrefetch = 256;
constexpr uintptr_t kFourBonePrefetch = 512;
constexpr uintptr_t kBatchPrefetch = 512;

struct Columns
{
    __m128 c[4];
};

struct SSE2Isa
{
    // Prefetching never faults, so the address may lie past the input's end.
    static void PrefetchAhead(const void* p, uintptr_t distance)
    {
        _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(p) + distance), _MM_HINT_T0);
    }

    static Columns LoadColumns(const Matrix4x4f& m)
    {
        return Columns{{_mm_loadu_ps(m.m_Data), _mm_loadu_ps(m.m_Data + 4), _mm_loadu_ps(m.m_Data + 8), _mm_loadu_ps(m.m_Data + 12)}};
    }

    static Columns Weighted(const Matrix4x4f& m, __m128 w)
    {
        const Columns c = LoadColumns(m);
        return Columns{{_mm_mul_ps(c.c[0], w), _mm_mul_ps(c.c[1], w), _mm_mul_ps(c.c[2], w), _mm_mul_ps(c.c[3], w)}};
    }

    static Columns Add(const Columns& a, const Columns& b)
    {
        return Columns{{_mm_add_ps(a.c[0], b.c[0]), _mm_add_ps(a.c[1], b.c[1]), _mm_add_ps(a.c[2], b.c[2]), _mm_add_ps(a.c[3], b.c[3])}};
    }

    static Columns BlendBones(const Matrix4x4f* bones, int32_t index)
    {
        return LoadColumns(bones[index]);
    }

    static Columns BlendBones(const Matrix4x4f* bones, const BoneInfluence2& influence)
    {
        return Add(Weighted(bones[influence.boneIndex[0]], _mm_set1_ps(influence.weight[0])),
                   Weighted(bones[influence.boneIndex[1]], _mm_set1_ps(influence.weight[1])));
    }

    static Columns BlendBones(const Matrix4x4f* bones, const BoneInfluence& influence)
    {
        Columns m = Add(Weighted(bones[influence.boneIndex[0]], _mm_set1_ps(influence.weight[0])),
                        Weighted(bones[influence.boneIndex[1]], _mm_set1_ps(influence.weight[1])));
        m = Add(m, Weighted(bones[influence.boneIndex[2]], _mm_set1_ps(influence.weight[2])));
        return Add(m, Weighted(bones[influence.boneIndex[3]], _mm_set1_ps(influence.weight[3])));
    }

    static __m128 CombineColumns(const Columns& m, __m128 v)
    {
        const __m128 x = _mm_shuffle_ps(v, v, _MM_SHUFFLE(0, 0, 0, 0));
        const __m128 y = _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1));
        const __m128 z = _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 2, 2, 2));
        return _mm_add_ps(_mm_add_ps(_mm_mul_ps(m.c[0], x), _mm_mul_ps(m.c[1], y)), _mm_mul_ps(m.c[2], z));
    }

    // Three floats without reading past them: the last vertex may end a buffer.
    static __m128 Load3(const uint8_t* p)
    {
        const __m128 xy = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
        const __m128 z = _mm_load_ss(reinterpret_cast<const float*>(p + 8));
        return _mm_movelh_ps(xy, z);
    }

    static void Store3(uint8_t* p, __m128 v)
    {
        _mm_storel_pi(reinterpret_cast<__m64*>(p), v);
        _mm_store_ss(reinterpret_cast<float*>(p + 8), _mm_movehl_ps(v, v));
    }

    static void TransformPoint(const Columns& m, const uint8_t* in, uint8_t* out)
    {
        Store3(out, _mm_add_ps(CombineColumns(m, Load3(in)), m.c[3]));
    }

    static void TransformDirection(const Columns& m, const uint8_t* in, uint8_t* out)
    {
        Store3(out, CombineColumns(m, Load3(in)));
    }

    static void TransformTangent(const Columns& m, const uint8_t* in, uint8_t* out)
    {
        Store3(out, CombineColumns(m, _mm_loadu_ps(reinterpret_cast<const float*>(in))));
        std::memcpy(out + 12, in + 12, 4);
    }

    static __m128 MultiplyColumn(const Columns& lhs, __m128 v)
    {
        const __m128 w = _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 3, 3));
        return _mm_add_ps(CombineColumns(lhs, v), _mm_mul_ps(lhs.c[3], w));
    }

    // Column j of lhs * rhs is the sum over k of column k of lhs times rhs(k, j).
    // All of rhs is in registers before the first store, so out may alias it.
    static Columns Multiply(const Columns& lhs, const Columns& rhs)
    {
        return Columns{{MultiplyColumn(lhs, rhs.c[0]), MultiplyColumn(lhs, rhs.c[1]), MultiplyColumn(lhs, rhs.c[2]), MultiplyColumn(lhs, rhs.c[3])}};
    }

    static void StoreColumns(const Columns& m, Matrix4x4f& out)
    {
        _mm_storeu_ps(out.m_Data, m.c[0]);
        _mm_storeu_ps(out.m_Data + 4, m.c[1]);
        _mm_storeu_ps(out.m_Data + 8, m.c[2]);
        _mm_storeu_ps(out.m_Data + 12, m.c[3]);
    }

    template<int Bones, class Influence>
    static void PrefetchSkinInput(const uint8_t* in, const Influence* influence)
    {
        if constexpr (Bones == 1)
            PrefetchAhead(in, kOneBonePrefetch);
        else if constexpr (Bones == 2)
            PrefetchAhead(in, 0);
        else
        {
            PrefetchAhead(in, kFourBonePrefetch);
            PrefetchAhead(influence, kFourBonePrefetch);
        }
    }
    static void PrefetchBatchInput(const uint8_t* position) { PrefetchAhead(position, kBatchPrefetch); }

    static void CopyMatrix(const float* src, float* dst)
    {
        const __m128 a = _mm_loadu_ps(src), b = _mm_loadu_ps(src + 4), c = _mm_loadu_ps(src + 8), d = _mm_loadu_ps(src + 12);
        _mm_storeu_ps(dst, a);
        _mm_storeu_ps(dst + 4, b);
        _mm_storeu_ps(dst + 8, c);
        _mm_storeu_ps(dst + 12, d);
    }

    static void TransposeMatrix4x4(const Matrix4x4f* src, Matrix4x4f* dst)
    {
        Columns m = LoadColumns(*src);
        _MM_TRANSPOSE4_PS(m.c[0], m.c[1], m.c[2], m.c[3]);
        StoreColumns(m, *dst);
    }

    static void MultiplyMatrices4x4(const Matrix4x4f* lhs, const Matrix4x4f* rhs, Matrix4x4f* out)
    {
        StoreColumns(Multiply(LoadColumns(*lhs), LoadColumns(*rhs)), *out);
    }

    static void MultiplyMatrixArrayWithBase4x4(const Matrix4x4f* base, const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, size_t count)
    {
        const Columns baseColumns = LoadColumns(*base);
        for (size_t i = 0; i < count; ++i)
            StoreColumns(Multiply(baseColumns, Multiply(LoadColumns(a[i]), LoadColumns(b[i]))), out[i]);
    }
};
}

constinit const KernelSet kSSE2Kernels = MakeKernelSet<SSE2Isa>();
