#pragma once

#include <functional>

/// The wall-clock milliseconds that one call of `work` takes: the median of several timed series.
double MeasureMs(const std::function<void()>& work);

/// The milliseconds of the thread's own processor time that one call of `work` takes in the fastest of many timed
/// series. Other work on the machine may slow a series down but never speed one up, so a ratio of two such figures
/// stays where it is under load.
double FastestCPUMs(const std::function<void()>& work);

/// Prints the line "name value" that ./bench shows.
void ReportFigure(const char* name, double value);
