namespace ZorvoEngine
{
    // How the values of two touching surfaces meet; of two modes the higher wins.
    public enum PhysicMaterialCombine
    {
        Average = 0,
        Minimum = 1,
        Multiply = 2,
        Maximum = 3
    }
}
