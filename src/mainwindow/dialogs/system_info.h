#pragma once

#include "ui/form_texts.h"

#include <QDialog>

class QTreeWidget;
struct TWindowParts;

/// Versions, folders and the state of the services at the moment it opens, and never a secret. It deletes itself once
/// closed.
class TSystemInfo final : public QDialog
{
    Q_OBJECT

public:
    explicit TSystemInfo(const TWindowParts& parts);

private:
    using TFacts = std::vector<std::pair<const char*, QString>>;

    TFacts Versions() const;
    TFacts Folders() const;
    TFacts Services() const;
    void AddGroup(const char* heading, const TFacts& facts);

    const TWindowParts& fParts;
    const TFormTexts fTexts;
    QTreeWidget* const fList;
    /// All of it as text, for the clipboard.
    QString fReport;
};
