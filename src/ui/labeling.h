#pragma once

#include "platform/branding.h"

#include <QIcon>

class QLabel;
class QLayout;

/// Shows the product's name and logo. For the UI thread.
namespace TLabeling {

/// Writes the product's name into a label, in the skin's brand colour.
void FormatAppIdent(QLabel* label, const TBranding& branding, bool longForm);

/// The icon of windows and tray, sharp at every size.
QIcon GetAppIcon();

/// Shows the logo in a label. It holds no lettering, so it serves every edition.
void GetAppLogo(QLabel* label, int height = 48);

/// The head of a window about the program: the logo beside the product's long name, and below that the lines.
QLayout* NewAppHeader(QLabel* logo, const TBranding& branding, const QStringList& lines);

/// Gives all windows the product's icon, and message boxes its name.
void LabelApplication(const TBranding& branding);

} // namespace TLabeling
