#include "export_dialog.h"

#include "documents/export/vehicle_export.h"
#include "ui/file_edit.h"
#include "ui/form_texts.h"
#include "ui/gui_utils.h"

#include <QDialogButtonBox>
#include <QProgressBar>

TVehicleExport::TVehicleExport(const TDocumentParts& parts, TDataEntries data, QWidget* parent)
    : QDialog(parent), fParts(parts), fData(std::move(data)), fProgress(new QProgressBar(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    const TFormTexts texts = TranslateForm(parts.Translation, "frmvehicleexport");
    texts.BindText("cap", this);

    fOutputFile = new TFileEdit({.Title = texts.Text("select"), .Filter = texts.Text("filter"), .SaveSuffix = "zip"});
    fOutputFile->setReadOnly(true);
    fOutputFile->setMinimumWidth(430);
    texts.BindPlaceholder("nofile", fOutputFile);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    auto* start = texts.BindText("export", buttons->addButton(QString(), QDialogButtonBox::AcceptRole));
    connect(buttons, &QDialogButtonBox::accepted, this, &TVehicleExport::AskAndExport);
    connect(buttons, &QDialogButtonBox::rejected, this, &TVehicleExport::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addWidget(texts.BindText("select", TGUIUtils::NewHeading()));
    layout->addWidget(fOutputFile);
    layout->addSpacing(8);
    layout->addWidget(texts.BindText("status", TGUIUtils::NewHeading()));
    layout->addWidget(fProgress);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    start->setDefault(true);
}

void TVehicleExport::reject()
{
    if (!fIsRunning)
        QDialog::reject();
}

void TVehicleExport::AskAndExport()
{
    const TTranslationHandling& translation = fParts.Translation;
    if (fOutputFile->text().isEmpty())
        TGUIUtils::ShowInformation(this, translation.GetMSG(Msg::ChooseExportFile));
    else
        TGUIUtils::Confirm(this, translation.GetMSG(Msg::ExportQuestion, {QString::number(fData.size())}),
                           [this] { Export(); });
}

void TVehicleExport::Export()
{
    if (fData.isEmpty()) {
        ShowFailure(fParts.Translation.GetMSG(Msg::NothingToExport));
        return;
    }
    SetRunning(true);
    const TVehicleExportHandling handling = {fData, fOutputFile->text(), fParts.Folders.DealersFiles,
                                             fParts.Clock.Now()};
    fWorker.Run(
        this, [handling](const std::stop_token&) { return handling.Execute(); },
        [this](const TStatus& status) {
            SetRunning(false);
            fProgress->setValue(status ? fProgress->maximum() : 0);
            if (!status)
                ShowFailure(fParts.Translation.GetFailure(status.Error()));
        });
}

void TVehicleExport::SetRunning(bool isRunning)
{
    fIsRunning = isRunning;
    TGUIUtils::LockCtrls(this, isRunning);
    fProgress->setRange(0, isRunning ? 0 : static_cast<int>(fData.size()));
}

void TVehicleExport::ShowFailure(const QString& reason)
{
    TGUIUtils::ShowError(this, fParts.Translation.GetMSG(Msg::ExportFailed) + "\r\n" + reason);
}
