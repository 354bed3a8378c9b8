#include "file_edit.h"

#include "ui/icons.h"

#include <QFileDialog>

void AskForFile(QWidget* parent, const TFileRequest& request, std::function<void(const QString& path)> onChosen)
{
    const bool isForSaving = !request.SaveSuffix.isEmpty();
    auto* dialog = new QFileDialog(parent, request.Title, {}, request.Filter);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(isForSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(isForSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setDefaultSuffix(request.SaveSuffix);
    // Until the user has gone somewhere, the dialog would start wherever the program was started.
    if (dialog->directory() == QDir::current())
        dialog->setDirectory(QDir::home());
    dialog->selectFile(request.Path);
    QObject::connect(dialog, &QFileDialog::fileSelected, parent, std::move(onChosen));
    dialog->open();
}

TFileEdit::TFileEdit(TFileRequest request, QWidget* parent) : QLineEdit(parent), fRequest(std::move(request))
{
    QAction* browse = addAction(Icon("folder2-open"), TrailingPosition);
    browse->setToolTip(fRequest.Title);
    connect(browse, &QAction::triggered, this, &TFileEdit::Browse);
}

void TFileEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (isReadOnly() && event->button() == Qt::LeftButton)
        Browse();
}

void TFileEdit::keyPressEvent(QKeyEvent* event)
{
    if (isReadOnly() && event->key() == Qt::Key_Space)
        Browse();
    else
        QLineEdit::keyPressEvent(event);
}

void TFileEdit::Browse()
{
    fRequest.Path = text();
    AskForFile(this, fRequest, [this](const QString& path) { setText(path); });
}
