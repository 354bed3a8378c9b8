/*
 * Leads from choosing a file through selecting its searches to adding them to the database.
 * ReadChosenFile parses the file and opens the selection only if it holds searches; after a
 * confirmation, Import adds the chosen ones and collects their row ids, which the opener reads
 * once the dialog has finished.
 */
#include "search_import.h"

#include "db/db_handling.h"
#include "masks/mask_utils.h"
#include "ui/gui_utils.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

TSearchImport::TSearchImport(QWidget* parent, const TMaskServices& services)
    : TTransferDialog(parent, services, TranslateForm(services.Translation, "frmsearchimport"))
{
    // NewFileSelection runs as an argument of this call, so fImportFile is set before the
    // connection below uses it.
    QPushButton* next = ShowPage("choosefile", NewFileSelection(), "next");
    connect(fImportFile, &QLineEdit::textChanged, next,
            [next](const QString& path) { next->setEnabled(!path.isEmpty()); });
    connect(next, &QPushButton::clicked, this, &TSearchImport::ReadChosenFile);
}

QWidget* TSearchImport::NewFileSelection()
{
    fImportFile = new TFileEdit(FileRequest());
    fImportFile->setReadOnly(true);

    QLabel* fileLabel = fTexts.BindText("file", new QLabel);
    fileLabel->setBuddy(fImportFile);
    QLabel* info = fTexts.BindText("infotext", new QLabel);
    info->setWordWrap(true);

    auto* content = new QWidget;
    auto* form = new QFormLayout(content);
    form->setContentsMargins(0, 12, 0, 0);
    form->setVerticalSpacing(12);
    form->addRow(fileLabel, fImportFile);
    form->addRow(fTexts.BindText("info", new QLabel), info);
    return content;
}

void TSearchImport::ReadChosenFile()
{
    const TResult<TSearchEntries> searches = TMaskUtils::ParseSearchmasks(fImportFile->text());
    if (!searches) {
        ShowFailure(Msg::SearchFileUnreadable, searches.Error());
    } else if (searches->isEmpty()) {
        TGUIUtils::ShowInformation(this, fServices.Translation.GetMSG(Msg::SearchFileEmpty));
    } else {
        ShowSelection(*searches, [this](const TSearchEntries& chosen) {
            // The inner lambda copies the chosen searches, because the reference may be gone by
            // the time the question is answered.
            TGUIUtils::Confirm(this, fServices.Translation.GetMSG(Msg::ConfirmSearchImport),
                               [this, chosen] { Import(chosen); });
        });
    }
}

void TSearchImport::Import(const TSearchEntries& searches)
{
    TSearchStore& store = fServices.DBHandling.Searches;
    for (const TSearchEntry& search : searches) {
        // A search that the store refuses is passed over and the rest still go in; those already
        // added stay. The status can be set only now, as it needs the new row id.
        if (const TResult<int> id = store.AddSearchEntry(search)) {
            store.SetSearchEntryInitStatus(sePKW, *id, true);
            fIDs << *id;
        }
    }

    // With 5 searches chosen and 3 added, 2 were refused, and the message gets "2" and "5".
    const qsizetype refused = searches.size() - fIDs.size();
    const QStringList counts = {QString::number(refused), QString::number(searches.size())};
    ShowOutcome(refused == 0 ? fTexts.Text("done") : fServices.Translation.GetMSG(Msg::SearchesNotImported, counts),
                refused == 0);
}
