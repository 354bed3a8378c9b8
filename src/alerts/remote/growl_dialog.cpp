#include "growl_dialog.h"

#include "ui/form_texts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>

TGrowlExt* TGrowlExt::Show(const TTranslationHandling& translation, const TGrowlExtData& data, QWidget* parent,
                           std::function<void(const TGrowlExtData&)> onOk)
{
    auto* dialog = new TGrowlExt(translation, data, parent);
    connect(dialog, &QDialog::accepted, dialog, [dialog, onOk = std::move(onOk)] { onOk(dialog->Data()); });
    dialog->open();
    return dialog;
}

TGrowlExt::TGrowlExt(const TTranslationHandling& translation, const TGrowlExtData& data, QWidget* parent)
    : QDialog(parent),
      fIsNetwork(new QCheckBox),
      fHost(new QLineEdit(data.Host)),
      fPort(new QLineEdit(QString::number(data.Port)))
{
    const TFormTexts texts = TranslateForm(translation, "frmgrowlext");
    setAttribute(Qt::WA_DeleteOnClose);
    texts.BindText("cap", this);

    fIsNetwork->setChecked(data.IsNetworkNotification);
    fHost->setObjectName("host");
    fHost->setMinimumWidth(fontMetrics().averageCharWidth() * 36);
    fPort->setObjectName("port");
    fPort->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,5}"), this));

    auto* form = new QFormLayout(this);
    form->setSizeConstraint(QLayout::SetFixedSize);
    form->setContentsMargins(20, 16, 20, 16);
    form->setSpacing(10);
    form->addRow(texts.BindText("network", fIsNetwork));
    for (const auto& [label, edit] :
         {std::pair(texts.BindText("host", new QLabel), fHost), {texts.BindText("port", new QLabel), fPort}}) {
        label->setBuddy(edit);
        edit->setEnabled(data.IsNetworkNotification);
        connect(fIsNetwork, &QCheckBox::toggled, edit, &QWidget::setEnabled);
        form->addRow(label, edit);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

TGrowlExtData TGrowlExt::Data() const
{
    const int port = fPort->text().toUShort();
    return {fIsNetwork->isChecked(), fHost->text().trimmed(), port == 0 ? DefaultGrowlPort : port};
}
