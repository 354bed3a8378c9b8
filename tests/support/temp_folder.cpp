/*
 * Stores and loads test files by name; a failed write fails the test but still answers the path.
 */
#include "temp_folder.h"

#include "base/files.h"

#include <gtest/gtest.h>

QString TTempFolder::Write(const QString& name, const QByteArray& content) const
{
    EXPECT_TRUE(WriteFile(Path(name), content));
    return Path(name);
}

QByteArray TTempFolder::Read(const QString& name) const
{
    return ReadFile(Path(name)).ValueOr({});
}
