using System;
using System.Runtime.InteropServices;
using ZorvoEngine.SocialPlatforms.Impl;

namespace ZorvoEngine.SocialPlatforms.GameCenter
{
    [StructLayout(LayoutKind.Sequential)]
    public struct GcScoreData
    {
#pragma warning disable 0649
        public string m_Category;
        public long m_Value;
        public int m_Date;
        public string m_FormattedValue;
        public string m_PlayerID;
        public int m_Rank;
#pragma warning restore 0649

        internal static Score[] CreateScores(GcScoreData[] data)
        {
            Score[] scores = new Score[data.Length];
            for (int i = 0; i < data.Length; ++i)
                scores[i] = data[i].CreateScore();
            return scores;
        }

        public Score CreateScore()
        {
            DateTime date = new DateTime(1970, 1, 1, 0, 0, 0, 0).AddSeconds(m_Date);
            return new Score(m_Category, m_Value, m_PlayerID, date, m_FormattedValue, m_Rank);
        }
    }
}
