namespace ZorvoEngine
{
    // How a full-screen movie's picture fills the screen.
    public enum FullScreenMovieScalingMode
    {
        None = 0,
        AspectFit = 1,
        AspectFill = 2,
        Fill = 3,
    }
}
