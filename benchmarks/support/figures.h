#pragma once

#include <functional>

/// The wall-clock milliseconds that one call of `work` takes: the median of several timed series.
double MeasureMs(const std::function<void()>& work);

/// Prints the line "name value" that ./bench shows.
void ReportFigure(const char* name, double value);
