using System;
using ZorvoEngine;

namespace ZorvoTests
{
    public static class MatrixTests
    {
        public static void ElementsAreColumnMajor()
        {
            Matrix4x4 m = new Matrix4x4();
            for (int i = 0; i < 16; i++)
                m[i] = i;
            MathCheck.Exact(4f, m.m01, "[4] is m01");
            MathCheck.Exact(1f, m.m10, "[1] is m10");
            MathCheck.Exact(7f, m[3, 1], "[3, 1] is index 7");
            MathCheck.Exact(m.m01, m[4, 0], "[4, 0] reads index 4");
            MathCheck.Throws<IndexOutOfRangeException>(() => { float f = m[16]; }, "[16]");
            MathCheck.Throws<IndexOutOfRangeException>(() => { m[-1] = 0f; }, "[-1]");
            MathCheck.True(m.GetRow(1).Equals(new Vector4(1f, 5f, 9f, 13f)), "GetRow");
        }

        public static void ProductsAndTransforms()
        {
            Vector4 v = new Vector4(1f, 2f, 3f, 4f);
            MathCheck.True((Matrix4x4.identity * v).Equals(v), "identity * v");
            Vector3 p = new Vector3(5f, 6f, 7f);
            Matrix4x4 trs = Matrix4x4.TRS(p, Quaternion.identity, Vector3.one);
            MathCheck.True(trs.MultiplyPoint(Vector3.zero).Equals(p), "TRS moves the origin");
            MathCheck.True(trs.MultiplyVector(Vector3.one).Equals(Vector3.one), "MultiplyVector ignores translation");
            Matrix4x4 halving = Matrix4x4.identity;
            halving.m33 = 2f;
            MathCheck.True(halving.MultiplyPoint(new Vector3(2f, 4f, 6f)).Equals(new Vector3(1f, 2f, 3f)), "MultiplyPoint divides by w");
            MathCheck.True(halving.MultiplyPoint3x4(new Vector3(2f, 4f, 6f)).Equals(new Vector3(2f, 4f, 6f)), "MultiplyPoint3x4 does not");
            Quaternion q = Quaternion.Euler(10f, 20f, 30f);
            Matrix4x4 full = Matrix4x4.TRS(p, q, new Vector3(2f, 3f, 4f));
            Vector3 point = new Vector3(1f, -1f, 0.5f);
            MathCheck.Near(q * Vector3.Scale(point, new Vector3(2f, 3f, 4f)) + p, full.MultiplyPoint3x4(point), 1e-5f, "TRS is translate * rotate * scale");
            Matrix4x4 product = full * full.inverse;
            MathCheck.True(product.isIdentity, "M * M^-1 is the identity");
            MathCheck.True(Matrix4x4.Transpose(full).GetRow(0).Equals(full.GetColumn(0)), "transpose");
        }

        public static void SingularAndNearIdentityMatrices()
        {
            MathCheck.True(Matrix4x4.Inverse(Matrix4x4.zero).Equals(Matrix4x4.zero), "inverse of zero");
            Matrix4x4 result = Matrix4x4.identity;
            MathCheck.False(Matrix4x4.Invert(Matrix4x4.zero, out result), "Invert of zero");
            MathCheck.True(result.Equals(Matrix4x4.zero), "Invert zeroes the output");
            MathCheck.True(Matrix4x4.Invert(Matrix4x4.Scale(new Vector3(2f, 4f, 8f)), out result) && result.m22 == 0.125f, "Invert of a scale");
            Matrix4x4 almost = Matrix4x4.identity;
            almost.m12 = 0.000009f;
            MathCheck.True(almost.isIdentity, "off by 9e-6");
            almost.m12 = 0.00001f;
            MathCheck.False(almost.isIdentity, "off by 1e-5");
            Matrix4x4 close = Matrix4x4.identity;
            close.m03 = 0.000001f;
            MathCheck.True(close == Matrix4x4.identity, "== with tolerance");
            MathCheck.False(close.Equals(Matrix4x4.identity), "Equals exact");
        }

        public static void Projections()
        {
            Matrix4x4 p = Matrix4x4.Perspective(90f, 1f, 1f, 3f);
            MathCheck.Near(1f, p.m00, 1e-6f, "m00");
            MathCheck.Near(1f, p.m11, 1e-6f, "m11");
            MathCheck.Exact(-2f, p.m22, "m22");
            MathCheck.Exact(-3f, p.m23, "m23");
            MathCheck.Exact(-1f, p.m32, "m32");
            MathCheck.Exact(0f, p.m33, "m33");
            Matrix4x4 o = Matrix4x4.Ortho(-1f, 1f, -1f, 1f, -1f, 1f);
            MathCheck.Exact(-1f, o.m22, "ortho m22");
            MathCheck.Exact(0f, o.m23, "ortho m23");
            MathCheck.Exact(1f, o.m33, "ortho m33");
        }
    }
}
