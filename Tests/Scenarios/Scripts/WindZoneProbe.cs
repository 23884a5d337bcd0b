using System;
using ZorvoEngine;

// Reports the bundled wind zone's settings, writes values the zone keeps
// unchanged, and uses a zone handle that no engine object stands behind;
// then gives the bundled tree data, which it does not keep.
public class WindZoneProbe : MonoBehaviour
{
    private static string Describe(WindZone zone)
    {
        return zone.mode + " radius " + zone.radius.ToString("0.00") + " main " + zone.windMain.ToString("0.00") +
               " turbulence " + zone.windTurbulence.ToString("0.00") + " pulse " +
               zone.windPulseMagnitude.ToString("0.00") + " at " + zone.windPulseFrequency.ToString("0.000");
    }

    private void Start()
    {
        WindZone zone = (WindZone)GameObject.Find("Wind").GetComponent(typeof(WindZone));
        Debug.Log("bundled zone " + Describe(zone) + " enabled " + zone.enabled);
        zone.mode = (WindZoneMode)5;
        zone.radius = -3.0f;
        zone.windMain = 0.0f;
        zone.windTurbulence = 12.5f;
        zone.windPulseMagnitude = -1.0f;
        zone.windPulseFrequency = 4.0f;
        Debug.Log("written zone " + Describe(zone) + " spherical " + (zone.mode != WindZoneMode.Directional));
        try
        {
            Debug.Log("unbound radius " + new WindZone().radius);
        }
        catch (NullReferenceException)
        {
            Debug.Log("unbound zone raises NullReferenceException");
        }
        Tree tree = (Tree)GameObject.Find("Tree").GetComponent(typeof(Tree));
        tree.data = ScriptableObject.CreateInstance<ScriptableObject>();
        Debug.Log("tree data after writing " + (tree.data == null ? "null" : "kept"));
        try
        {
            new Tree().data = null;
        }
        catch (NullReferenceException)
        {
            Debug.Log("unbound tree raises NullReferenceException");
        }
    }
}
