#pragma once

#include "documents/paper/document_window.h"
#include "documents/paper/field_group.h"
#include "model/data_entry.h"

class QCheckBox;
class QTabWidget;
class TDescriptionEditor;
class THeaderPictureBox;
class TPictureList;

/// The window of the exposé of one offer. It opens on its edit page, and remembers the header picture when it closes.
/// Lives on the UI thread.
class TExpose final : public TDocumentWindow
{
    Q_OBJECT

public:
    TExpose(const TDocumentParts& parts, const TDataEntry& offer, QWidget* parent = nullptr);

    /// Asks first.
    void reject() override;

private:
    bool CheckEditValues() override;
    void ApplyEditValues() override;

    QWidget* NewGeneralPage(const TFormTexts& texts, const TDataEntry& vehicle);
    void SendMail();

    QTabWidget* fTabs;
    TFieldGroup<TDataEntry>* fVehicle = nullptr;
    QCheckBox* fIsMwSt;
    TFieldGroup<TProperties>* fContact = nullptr;
    THeaderPictureBox* fHeader = nullptr;
    TDescriptionEditor* fDescription = nullptr;
    TPictureList* fPictures;
};
