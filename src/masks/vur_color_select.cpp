/*
 * Paints a stored colour as a rounded swatch and lets a click replace it: the click opens a colour
 * dialog, whose accepted colour is converted back to the stored form and repainted.
 */
#include "vur_color_select.h"

#include "ui/colors.h"

#include <QColorDialog>
#include <QPainter>

TVURColorSelect::TVURColorSelect(QWidget* parent) : QAbstractButton(parent)
{
    setFixedSize(20, 20);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, &TVURColorSelect::ChooseColor);
}

void TVURColorSelect::SetSelectedColor(int color)
{
    fColor = color;
    update();
}

void TVURColorSelect::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(hasFocus() ? QPalette::Link : QPalette::PlaceholderText));
    painter.setBrush(FromStoredColor(fColor));
    // Insetting by 1.5 centres the one-pixel outline on whole pixels, which keeps its straight
    // edges sharp.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 2, 2);
}

void TVURColorSelect::ChooseColor()
{
    // Created on the first click, then reused, so the signal is connected just once.
    if (!fDialog) {
        fDialog = new QColorDialog(this);
        connect(fDialog, &QColorDialog::colorSelected, this,
                [this](const QColor& color) { SetSelectedColor(ToStoredColor(color)); });
    }
    fDialog->open();
}
