#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QStringList>

struct TRequest
{
    QString Method;
    /// Path and query as they were sent.
    QString Target;
    QString Path;
    /// Percent-decoded.
    QMap<QString, QString> Query;
    /// By their names in lower case.
    QMap<QString, QString> Headers;
    /// Already unpacked where a "Content-Encoding" said so.
    QByteArray Body;
    bool IsSecure = false;
    /// The same number for all requests that came over one connection.
    int Connection = 0;
    /// The groups of the route's pattern.
    QStringList Captures;

    /// Empty when the body is no JSON object.
    QJsonObject Json() const { return QJsonDocument::fromJson(Body).object(); }
};

/// Text and JSON are packed on the way out when the client accepts that.
struct TAnswer
{
    int Status = 200;
    QByteArray Body;
    QByteArray ContentType = "text/plain";
    QMap<QString, QString> Headers;
    /// Closes the connection half way through the body.
    bool IsCutOff = false;
};

/// Takes a `QJsonObject` or a `QJsonArray`.
TAnswer JsonAnswer(const auto& json)
{
    return {.Body = QJsonDocument(json).toJson(QJsonDocument::Compact), .ContentType = "application/json"};
}
