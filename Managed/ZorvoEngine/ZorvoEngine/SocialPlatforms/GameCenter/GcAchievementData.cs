using System;
using System.Runtime.InteropServices;
using ZorvoEngine.SocialPlatforms.Impl;

namespace ZorvoEngine.SocialPlatforms.GameCenter
{
    [StructLayout(LayoutKind.Sequential)]
    public struct GcAchievementData
    {
#pragma warning disable 0649
        public string m_Identifier;
        public double m_PercentComplete;
        public int m_Completed;
        public int m_Hidden;
        public int m_LastReportedDate;
#pragma warning restore 0649

        public AchievementState ToAchievementState()
        {
            DateTime date = new DateTime(1970, 1, 1, 0, 0, 0, 0).AddSeconds(m_LastReportedDate);
            return new AchievementState(m_Identifier, m_PercentComplete, m_Completed != 0, m_Hidden != 0, date);
        }
    }
}
