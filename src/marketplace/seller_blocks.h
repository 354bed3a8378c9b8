#pragma once

#include <QString>

// The seller of an offer page as plain lines with CR LF between them; empty when the page names none. For any thread.

/// Name and street.
QString MobileSeller(const QString& page);
QString AutoscoutSeller(const QString& page);

/// Only the name.
QString KleinanzeigenSeller(const QString& page);
