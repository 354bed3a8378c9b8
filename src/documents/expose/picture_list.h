#pragma once

#include "base/bg_worker.h"
#include "ui/form_texts.h"

#include <QWidget>

class QTreeWidget;

/// The exposé's pictures in their order, one of them the main picture. Lives on the UI thread.
class TPictureList final : public QWidget
{
    Q_OBJECT

public:
    explicit TPictureList(const TTranslationHandling& translation, QWidget* parent = nullptr);

    QStringList Paths() const;
    /// Empty while none is chosen.
    const QString& MainPicture() const { return fMainPicture; }

private:
    void AskAndAdd();
    void Add(const QString& path);
    void RemoveSelected();
    void AskAndRemoveAll();
    void SetMainPicture(const QString& path);
    void ShowThumbnail(const QString& path, const QImage& picture);

    const TTranslationHandling& fTranslation;
    const TFormTexts fTexts;
    QTreeWidget* fList;
    QString fMainPicture;
    TVURBGWorker fWorker{1};
};
