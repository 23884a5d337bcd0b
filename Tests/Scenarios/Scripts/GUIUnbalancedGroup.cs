using ZorvoEngine;

// Opens a group on every repaint and never closes it.
public class GUIUnbalancedGroup : MonoBehaviour
{
    void OnGUI()
    {
        if (Event.current.type == EventType.Repaint)
            GUI.BeginGroup(new Rect(0, 0, 10, 10));
    }
}
