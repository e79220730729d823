#pragma once
// The estimate of a running job's time left: the encoder's progress through the source against the
// wall time it took so far.

#include <optional>
#include <string>

namespace core {

// Seconds of a duration as the job list shows it ("mm:ss", "hh:mm:ss", or with a fraction behind
// the seconds), blanks around it ignored: the encoder's "Duration: " line can leave some behind.
// Nothing when the text is not such a duration or gives 0: the length is unknown.
std::optional<double> DurationSecondsOf(const std::string& durationText);

struct TimeLeft {
    double speed = 0;  // media seconds per wall second
    double secondsLeft = 0;
};

// Nothing until the encoder has reported progress, and never for a source of unknown length: no
// estimate is better than a wrong one. A run past the source's end has nothing left.
std::optional<TimeLeft> EstimateTimeLeft(double encoderSeconds, double wallSeconds,
                                         std::optional<double> durationSeconds);

// A time as "m:ss" under an hour and "h:mm:ss" from an hour on, rounded up to whole seconds so the
// last second shows "0:01", not "0:00".
std::string ClockText(double seconds);

// A speed as "2.5x" (one decimal).
std::string SpeedText(double speed);

}  // namespace core
