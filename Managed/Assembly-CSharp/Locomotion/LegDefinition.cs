using System;
using ZorvoEngine;

// One leg of a rig: the bones and foot the author names, and what the rig's
// set-up measures from them.
[Serializable]
public class LegDefinition
{
    public Transform hip;
    public Transform ankle;
    public Transform toe;
    public float footWidth;
    public float footLength;
    public float footOffsetSideways;
    public float footOffsetForward;

    [NonSerialized] public Transform[] legChain;
    [NonSerialized] public Transform[] footChain;
    [NonSerialized] public float legLength;
    // In the ankle's local space.
    [NonSerialized] public Vector3 heelPoint;
    // In the toe's local space.
    [NonSerialized] public Vector3 toetipPoint;
    [NonSerialized] public Color debugColor;
}
