#include "init_status.h"

#include "ui/form_texts.h"

#include <QProgressBar>

TInitStatus::TInitStatus(const TTranslationHandling& translation, QWidget* window)
    : QWidget(window, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      fProgress(new QProgressBar),
      fStatus(new QLabel)
{
    TranslateForm(translation, "frminitstatus").BindText("cap", this);
    setAttribute(Qt::WA_ShowWithoutActivating);
    fProgress->setRange(1, 100);
    fStatus->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(27, 21, 27, 21);
    layout->addWidget(fProgress);
    layout->addWidget(fStatus, 1);
    resize(420, 101);
}

void TInitStatus::UpdateProgress(int percent, const QString& text)
{
    fStatus->setText(text);
    fProgress->setValue(percent);
}

void TInitStatus::ShowCentred()
{
    move(parentWidget()->geometry().center() - rect().center());
    show();
}

void TInitStatus::closeEvent(QCloseEvent* event)
{
    event->setAccepted(!event->spontaneous());
}
