using System;
using ZorvoEngine;

// Loads data set "stones" and reads, through the AR bridge, whether the
// library's button "press" answers: as loaded, after the behaviour is
// switched off and sends its state, and after it is switched on again.
public class VirtualButtonEnabledState : MonoBehaviour
{
    int m_Frame;

    void Update()
    {
        m_Frame++;
        if (m_Frame == 1)
        {
            StonesTracking.LoadStones();
            return;
        }
        if (m_Frame != 3)
            return;
        VirtualButtonBehaviour button = (VirtualButtonBehaviour)FindObjectOfType(typeof(VirtualButtonBehaviour));
        DataSet dataSet = button.GetDataSet();
        Console.WriteLine("loaded enabled " + button.IsEnabledInLibrary(dataSet));
        button.enabled = false;
        Console.WriteLine("switched off sent " + button.UpdateEnabled(dataSet) + " enabled " +
                          button.IsEnabledInLibrary(dataSet));
        button.enabled = true;
        Console.WriteLine("switched on sent " + button.UpdateEnabled(dataSet) + " enabled " +
                          button.IsEnabledInLibrary(dataSet));
        Console.WriteLine("without a data set " + button.IsEnabledInLibrary(null));
    }
}
