using System.Runtime.InteropServices;

namespace ZorvoEngine
{
    // Up to four bones and their weights for one vertex, laid out as the native skin record.
    [StructLayout(LayoutKind.Sequential)]
    public struct BoneWeight
    {
        private float m_Weight0;
        private float m_Weight1;
        private float m_Weight2;
        private float m_Weight3;
        private int m_BoneIndex0;
        private int m_BoneIndex1;
        private int m_BoneIndex2;
        private int m_BoneIndex3;

        public float weight0 { get { return m_Weight0; } set { m_Weight0 = value; } }
        public float weight1 { get { return m_Weight1; } set { m_Weight1 = value; } }
        public float weight2 { get { return m_Weight2; } set { m_Weight2 = value; } }
        public float weight3 { get { return m_Weight3; } set { m_Weight3 = value; } }
        public int boneIndex0 { get { return m_BoneIndex0; } set { m_BoneIndex0 = value; } }
        public int boneIndex1 { get { return m_BoneIndex1; } set { m_BoneIndex1 = value; } }
        public int boneIndex2 { get { return m_BoneIndex2; } set { m_BoneIndex2 = value; } }
        public int boneIndex3 { get { return m_BoneIndex3; } set { m_BoneIndex3 = value; } }

        public override int GetHashCode()
        {
            return boneIndex0.GetHashCode() ^ (boneIndex1.GetHashCode() << 2) ^ (boneIndex2.GetHashCode() >> 2) ^
                   (boneIndex3.GetHashCode() >> 1) ^ (FloatBits(weight0) << 5) ^ (FloatBits(weight1) << 4) ^
                   (FloatBits(weight2) >> 4) ^ (FloatBits(weight3) >> 3);
        }

        public override bool Equals(object other)
        {
            if (!(other is BoneWeight))
                return false;
            BoneWeight rhs = (BoneWeight)other;
            return SameBones(rhs) && Weights().Equals(rhs.Weights());
        }

        public static bool operator ==(BoneWeight lhs, BoneWeight rhs)
        {
            return lhs.SameBones(rhs) && lhs.Weights() == rhs.Weights();
        }

        public static bool operator !=(BoneWeight lhs, BoneWeight rhs)
        {
            return !(lhs == rhs);
        }

        private bool SameBones(BoneWeight rhs)
        {
            return boneIndex0 == rhs.boneIndex0 && boneIndex1 == rhs.boneIndex1 && boneIndex2 == rhs.boneIndex2 &&
                   boneIndex3 == rhs.boneIndex3;
        }

        private Vector4 Weights()
        {
            return new Vector4(weight0, weight1, weight2, weight3);
        }

        private static int FloatBits(float value)
        {
            return System.BitConverter.ToInt32(System.BitConverter.GetBytes(value), 0);
        }
    }
}
