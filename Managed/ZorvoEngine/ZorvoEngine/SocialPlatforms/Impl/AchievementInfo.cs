namespace ZorvoEngine.SocialPlatforms.Impl
{
    public class AchievementInfo : IAchievementDescription
    {
        string m_Title;
        Texture2D m_Image;
        string m_AchievedDescription;
        string m_UnachievedDescription;
        string m_Id;
        bool m_Hidden;
        int m_Points;

        public AchievementInfo(string id, string title, Texture2D image, string achievedDescription,
                               string unachievedDescription, bool hidden, int points)
        {
            m_Id = id;
            m_Title = title;
            m_Image = image;
            m_AchievedDescription = achievedDescription;
            m_UnachievedDescription = unachievedDescription;
            m_Hidden = hidden;
            m_Points = points;
        }

        public string id { get { return m_Id; } set { m_Id = value; } }
        public string title { get { return m_Title; } }
        public Texture2D image { get { return m_Image; } }
        public string achievedDescription { get { return m_AchievedDescription; } }
        public string unachievedDescription { get { return m_UnachievedDescription; } }
        public bool hidden { get { return m_Hidden; } }
        public int points { get { return m_Points; } }

        public void SetImage(Texture2D image) { m_Image = image; }

        public override string ToString()
        {
            return m_Id + SocialTexts.Separator + m_Title + SocialTexts.Separator + m_AchievedDescription +
                   SocialTexts.Separator + m_UnachievedDescription + SocialTexts.Separator + m_Points +
                   SocialTexts.Separator + m_Hidden;
        }
    }
}
