namespace ZorvoEngine
{
    // How a detail prototype is drawn; the detail renderer keeps one material per mode.
    public enum DetailRenderMode
    {
        BillboardWaving = 0,
        Vertexlit = 1,
        Waving = 2,
    }
}
