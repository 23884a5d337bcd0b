using ZorvoEngine.SocialPlatforms.GameCenter;

namespace ZorvoEngine.SocialPlatforms
{
    // The backend every social call goes to: GameCenter unless a script chose another.
    public static class ActiveSocialBackend
    {
        static ISocialBackend s_Instance;

        public static ISocialBackend Instance
        {
            get
            {
                if (s_Instance == null)
                    s_Instance = SelectDefault();
                return s_Instance;
            }
            set { s_Instance = value; }
        }

        public static ISocialBackend SelectDefault()
        {
            return new GameCenterPlatform();
        }
    }
}
