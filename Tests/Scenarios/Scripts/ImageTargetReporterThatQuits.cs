using ZorvoEngine;

// The image target reporter that quits after three reports, however late the
// tracker finds the target.
public class ImageTargetReporterThatQuits : ImageTargetReporter
{
    protected override int ReportsBeforeQuitting { get { return 3; } }
}
