#pragma once

#include <QTemporaryDir>

/// A real folder that lasts as long as a test.
class TTempFolder
{
public:
    QString Path() const { return fFolder.path(); }
    QString Path(const QString& name) const { return fFolder.filePath(name); }

    /// Creates a file and answers its path.
    QString Write(const QString& name, const QByteArray& content) const;

    /// A file's content; empty when it is missing.
    QByteArray Read(const QString& name) const;

private:
    QTemporaryDir fFolder;
};
