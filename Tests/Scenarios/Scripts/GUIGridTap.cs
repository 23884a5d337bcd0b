using System;
using ZorvoEngine;

// Sits on the camera: a selection grid of five cells in two columns over
// (100, 100) to (500, 400), so three rows of 200 x 100 cells with the last
// row's one cell at the left; cells are white, the selected one red, and
// the first is selected at start. Prints each choice a release makes.
public class GUIGridTap : MonoBehaviour
{
    static readonly Rect s_Grid = new Rect(100, 100, 400, 300);
    static readonly string[] s_Cells = { "", "", "", "", "" };
    GUIStyle m_Cell;
    int m_Selected;

    void Start()
    {
        m_Cell = new GUIStyle();
        m_Cell.normal.background = GUIFlatTexture.Of(Color.white);
        m_Cell.onNormal.background = GUIFlatTexture.Of(Color.red);
    }

    void OnGUI()
    {
        GUI.changed = false;
        m_Selected = GUI.SelectionGrid(s_Grid, m_Selected, s_Cells, 2, m_Cell);
        if (GUI.changed)
            Console.WriteLine("GUIGridTap chose " + m_Selected);
    }
}
