using System;

namespace ZorvoEngine.SocialPlatforms.Impl
{
    public class AchievementState : IAchievement
    {
        string m_Id;
        bool m_Completed;
        bool m_Hidden;
        DateTime m_LastReportedDate;
        double m_PercentCompleted;

        public AchievementState(string id, double percentCompleted, bool completed, bool hidden,
                                DateTime lastReportedDate)
        {
            m_Id = id;
            m_PercentCompleted = percentCompleted;
            m_Completed = completed;
            m_Hidden = hidden;
            m_LastReportedDate = lastReportedDate;
        }

        public AchievementState(string id, double percent)
            : this(id, percent, false, false, DateTime.MinValue)
        {
        }

        public AchievementState()
            : this(SocialTexts.AchievementId, 0.0)
        {
        }

        public void ReportProgress(Action<bool> callback)
        {
            ActiveSocialBackend.Instance.ReportProgress(m_Id, m_PercentCompleted, callback);
        }

        public string id { get { return m_Id; } set { m_Id = value; } }
        public double percentCompleted { get { return m_PercentCompleted; } set { m_PercentCompleted = value; } }
        public bool completed { get { return m_Completed; } }
        public bool hidden { get { return m_Hidden; } }
        public DateTime lastReportedDate { get { return m_LastReportedDate; } }

        public void SetCompleted(bool completed) { m_Completed = completed; }
        public void SetHidden(bool hidden) { m_Hidden = hidden; }
        public void SetLastReportedDate(DateTime date) { m_LastReportedDate = date; }

        public override string ToString()
        {
            return m_Id + SocialTexts.Separator + m_PercentCompleted + SocialTexts.Separator + m_Completed +
                   SocialTexts.Separator + m_Hidden + SocialTexts.Separator + m_LastReportedDate;
        }
    }
}
