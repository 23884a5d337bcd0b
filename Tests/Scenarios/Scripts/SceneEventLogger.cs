using System;
using ZorvoEngine;

// A scene that prints what its target content switcher tells it, with
// whether the content below the target is shown at that moment.
public class SceneEventLogger : SceneBehaviour
{
    string ContentShown()
    {
        Renderer content = GetComponentsInChildren<Renderer>()[0];
        return content.enabled ? "shown" : "hidden";
    }

    public override void OnTargetLost()
    {
        Console.WriteLine("scene lost, content " + ContentShown());
    }

    public override void OnTargetFound()
    {
        Console.WriteLine("scene found, content " + ContentShown());
    }

    public override void ResetScene()
    {
        Console.WriteLine("scene reset");
    }

    public override void RunFirstAction()
    {
    }

    public override void RunSecondAction()
    {
    }
}
