#pragma once

#include "ui/vur_combo_box.h"

#include <optional>

/// A list of figures, such as prices, that also takes typed digits. Its first item stands for any value, and takes the
/// place of every text without a figure.
class TVURNumberBox : public TVURComboBox
{
    Q_OBJECT

public:
    explicit TVURNumberBox(QWidget* parent = nullptr);

    /// The text as leaving the box would complete it.
    QString Text() const;
    /// Shows the text as it is, for leaving the box to complete.
    void SetText(const QString& text);
    /// Completes the text shown, as leaving the box does.
    void Complete();

protected:
    /// The figure that a text names, if it names one: the first whole number, thousands dots ignored.
    virtual std::optional<qint64> Figure(const QString& text) const;
    /// How the box writes a figure; empty when it stands for any value.
    virtual QString Format(qint64 figure) const;

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString Complete(const QString& text) const;
};

/// A number box for kilowatts: "75" becomes "75 kW (102 PS)".
class TVURPowerBox : public TVURNumberBox
{
    Q_OBJECT

public:
    using TVURNumberBox::TVURNumberBox;

protected:
    /// The first run of digits, which in a stored "75 kW (102 PS)" is the kilowatts: a dot ends it.
    std::optional<qint64> Figure(const QString& text) const override;
    QString Format(qint64 figure) const override;
};
