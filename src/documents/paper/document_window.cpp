/*
 * Keeps a preview and an edit page in one stack, and hands both the building of a document and its
 * output to a worker. `SetDocument` stores the built document, which the preview then shows and
 * which printing and PDF output copy. `SwitchView` fills the edit page on the way in, and checks
 * and applies it on the way out. Running builds, running output and the current view together
 * decide which tools are enabled, so whatever changes one of them has to call `UpdateTools`
 * afterwards.
 */
#include "document_window.h"

#include "documents/paper/paper_painter.h"
#include "documents/paper/paper_preview.h"
#include "documents/paper/pdf_file.h"
#include "ui/browser/browser_pane.h"
#include "ui/file_edit.h"
#include "ui/form_texts.h"
#include "ui/gui_utils.h"
#include "ui/icons.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStackedWidget>
#include <QToolBar>

namespace {

constexpr QSize PreferredSize(860, 780);

TFormTexts Texts(const TDocumentParts& parts)
{
    return TranslateForm(parts.Translation, "frmdocument");
}

} // namespace

TDocumentWindow::TDocumentWindow(const TDocumentParts& parts, const QString& zoom, QWidget* parent)
    : QDialog(parent),
      fParts(parts),
      fTools(new QToolBar),
      fViews(new QStackedWidget),
      fPreview(new TPaperPreview(parts.Translation.GetMSG(Msg::PleaseWait))),
      fZoom(new QComboBox)
{
    setAttribute(Qt::WA_DeleteOnClose);
    const TFormTexts texts = Texts(parts);
    fViews->addWidget(fPreview);

    fTools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    fTools->setIconSize({18, 18});
    // Text and icon are left out here because `UpdateTools` sets both for the current view.
    fSwitch = fTools->addAction(QString(), this, &TDocumentWindow::SwitchView);
    fTools->addSeparator();
    // `AddOutput` inserts before this separator, so buttons that a derived window adds later still
    // stand ahead of the zoom box.
    fEndOfOutputs = fTools->addSeparator();
    fTools->addWidget(texts.BindToolTip("zoom", fZoom));
    connect(texts.BindText("print", AddOutput(Icon("printer"))), &QAction::triggered, this, &TDocumentWindow::Print);
    connect(texts.BindText("pdf", AddOutput(Icon("file-earmark-pdf"))), &QAction::triggered, this,
            &TDocumentWindow::AskAndSavePdf);
    texts.BindWith(Msg::EditDocument, this, [this](const QString&) { UpdateTools(); });

    // Connected before the box is filled, so that the starting level reaches the preview too. The
    // last character is dropped, which makes "75%" into 75.
    connect(fZoom, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { fPreview->SetZoom(text.chopped(1).toInt()); });
    fZoom->addItems(TDUVUzozivr::ZoomLevels());
    fZoom->setCurrentText(zoom);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fTools);
    layout->addWidget(fViews, 1);
    // With 768 pixels of available height the window gets 707 of them instead of 780.
    resize(PreferredSize.boundedTo(screen()->availableSize() * 0.92));
}

void TDocumentWindow::reject()
{
    // `QDialog` sends Escape and the title bar's close button through here, so this one check
    // covers both.
    if (!fIsOutputRunning)
        QDialog::reject();
}

void TDocumentWindow::SetEditPage(QWidget* page)
{
    // `SetEditing` looks for the edit page at index 1, right behind the preview, so it has to be
    // the first page added and be there before editing starts.
    fViews->addWidget(page);
}

bool TDocumentWindow::IsEditing() const
{
    return fViews->currentWidget() != fPreview;
}

void TDocumentWindow::SetEditing(bool isEditing)
{
    fViews->setCurrentIndex(isEditing ? 1 : 0);
    UpdateTools();
    // Comes last, so an override finds the view switched and the tools up to date.
    EditingChanged(isEditing);
}

QAction* TDocumentWindow::AddOutput(const QIcon& icon)
{
    auto* action = new QAction(icon, {}, this);
    fTools->insertAction(fEndOfOutputs, action);
    // The tool bar's buttons are the only way to these commands, so the keyboard has to reach them.
    for (QToolButton* button : fTools->findChildren<QToolButton*>())
        button->setFocusPolicy(Qt::TabFocus);
    fOutputs << action;
    return action;
}

void TDocumentWindow::SetDocument(std::function<TPaperDocument()> build)
{
    // A count and not a flag, because a new build may be started while another runs. When the
    // first of two finishes, 2 goes to 1 and the outputs stay disabled.
    ++fBuildsRunning;
    UpdateTools();
    fWorker.Run(
        this, [build = std::move(build)](const std::stop_token&) { return build(); },
        [this](TPaperDocument document) {
            --fBuildsRunning;
            fDocument = std::move(document);
            // The preview gets its own copy of the pages, and `fDocument` keeps them for output.
            fPreview->SetPages(fDocument.Pages);
            UpdateTools();
        });
}

void TDocumentWindow::SwitchView()
{
    // The edit page is filled before it is shown. On the way back a failed check changes nothing,
    // "Yes" applies the values before the preview returns, and "No" returns without applying them.
    // The next switch to editing fills the page anew.
    if (!IsEditing()) {
        FillEditValues();
        SetEditing(true);
    } else if (CheckEditValues()) {
        TGUIUtils::MessageDlg(this, fParts.Translation.GetMSG(Msg::ApplyQuestion), QMessageBox::Information,
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, [this](auto answer) {
                                  if (answer == QMessageBox::Yes)
                                      ApplyEditValues();
                                  SetEditing(false);
                              });
    }
}

void TDocumentWindow::Print()
{
    // Shared, because the dialog only holds a plain pointer and deletes itself, while the print
    // job may still need the printer after that.
    const auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setDocName(QFileInfo(fDocument.FileName).completeBaseName());

    auto* dialog = new QPrintDialog(printer.get(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Without this option the printing system picks the pages.
    dialog->setOption(QPrintDialog::PrintPageRange, false);
    connect(dialog, &QDialog::accepted, dialog, [this, printer] {
        // `PaintPage` adds the margins itself and measures the device as the whole sheet. Without
        // the full page, the printer's own margins would come on top.
        printer->setFullPage(true);
        // The job owns copies of the pages and permissions, so it doesn't touch the window's
        // members from the worker.
        auto print = [printer, pages = fDocument.Pages, access = fParts.Folders.DealersFiles]() -> TStatus {
            const QString file = printer->outputFileName();
            // Has to be asked before printing, which creates the file. One that was there already
            // keeps its permissions.
            const bool isNewFile = !file.isEmpty() && !QFileInfo::exists(file);
            if (PrintPages(pages, *printer) && printer->printerState() != QPrinter::Error) {
                // A file printed to is one the dealer chose, like a saved PDF. The pages are there even if its
                // permissions stay the program's.
                if (isNewFile && access.File)
                    std::ignore = QFile::setPermissions(file, *access.File);
                return {};
            }
            return TError{file.isEmpty() ? printer->printerName() : file};
        };
        RunOutput(std::move(print), Msg::NotPrinted);
    });
    dialog->open();
}

void TDocumentWindow::AskAndSavePdf()
{
    const TFormTexts texts = Texts(fParts);
    AskForFile(this, {.Title = texts.Text("pdf"), .Filter = "PDF (*.pdf)", .SaveSuffix = "pdf", .Path = FileName()},
               [this](const QString& path) { SavePdf(path, fParts.Folders.DealersFiles); });
}

void TDocumentWindow::SavePdf(const QString& path, TFileAccess access, std::function<void()> onWritten)
{
    // The document is copied, so a build that finishes meanwhile can't change what is being
    // written.
    RunOutput([document = fDocument, path, access] { return WritePdf(document, path, access); }, Msg::PdfNotWritten,
              std::move(onWritten));
}

void TDocumentWindow::RunOutput(std::function<TStatus()> work, Msg failure, std::function<void()> onSuccess)
{
    fIsOutputRunning = true;
    UpdateTools();
    fWorker.Run(
        this, [work = std::move(work)](const std::stop_token&) { return work(); },
        [this, failure, onSuccess = std::move(onSuccess)](const TStatus& status) {
            // Cleared before `onSuccess` runs, so that the callback can close the window. `reject`
            // would refuse while the flag is set.
            fIsOutputRunning = false;
            UpdateTools();
            if (!status)
                TGUIUtils::ShowError(
                    this, fParts.Translation.GetMSG(failure, {fParts.Translation.GetFailure(status.Error())}));
            else if (onSuccess)
                onSuccess();
        });
}

void TDocumentWindow::UpdateTools()
{
    const bool isBusy = fBuildsRunning > 0 || fIsOutputRunning;
    fSwitch->setText(fParts.Translation.GetMSG(IsEditing() ? Msg::ApplyEdits : Msg::EditDocument));
    fSwitch->setIcon(IsEditing() ? Icon("check-lg") : Icon("pencil"));
    // While the edit page is in front, output would show the last built document and not the
    // values on the screen, so it is disabled there.
    for (QAction* output : fOutputs)
        output->setEnabled(!IsEditing() && !isBusy && !fDocument.Pages.empty());
    fZoom->setEnabled(!IsEditing());
    setCursor(isBusy ? Qt::BusyCursor : Qt::ArrowCursor);
}
