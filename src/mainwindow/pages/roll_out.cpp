#include "roll_out.h"

#include "ui/colors.h"
#include "ui/icons.h"

namespace {

constexpr int TabWidth = 23;
constexpr int ArrowSize = 12;
constexpr int StripPadding = 10;

class TRollOutTab final : public QAbstractButton
{
public:
    TRollOutTab()
    {
        setCheckable(true);
        setAttribute(Qt::WA_Hover);
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }

    QSize sizeHint() const override { return {std::max(TabWidth, fontMetrics().height()), TabWidth}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QColor plain = Blend(palette().window().color(), palette().mid().color(), 0.4F);
        painter.fillRect(rect(),
                         underMouse() || hasFocus() ? Blend(plain, palette().highlight().color(), 0.18F) : plain);

        const QColor ink = palette().windowText().color();
        painter.drawPixmap(
            (width() - ArrowSize) / 2, StripPadding,
            IconPixmap(isChecked() ? "chevron-left" : "chevron-right", ink, ArrowSize, devicePixelRatio()));

        painter.translate(0, height());
        painter.rotate(-90);
        painter.setPen(ink);
        painter.drawText(0, 0, height() - ArrowSize - 2 * StripPadding, width(), Qt::AlignRight | Qt::AlignVCenter,
                         text());
    }
};

} // namespace

TRollOut::TRollOut(const TFormTexts& texts, const char* caption, QWidget* content)
{
    TRollOutTab* tab = texts.BindText(caption, new TRollOutTab);
    connect(tab, &QAbstractButton::toggled, content, &QWidget::setVisible);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(tab);
    layout->addWidget(content);
    content->hide();
}
