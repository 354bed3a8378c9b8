#include "labeling.h"

#include <QGuiApplication>
#include <QLabel>

namespace TLabeling {

void FormatAppIdent(QLabel* label, const TBranding& branding, bool longForm)
{
    label->setTextFormat(Qt::PlainText);
    label->setText(longForm ? branding.LongName : branding.ShortName);
    label->setForegroundRole(QPalette::Link);
}

QIcon GetAppIcon()
{
    return QIcon(":/app_icon.svg");
}

void GetAppLogo(QLabel* label, int height)
{
    label->setPixmap(QIcon(":/app_logo.svg").pixmap({2 * height, height}, label->devicePixelRatio()));
}

void LabelApplication(const TBranding& branding)
{
    // Not the display name, which Qt would append to every caption.
    QGuiApplication::setApplicationName(branding.ShortName);
    QGuiApplication::setWindowIcon(GetAppIcon());
}

} // namespace TLabeling
