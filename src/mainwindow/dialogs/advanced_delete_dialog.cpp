#include "advanced_delete_dialog.h"

#include "ui/vur_combo_box.h"

#include <QGroupBox>

namespace {

constexpr std::pair<std::chrono::hours, const char*> TimeSpans[] = {
    {1h, "1h"},   {2h, "2h"},   {3h, "3h"},   {6h, "6h"},    {12h, "12h"},
    {24h, "24h"}, {48h, "48h"}, {168h, "7d"}, {336h, "14d"}, {720h, "30d"},
};

} // namespace

void TFormAdvancedVehicleDelete::Show(const TTranslationHandling& translation, bool hideDataSource, TOnDelete onDelete,
                                      QWidget* parent)
{
    auto* form =
        new TFormAdvancedVehicleDelete(TranslateForm(translation, "frmadvanceddelete"), hideDataSource, parent);
    connect(form, &QDialog::accepted, form, [form, onDelete = std::move(onDelete)] { onDelete(form->GetResult()); });
    form->open();
}

TFormAdvancedVehicleDelete::TFormAdvancedVehicleDelete(const TFormTexts& texts, bool hideDataSource, QWidget* parent)
    : QDialog(parent), fDataSource(new TVURComboBox), fDeleteType(new TVURComboBox), fTimeSpan(new TVURComboBox)
{
    setAttribute(Qt::WA_DeleteOnClose);
    texts.BindText("cap", this);

    QPushButton* confirm = texts.BindText("delete", new QPushButton);
    QPushButton* cancel = texts.BindText("abort", new QPushButton);
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(confirm);
    buttons->addStretch();
    buttons->addWidget(cancel);

    QWidget* dataSource = NewDataSourceGroup(texts);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(12);
    layout->addWidget(dataSource);
    layout->addWidget(NewSettingsGroup(texts));
    layout->addLayout(buttons);
    dataSource->setHidden(hideDataSource);
    confirm->setAutoDefault(false);
    cancel->setDefault(true);
}

QWidget* TFormAdvancedVehicleDelete::NewDataSourceGroup(const TFormTexts& texts)
{
    fDataSource->setObjectName("cboDataSource");
    texts.BindItems({"current", "all"}, fDataSource);
    QGroupBox* group = texts.BindText("datasource", new QGroupBox);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(fDataSource);
    return group;
}

QWidget* TFormAdvancedVehicleDelete::NewSettingsGroup(const TFormTexts& texts)
{
    std::vector<TTextKey> spans;
    for (const auto& [span, caption] : TimeSpans)
        spans.emplace_back(caption);
    fDeleteType->setObjectName("cboDeleteType");
    fTimeSpan->setObjectName("cboTimeSpan");
    texts.BindItems({"older", "newer"}, fDeleteType);
    texts.BindItems(spans, fTimeSpan);

    QLabel* label = texts.BindText("choose", new QLabel);
    label->setBuddy(fDeleteType);
    QGroupBox* group = texts.BindText("settings", new QGroupBox);
    auto* layout = new QGridLayout(group);
    layout->addWidget(label, 0, 0, 1, 2);
    layout->addWidget(fDeleteType, 1, 0);
    layout->addWidget(fTimeSpan, 1, 1);
    return group;
}

TAdvancedVehicleDeleteResult TFormAdvancedVehicleDelete::GetResult() const
{
    const std::chrono::hours span = TimeSpans[fTimeSpan->currentIndex()].first;
    return {fDataSource->currentIndex() == 1,
            fDeleteType->currentIndex() == 1 ? TAgeRange::NewerThan(span) : TAgeRange::OlderThan(span)};
}
