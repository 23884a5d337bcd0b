using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // The quad shapes of the legacy particle renderer.
    public enum ParticleRenderMode
    {
        Billboard = 0,
        ForwardStretched = 1,
        SortedBillboard = 2,
        Stretched = 3,
        HorizontalBillboard = 4,
        VerticalBillboard = 5
    }
}
