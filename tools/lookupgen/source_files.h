#pragma once

#include "base/result.h"

#include <QStringList>

#include <vector>

struct TSourceRow
{
    QString Name;
    QString Value;
};

struct TSourceSection
{
    QString Name;
    std::vector<TSourceRow> Rows;
};

using TSourceSections = std::vector<TSourceSection>;

struct TPostalPosition
{
    QString Code;
    double Lat;
    double Lon;
};

// Both read a file of data/, whose README gives the forms. An error names the file and the line.
TResult<TSourceSections> ReadSections(const QString& path);
TResult<std::vector<TPostalPosition>> ReadPostalPositions(const QString& path);
