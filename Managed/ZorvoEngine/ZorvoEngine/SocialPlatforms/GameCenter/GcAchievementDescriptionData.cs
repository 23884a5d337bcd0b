using System.Runtime.InteropServices;
using ZorvoEngine.SocialPlatforms.Impl;

namespace ZorvoEngine.SocialPlatforms.GameCenter
{
    [StructLayout(LayoutKind.Sequential)]
    public struct GcAchievementDescriptionData
    {
#pragma warning disable 0649
        public string m_Identifier;
        public string m_Title;
        public Texture2D m_Image;
        public string m_AchievedDescription;
        public string m_UnachievedDescription;
        public int m_Hidden;
        public int m_MaximumPoints;
#pragma warning restore 0649

        public AchievementInfo ToAchievementInfo()
        {
            return new AchievementInfo(m_Identifier, m_Title, m_Image, m_AchievedDescription, m_UnachievedDescription,
                                       m_Hidden != 0, m_MaximumPoints);
        }
    }
}
