#pragma once

#include "platform/branding.h"

#include <QIcon>

class QLabel;

/// Shows the product's name and logo. For the UI thread.
namespace TLabeling {

/// Writes the product's name into a label, in the skin's brand colour.
void FormatAppIdent(QLabel* label, const TBranding& branding, bool longForm);

/// The icon of windows and tray, sharp at every size.
QIcon GetAppIcon();

/// Shows the logo in a label. It holds no lettering, so it serves every edition.
void GetAppLogo(QLabel* label, int height = 48);

/// Gives all windows the product's icon, and message boxes its name.
void LabelApplication(const TBranding& branding);

} // namespace TLabeling
