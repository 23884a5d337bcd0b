using System;
using System.Text;
using ZorvoEngine;

namespace ZorvoTests
{
    // What scripts read from the input state the native tests feed.
    public static class InputScenarios
    {
        static string Flag(bool value) { return value ? "1" : "0"; }

        // Held, down and up of a key by code and by name.
        public static string Key(int code, string name)
        {
            KeyCode key = (KeyCode)code;
            return Flag(Input.GetKey(key)) + Flag(Input.GetKeyDown(key)) + Flag(Input.GetKeyUp(key)) + " " +
                   Flag(Input.GetKey(name)) + Flag(Input.GetKeyDown(name)) + Flag(Input.GetKeyUp(name));
        }

        public static string KeyCodeOutcome(int code)
        {
            bool held = false;
            string outcome = ScriptOutcome.Of(() => { held = Input.GetKey((KeyCode)code); });
            return outcome == "ok" ? Flag(held) : outcome;
        }

        public static string KeyNameOutcome(string name)
        {
            bool held = false;
            string outcome = ScriptOutcome.Of(() => { held = Input.GetKeyDown(name); });
            return outcome == "ok" ? Flag(held) : outcome;
        }

        public static string Mouse(int button)
        {
            Vector3 position = Input.mousePosition;
            return Flag(Input.GetMouseButton(button)) + Flag(Input.GetMouseButtonDown(button)) +
                   Flag(Input.GetMouseButtonUp(button)) + " " + position.x + "," + position.y + "," + position.z;
        }

        public static string AnyKey()
        {
            return Flag(Input.anyKey) + Flag(Input.anyKeyDown);
        }

        public static float Axis(string name) { return Input.GetAxis(name); }
        public static float AxisRaw(string name) { return Input.GetAxisRaw(name); }

        public static string Button(string name)
        {
            return Flag(Input.GetButton(name)) + Flag(Input.GetButtonDown(name)) + Flag(Input.GetButtonUp(name));
        }

        // "count: touchId/phase/x,y/dx,dy/taps ..." and what reading past the end raises.
        public static string Touches()
        {
            Touch[] touches = Input.touches;
            StringBuilder text = new StringBuilder();
            text.Append(Input.touchCount).Append(':');
            foreach (Touch touch in touches)
            {
                text.Append(' ').Append(touch.touchId).Append('/').Append(touch.phase).Append('/')
                    .Append(touch.position.x).Append(',').Append(touch.position.y).Append('/')
                    .Append(touch.positionDelta.x).Append(',').Append(touch.positionDelta.y).Append('/')
                    .Append(touch.tapCount);
            }
            text.Append(" past=").Append(ScriptOutcome.Of(() => Input.GetTouch(Input.touchCount)));
            text.Append(" negative=").Append(ScriptOutcome.Of(() => Input.GetTouch(-1)));
            return text.ToString();
        }

        public static string Acceleration()
        {
            StringBuilder text = new StringBuilder();
            Vector3 latest = Input.acceleration;
            text.Append(latest.x).Append(',').Append(latest.y).Append(',').Append(latest.z).Append(':');
            foreach (AccelerationEvent sample in Input.accelerationEvents)
                text.Append(' ').Append(sample.acceleration.x).Append('@').Append(sample.timeDelta);
            text.Append(" past=").Append(ScriptOutcome.Of(() => Input.GetAccelerationEvent(Input.accelerationEventCount)));
            return text.ToString();
        }

        public static string TextInput()
        {
            Input.compositionCursorPos = new Vector2(3f, 4f);
            Input.imeCompositionMode = IMECompositionMode.On;
            Input.eatKeyPressOnTextFieldFocus = false;
            Vector2 cursor = Input.compositionCursorPos;
            return "[" + Input.inputString + "][" + Input.compositionString + "] cursor=" + cursor.x + "," + cursor.y +
                   " mode=" + Input.imeCompositionMode + " eat=" + Flag(Input.eatKeyPressOnTextFieldFocus) +
                   " selected=" + Flag(Input.imeIsSelected) + " joysticks=" + Input.GetJoystickNames().Length;
        }

        public static string Device()
        {
            Input.multiTouchEnabled = true;
            return "orientation=" + Input.deviceOrientation + " multiTouch=" + Flag(Input.multiTouchEnabled);
        }

        // Sets the interval while off, then enables the gyroscope.
        public static string GyroEnable(float interval)
        {
            Gyroscope gyro = Input.gyro;
            bool same = ReferenceEquals(gyro, Input.gyro);
            gyro.updateInterval = interval;
            float whileOff = gyro.updateInterval;
            gyro.enabled = true;
            return "same=" + Flag(same) + " off=" + whileOff.ToString("R") + " enabled=" + Flag(gyro.enabled) +
                   " on=" + gyro.updateInterval.ToString("R") + " available=" + Flag(Input.isGyroAvailable) +
                   " supported=" + Flag(SystemInfo.supportsGyroscope);
        }

        public static string GyroReadings()
        {
            Gyroscope gyro = Input.gyro;
            Quaternion attitude = gyro.attitude;
            return "rate=" + gyro.rotationRate.x + " unbiased=" + gyro.rotationRateUnbiased.x + " gravity=" +
                   gyro.gravity.y + " user=" + gyro.userAcceleration.z + " attitude=" + attitude.x + "," + attitude.w;
        }

        public static string GyroDisable()
        {
            Input.gyro.enabled = false;
            return "enabled=" + Flag(Input.gyro.enabled) + " interval=" + Input.gyro.updateInterval.ToString("R");
        }

        public static int[] KeyCodes()
        {
            return (int[])Enum.GetValues(typeof(KeyCode));
        }
    }
}
