#include "advanced_free_text_form.h"

#include "platform/platform.h"
#include "ui/gui_utils.h"
#include "ui/icons.h"
#include "ui/key_filter.h"
#include "ui/vur_combo_box.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace {

/// An imported text may claim any number of rules; beyond those that it has, rows are added only up to here.
constexpr qsizetype MaxClaimedRows = 100;

constexpr int SummaryLines = 3;

QToolButton* NewToolButton(const QIcon& icon)
{
    auto* button = new QToolButton;
    button->setIcon(icon);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

} // namespace

TAdvancedFreeTextForm::TAdvancedFreeTextForm(QWidget* parent, const TMaskServices& services, const QString& textSearch)
    : QDialog(parent), fServices(services), fTexts(TranslateForm(services.Translation, "frmadvancedfreetext"))
{
    fTexts.BindText("cap", this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(NewToolBar());
    layout->addWidget(NewRowArea(), 1);
    layout->addWidget(NewSummary());
    layout->addWidget(fTexts.BindText("note", new QLabel));
    layout->addLayout(NewFooter());
    resize(sizeHint().expandedTo({620, 400}));

    LoadRules(TTextRules::Parse(textSearch).value_or(TTextRules()));
    connect(fSearchType, &QComboBox::currentIndexChanged, this, &TAdvancedFreeTextForm::UpdateSearchInfo);
    fRows.front().Term->setFocus();
}

TTextRules TAdvancedFreeTextForm::GetRules() const
{
    TTextRules rules{.Mode = static_cast<TRuleMode>(fSearchType->currentIndex()),
                     .Count = static_cast<int>(fRows.size())};
    for (const TCaseRow& row : fRows) {
        rules.Cases.append({static_cast<TRuleField>(row.Field->currentIndex()),
                            static_cast<TRuleMatch>(row.Match->currentIndex()), row.Term->text()});
    }
    return rules;
}

void TAdvancedFreeTextForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    UpdateSearchInfo();
}

QLayout* TAdvancedFreeTextForm::NewToolBar()
{
    fSearchType = new TVURComboBox;
    fSearchType->setObjectName("searchtype");
    fTexts.BindItems({"and", "or"}, fSearchType);
    QLabel* label = fTexts.BindText("searchtype", new QLabel);
    label->setBuddy(fSearchType);

    QToolButton* add = fTexts.BindText("add", NewToolButton(Icon("plus-lg")));
    connect(add, &QToolButton::clicked, this, [this] {
        AddCaseRow({});
        fRows.back().Term->setFocus();
    });
    fRemoveCase = fTexts.BindText("remove", NewToolButton(Icon("dash-lg")));
    connect(fRemoveCase, &QToolButton::clicked, this, &TAdvancedFreeTextForm::RemoveCaseRow);

    auto* bar = new QHBoxLayout;
    bar->addWidget(label);
    bar->addWidget(fSearchType);
    bar->addStretch();
    bar->addWidget(add);
    bar->addWidget(fRemoveCase);
    return bar;
}

QWidget* TAdvancedFreeTextForm::NewRowArea()
{
    auto* rows = new QWidget;
    fRowLayout = new QVBoxLayout(rows);
    fRowLayout->setAlignment(Qt::AlignTop);

    auto* area = new QScrollArea;
    area->setWidget(rows);
    area->setWidgetResizable(true);
    area->setFocusPolicy(Qt::NoFocus);
    // A new row takes the focus, and has to come into view once the area has grown.
    connect(area->verticalScrollBar(), &QScrollBar::rangeChanged, area, [this, area] {
        if (focusWidget())
            area->ensureWidgetVisible(focusWidget());
    });
    return area;
}

QWidget* TAdvancedFreeTextForm::NewSummary()
{
    fSearchInfo = new QLabel;
    fSearchInfo->setObjectName("searchinfo");
    fSearchInfo->setTextFormat(Qt::PlainText);
    fSearchInfo->setWordWrap(true);
    fSearchInfo->setAlignment(Qt::AlignTop);
    fSearchInfo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    fSearchInfo->setFixedHeight(SummaryLines * fontMetrics().lineSpacing());

    QGroupBox* group = fTexts.BindText("summary", new QGroupBox);
    (new QVBoxLayout(group))->addWidget(fSearchInfo);
    return group;
}

QLayout* TAdvancedFreeTextForm::NewFooter()
{
    auto* help = new QLabel;
    help->setObjectName("help");
    help->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    fTexts.BindWith("help", help,
                    [help](const QString& text) { help->setText("<a href='help'>" + text.toHtmlEscaped() + "</a>"); });
    connect(help, &QLabel::linkActivated, this, &TAdvancedFreeTextForm::ShowHelp);

    QPushButton* save = fTexts.BindText("save", new QPushButton);
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    QPushButton* abort = fTexts.BindText("abort", new QPushButton);
    connect(abort, &QPushButton::clicked, this, &QDialog::reject);

    auto* footer = new QHBoxLayout;
    footer->addWidget(help);
    footer->addStretch();
    footer->addWidget(save);
    footer->addWidget(abort);
    return footer;
}

void TAdvancedFreeTextForm::LoadRules(const TTextRules& rules)
{
    fSearchType->setCurrentIndex(static_cast<int>(rules.Mode));
    const qsizetype count = std::min<qsizetype>(rules.Count, std::max(rules.Cases.size(), MaxClaimedRows));
    for (qsizetype index = 0; index < count; ++index)
        AddCaseRow(rules.Cases.value(index));
    if (fRows.empty())
        AddCaseRow({});
}

void TAdvancedFreeTextForm::AddCaseRow(const TTextRule& rule)
{
    const TCaseRow row{new QWidget, new TVURComboBox, new TVURComboBox, new QLineEdit};
    row.Panel->setObjectName(QString("case%1").arg(fRows.size()));
    fTexts.BindItems({"label", "description", "either"}, row.Field);
    fTexts.BindItems({"contains", "lacks", "exact", "phonetic"}, row.Match);
    fTexts.BindPlaceholder("term", row.Term);
    RefuseCharacters(row.Term, R"("'(),.:[]{})");

    row.Field->setCurrentIndex(static_cast<int>(rule.Field));
    row.Match->setCurrentIndex(static_cast<int>(rule.Match));
    row.Term->setText(rule.Value);
    for (const QComboBox* box : {row.Field, row.Match})
        connect(box, &QComboBox::currentIndexChanged, this, &TAdvancedFreeTextForm::UpdateSearchInfo);
    connect(row.Term, &QLineEdit::textChanged, this, &TAdvancedFreeTextForm::UpdateSearchInfo);

    fRowLayout->addWidget(row.Panel);
    auto* layout = new QHBoxLayout(row.Panel);
    layout->setContentsMargins({});
    QWidget* previous = fRows.empty() ? static_cast<QWidget*>(fRemoveCase) : fRows.back().Term;
    for (QWidget* control : std::initializer_list<QWidget*>{row.Field, row.Match, row.Term}) {
        layout->addWidget(control);
        setTabOrder(std::exchange(previous, control), control);
    }
    fRows.push_back(row);
    if (isVisible())
        UpdateSearchInfo();
}

void TAdvancedFreeTextForm::RemoveCaseRow()
{
    const std::unique_ptr<QWidget> panel(fRows.back().Panel);
    fRows.pop_back();
    UpdateSearchInfo();
}

void TAdvancedFreeTextForm::UpdateSearchInfo()
{
    fRemoveCase->setEnabled(fRows.size() > 1);

    QStringList cases;
    for (const TCaseRow& row : fRows)
        cases << QString("%1 %2 \"%3\"").arg(row.Field->currentText(), row.Match->currentText(), row.Term->text());
    // Half a line is left for what wrapping at words wastes.
    const int room = fSearchInfo->width() * SummaryLines - fSearchInfo->width() / 2;
    const QString summary = cases.join(u' ' + fSearchType->currentText() + u' ');
    fSearchInfo->setText(fontMetrics().elidedText(summary, Qt::ElideRight, room));
    fSearchInfo->setToolTip(fSearchInfo->text() == summary ? QString() : Qt::convertFromPlainText(summary));
}

void TAdvancedFreeTextForm::ShowHelp()
{
    if (!fServices.Desktop.OpenWebAddress(fServices.Website + "/hilfe/Erweiterte_Freitextsuche/"))
        TGUIUtils::ShowError(this, fServices.Translation.GetMSG(Msg::CouldNotOpenRulesHelp));
}
