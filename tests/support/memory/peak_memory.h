#pragma once

/// The most memory that this process holds at once from the moment the meter is made. On Linux, where the kernel
/// keeps the peak and lets a process set it back to what it holds now. For one thread; the others are counted too.
class TPeakMemory
{
public:
    TPeakMemory();

    /// False where the peak could not be set back, so that it says nothing about what came after.
    bool IsMeasuring() const { return fIsMeasuring; }

    /// The peak of the resident memory since the meter was made, in MiB.
    double PeakMB() const;
    /// The same less what was resident when the meter was made.
    double GrowthMB() const { return PeakMB() - fStartMB; }

private:
    bool fIsMeasuring = false;
    double fStartMB = 0;
};
