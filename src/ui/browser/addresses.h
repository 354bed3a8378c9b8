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

/// The host of `address` as the dealer may read it in a sentence: in the letters that he reads, where they cannot pass
/// for others, and with its end, which names who owns it, where it is long.
QString ShownHost(const QUrl& address);
