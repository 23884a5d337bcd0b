using System.Runtime.InteropServices;
using ZorvoEngine.SocialPlatforms.Impl;

namespace ZorvoEngine.SocialPlatforms.GameCenter
{
    // A player as the native side fills it.
    [StructLayout(LayoutKind.Sequential)]
    public struct GcUserProfileData
    {
#pragma warning disable 0649
        public string m_Alias;
        public string m_PlayerID;
        public int m_IsFriend;
        public Texture2D m_Image;
#pragma warning restore 0649

        public PlayerProfile ToPlayerProfile()
        {
            return new PlayerProfile(m_Alias, m_PlayerID, m_IsFriend == 1, PlayerPresence.Offline, m_Image);
        }

        public void StoreInto(ref PlayerProfile[] array, int number)
        {
            if (array == null || number < 0 || number >= array.Length)
            {
                Debug.Log("Index number out of bounds when setting user data");
                return;
            }
            array[number] = ToPlayerProfile();
        }
    }
}
