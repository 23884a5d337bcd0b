using System.Runtime.InteropServices;

namespace ZorvoEngine
{
    // A kind of tree on a terrain: the prefab its mesh and materials come from, and how much it bends in the wind.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class TreePrototype
    {
        private GameObject m_Prefab;
        private float m_BendFactor;

        public GameObject prefab { get { return m_Prefab; } set { m_Prefab = value; } }
        public float bendFactor { get { return m_BendFactor; } set { m_BendFactor = value; } }
    }
}
