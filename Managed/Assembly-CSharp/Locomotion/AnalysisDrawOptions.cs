// What the drawing of a motion analysis shows.
public class AnalysisDrawOptions
{
    public int legIndex;
    public bool allLegs;
    public bool drawHeelToe = true;
    public bool drawFootBase;
    public bool drawTracks = true;
    public bool drawGroundTrack;
    public bool drawCycleAxis;
    public bool drawGraphs = true;
    public bool drawAsMoving = true;
    public bool drawTimeMarker;
    public bool drawBalanceGraph;
    public bool drawLiftGraph;
    public float graphLength;
    public float graphHeight;
    public bool drawFootprint = true;
}
