/*
 * Puts the product's name, icon and logo into labels, layouts and the application itself. Names
 * come from `TBranding`, pictures from the program's resources, and colours from palette roles, so
 * that labels follow a change of skin.
 */
#include "labeling.h"

#include "ui/gui_utils.h"

#include <QBoxLayout>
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
    // Allows twice the height as width: 48 asks for at most 96 by 48 logical pixels, which is 192
    // by 96 device pixels at ratio 2.
    label->setPixmap(QIcon(":/app_logo.svg").pixmap({2 * height, height}, label->devicePixelRatio()));
}

// The new widgets get a parent only when the returned layout is installed in one.
QLayout* NewAppHeader(QLabel* logo, const TBranding& branding, const QStringList& lines)
{
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    names->addStretch();
    names->addWidget(TGUIUtils::NewHeading(branding.LongName));
    for (const QString& line : lines) {
        auto* label = new QLabel(line);
        label->setTextFormat(Qt::PlainText);
        label->setForegroundRole(QPalette::PlaceholderText);
        names->addWidget(label);
    }
    names->addStretch();

    auto* header = new QHBoxLayout;
    header->addWidget(logo);
    header->addLayout(names, 1);
    return header;
}

void LabelApplication(const TBranding& branding)
{
    // Not the display name, which Qt would append to every caption.
    QGuiApplication::setApplicationName(branding.ShortName);
    QGuiApplication::setWindowIcon(GetAppIcon());
}

} // namespace TLabeling
