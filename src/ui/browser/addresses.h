#pragma once

#include <QUrl>

inline const QString BlankAddress = "about:blank";

/// Whether `host` is the domain itself or lies below it.
bool IsInDomain(const QString& host, const QString& domain);

/// Whether a page uses the address to talk to the program: "tel:", the "doapp" schemes, and "mailto:", which the
/// program hands to the mail program.
bool IsProgramLink(const QUrl& address);

bool IsAdvertisement(const QUrl& address);

bool IsSameOrigin(const QUrl& left, const QUrl& right);
