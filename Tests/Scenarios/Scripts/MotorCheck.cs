using System;
using ZorvoEngine;

// A motor's wishes and the velocities they ask for, printed for the scenario
// to compare with the ellipse of speed limits worked out by hand.
public class MotorCheck : MonoBehaviour
{
    static string Text(Vector3 v)
    {
        return v.x.ToString("R") + " " + v.y.ToString("R") + " " + v.z.ToString("R");
    }

    void Start()
    {
        MotorBase motor = (MotorBase)gameObject.AddComponent(typeof(MotorBase));
        Console.WriteLine("alignment " + motor.alignmentCorrection.x.ToString("R") + " " + motor.alignmentCorrection.y.ToString("R") + " " +
                          motor.alignmentCorrection.z.ToString("R") + " " + motor.alignmentCorrection.w.ToString("R"));
        Vector3[] wishes = { new Vector3(3f, 0f, 4f), new Vector3(0f, 0f, 1f), new Vector3(0.5f, 0f, 0f) };
        foreach (Vector3 wish in wishes)
        {
            motor.SetFirstDirectionClamped(wish);
            motor.SetSecondDirectionClamped(wish * 2f);
            Console.WriteLine("stored " + Text(motor.GetFirstDirection()) + " facing " + Text(motor.GetSecondDirection()));
        }

        motor.forwardSpeedLimit = 2f;
        motor.backwardSpeedLimit = 1f;
        motor.sidewaysSpeedLimit = 1f;
        Vector3[] moves = { new Vector3(0f, 0f, 1f), new Vector3(1f, 0f, 0f), new Vector3(0.6f, 0f, 0.8f), new Vector3(0f, 0f, -1f), Vector3.zero };
        foreach (Quaternion rotation in new Quaternion[] { Quaternion.identity, Quaternion.AngleAxis(90f, Vector3.up) })
        {
            transform.rotation = rotation;
            foreach (Vector3 move in moves)
            {
                motor.SetFirstDirectionClamped(move);
                Console.WriteLine("desired " + Text(motor.GetDesiredVelocity()));
            }
        }

        transform.rotation = Quaternion.identity;
        motor.forwardSpeedLimit = motor.backwardSpeedLimit = motor.sidewaysSpeedLimit = 1.5f;
        motor.SetFirstDirectionClamped(new Vector3(0f, 0f, 0.5f));
        Console.WriteLine("desired " + Text(motor.GetDesiredVelocity()));
        motor.sidewaysSpeedLimit = 0f;
        motor.backwardSpeedLimit = 0f;
        foreach (Vector3 move in new Vector3[] { new Vector3(0f, 0f, 1f), new Vector3(0.6f, 0f, 0.8f), new Vector3(1f, 0f, 0f), new Vector3(0f, 0f, -1f) })
        {
            motor.SetFirstDirectionClamped(move);
            Console.WriteLine("desired " + Text(motor.GetDesiredVelocity()));
        }
        Application.Quit();
    }
}
