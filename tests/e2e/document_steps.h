#pragma once

#include "documents/export/export_dialog.h"
#include "support/widgets/widgets.h"
#include "ui/file_edit.h"

/// Saves the PDF of a document's window as soon as it has one, and waits for the file.
inline void SavePdf(const QWidget* window, const QString& path)
{
    const auto isReady = [window] { return FindButton(window, "PDF Erstellen")->isEnabled(); };
    ASSERT_TRUE(WaitUntil(isReady));
    ClickButton(window, "PDF Erstellen");
    AnswerFileDialog(path);
    ASSERT_TRUE(WaitUntil(isReady));
}

/// Goes through the export dialog that is opening, and closes it.
inline void ExportTo(const QString& path)
{
    auto* dialog = WaitForWindow<TVehicleExport>();
    FindWidget<TFileEdit>(dialog)->setText(path);
    ClickButton(dialog, "Exportieren");
    AnswerMessageBox(QMessageBox::Yes);
    ASSERT_TRUE(WaitUntil([dialog] { return dialog->close(); }));
}
