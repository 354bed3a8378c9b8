#pragma once

#include "base/bg_worker.h"
#include "settings/properties.h"
#include "ui/form_texts.h"

#include <QGroupBox>

class QButtonGroup;
class QLabel;
class TFileEdit;

/// Chooses the picture at the head of the exposé's pages, and its alignment. Lives on the UI thread.
class THeaderPictureBox final : public QGroupBox
{
    Q_OBJECT

public:
    THeaderPictureBox(const TFormTexts& texts, const TProperties& properties, QWidget* parent = nullptr);

    QString Path() const;
    /// As `TProperties::ExposeLogoAlign`.
    int Alignment() const;

private:
    void LoadPreview();

    TFileEdit* fFile;
    QLabel* fPreview;
    QButtonGroup* fAlignment;
    TVURBGWorker fWorker{1};
};
