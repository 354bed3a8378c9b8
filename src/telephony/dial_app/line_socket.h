#pragma once

#include <QTcpSocket>

/// A connection to a phone in the local network, whose answers are lines. Lives on the UI thread.
class TLineSocket final : public QObject
{
    Q_OBJECT

public:
    explicit TLineSocket(qint64 maxLineLength);
    ~TLineSocket() override;

    /// Both drop the connection that there was, without a signal.
    void Open(const QString& host, quint16 port);
    void Close();

    void Write(const QByteArray& bytes);

signals:
    void Connected();
    /// Without its line end.
    void LineRead(const QByteArray& line);
    /// The connection was not made or has ended, or a line was too long. It is closed now.
    void Failed();

private:
    void ReadLines();
    void Fail();

    const qint64 fMaxLineLength;
    QTcpSocket* fSocket = nullptr;
};
