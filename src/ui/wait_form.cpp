/*
 * Builds a small fixed-size window with a heading, a status text and a progress bar, and lets its
 * owner feed it new texts and figures. The first paint sets a flag and queues the signal that
 * tells the owner the window is visible; later paints signal nothing.
 */
#include "wait_form.h"

#include "ui/form_texts.h"
#include "ui/gui_utils.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>

#include <utility>

TWaitForm::TWaitForm(const TTranslationHandling& translation, const QString& status, bool withProgress, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      fStatus(new QLabel(status, this)),
      fProgress(new QProgressBar(this))
{
    const TFormTexts texts = TranslateForm(translation, "frmwait");
    texts.BindText("cap", this);
    setAttribute(Qt::WA_QuitOnClose, false);

    fStatus->setTextFormat(Qt::PlainText);
    fStatus->setWordWrap(true);
    fStatus->setMinimumWidth(fontMetrics().averageCharWidth() * 56);
    // A range from 0 to 0 makes Qt draw a moving busy bar without a percentage.
    fProgress->setRange(0, 0);
    fProgress->setTextVisible(false);
    fProgress->setFixedHeight(10);
    fProgress->setVisible(withProgress);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(20, 18, 20, 20);
    layout->setSpacing(10);
    layout->addWidget(texts.BindText(Msg::PleaseWait, TGUIUtils::NewHeading()));
    layout->addWidget(fStatus);
    layout->addWidget(fProgress);
}

void TWaitForm::SetStatus(const QString& status)
{
    fStatus->setText(status);
}

void TWaitForm::OnJobFreeStatusEvent(int min, int max, int current)
{
    // The range goes first, since QProgressBar ignores a value outside it: 150 would be lost while
    // the range still ended at 100.
    fProgress->setRange(min, max);
    fProgress->setValue(current);
}

void TWaitForm::closeEvent(QCloseEvent* event)
{
    // A spontaneous close comes from the window system, such as Alt+F4, and is refused. A close()
    // from the program is not spontaneous and goes through.
    event->setAccepted(!event->spontaneous());
}

void TWaitForm::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // Queued, so that the labels are painted too and the picture has gone to the screen.
    if (!std::exchange(fIsPainted, true))
        QMetaObject::invokeMethod(this, &TWaitForm::Painted, Qt::QueuedConnection);
}
