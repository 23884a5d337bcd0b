using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // Who sent a call or state, when (seconds of the network clock) and through which view.
    public struct NetworkMessageInfo
    {
        // Written by the engine.
#pragma warning disable 0649
        double m_TimeStamp;
        NetworkPlayer m_Sender;
        NetworkViewID m_ViewID;
#pragma warning restore 0649

        public double timestamp
        {
            get { return m_TimeStamp; }
        }

        public NetworkPlayer sender
        {
            get { return m_Sender; }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern NetworkView NullNetworkView();

        public NetworkView networkView
        {
            get
            {
                if (m_ViewID == NetworkViewID.unassigned)
                {
                    Debug.LogError("No NetworkView is assigned to this NetworkMessageInfo object.");
                    return NullNetworkView();
                }
                return NetworkView.Find(m_ViewID);
            }
        }
    }
}
