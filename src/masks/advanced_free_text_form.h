#pragma once

#include "masks/masks.h"
#include "model/text_rules.h"
#include "ui/form_texts.h"

#include <QDialog>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;

/// The editor of a search's free-text rules, one row a rule. Lives on the UI thread.
class TAdvancedFreeTextForm : public QDialog
{
    Q_OBJECT

public:
    /// A text that holds no rules gives one empty row.
    TAdvancedFreeTextForm(QWidget* parent, const TMaskServices& services, const QString& textSearch);

    TTextRules GetRules() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct TCaseRow
    {
        QWidget* Panel;
        QComboBox* Field;
        QComboBox* Match;
        QLineEdit* Term;
    };

    QLayout* NewToolBar();
    QWidget* NewRowArea();
    QWidget* NewSummary();
    QLayout* NewFooter();
    void LoadRules(const TTextRules& rules);
    void AddCaseRow(const TTextRule& rule);
    void RemoveCaseRow();
    void UpdateSearchInfo();
    void ShowHelp();

    const TMaskServices fServices;
    const TFormTexts fTexts;
    QComboBox* fSearchType = nullptr;
    QToolButton* fRemoveCase = nullptr;
    QBoxLayout* fRowLayout = nullptr;
    QLabel* fSearchInfo = nullptr;
    std::vector<TCaseRow> fRows;
};
