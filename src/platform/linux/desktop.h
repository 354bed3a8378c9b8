#pragma once

#include "platform/platform.h"

/// The "tel:" link for a canonical address.
QString TelLink(const QString& address);

/// A desktop that follows the freedesktop.org conventions.
class TLinuxDesktop final : public IDesktop
{
public:
    TStart OpenLink(const QString& link) override;
    bool OpenFile(const QString& path) override;
    bool RequestCall(const QString& address) override;
    TStatus StartProgram(const QString& program, const QStringList& arguments) override;
    bool SendEMail(const TMail& mail) override;
    TStatus SetAutostart(bool enabled) override;
    QString GetUsername() const override;
};
