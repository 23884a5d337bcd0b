using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using ZorvoEngine.SocialPlatforms.Impl;

namespace ZorvoEngine.SocialPlatforms.GameCenter
{
    // One native leaderboard request and the query its answer fills.
    [StructLayout(LayoutKind.Sequential)]
    public class GcLeaderboard
    {
#pragma warning disable 0649
        IntPtr m_NativeHandle;
#pragma warning restore 0649
        LeaderboardQuery m_Query;

        internal GcLeaderboard(LeaderboardQuery query)
        {
            m_Query = query;
        }

        ~GcLeaderboard()
        {
            Dispose();
        }

        internal bool Wraps(ILeaderboardQuery query)
        {
            return ReferenceEquals(m_Query, query);
        }

        internal void SetScores(GcScoreData[] scoreDatas)
        {
            if (m_Query == null)
                return;
            m_Query.SetScores(GcScoreData.CreateScores(scoreDatas));
        }

        internal void SetLocalScore(GcScoreData scoreData)
        {
            if (m_Query != null)
                m_Query.SetLocalUserScore(scoreData.CreateScore());
        }

        internal void SetMaxRange(uint maxRange)
        {
            if (m_Query != null)
                m_Query.SetMaxRange(maxRange);
        }

        internal void SetTitle(string title)
        {
            if (m_Query != null)
                m_Query.SetTitle(title);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Internal_LoadScores(string category, int from, int count, int playerScope, int timeScope);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Internal_LoadScoresWithUsers(string category, int timeScope, string[] userIDs);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern bool Loading();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Dispose();
    }
}
