using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // The link an agent is crossing; laid out as the engine fills it, all zero off a link.
    public struct OffMeshLinkData
    {
        // Only the engine writes the record.
#pragma warning disable 0649
        private int m_Valid;
        private int m_Activated;
        private int m_InstanceID;
        private OffMeshLinkType m_LinkType;
        private Vector3 m_StartPos;
        private Vector3 m_EndPos;
#pragma warning restore 0649

        public bool valid { get { return m_Valid != 0; } }
        public bool activated { get { return m_Activated != 0; } }
        public OffMeshLinkType linkType { get { return m_LinkType; } }
        public Vector3 startPosition { get { return m_StartPos; } }
        public Vector3 endPosition { get { return m_EndPos; } }
        // The link's component, null when the link has none.
        public OffMeshLink offMeshLink { get { return GetOffMeshLinkInternal(m_InstanceID); } }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern OffMeshLink GetOffMeshLinkInternal(int instanceID);
    }
}
