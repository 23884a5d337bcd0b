using ZorvoEngine;

// Five splat layers take two alpha maps; the second is made no longer
// readable, so a new alpha-map resolution cannot refill it, while the first
// is refilled with layer 0 at full weight.
public class TerrainAlphamapDropped : MonoBehaviour
{
    private void Start()
    {
        TerrainData data = new TerrainData();
        data.splatPrototypes = new SplatPrototype[] { new SplatPrototype(), new SplatPrototype(), new SplatPrototype(),
                                                      new SplatPrototype(), new SplatPrototype() };
        data.GetAlphamapTexture(1).Apply(false, true);
        data.alphamapResolution = 32;
        Debug.Log("refilled map " + data.GetAlphamapTexture(0).width + " layer 0 weight " +
                  data.GetAlphamaps(0, 0, 1, 1)[0, 0, 0].ToString("0.0"));
    }
}
