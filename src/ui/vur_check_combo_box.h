#pragma once

#include "ui/vur_combo_box.h"

class TTranslationHandling;

/// A list in which several items can be ticked. The first stands for any value: a tick keeps it ticked exactly while no
/// other is, and only a text that names it beside others shows it with them.
class TVURCheckComboBox : public TVURComboBox
{
    Q_OBJECT

public:
    explicit TVURCheckComboBox(const TTranslationHandling& translation, QWidget* parent = nullptr);

    /// Without items the box is disabled.
    void SetItems(const QStringList& items);

    /// The ticked items in list order, joined by ";".
    QString Text() const;

    /// Ticks exactly the items that the text names.
    void SetText(const QString& text);

signals:
    void Changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool IsTicked(int row) const;
    void Toggle(int row);
    enum class TFirst {
        WhenNoOther,
        AlsoWhenWanted,
    };

    /// Asks `wanted` about every row but the first, which is ticked when no other is, and as `first` says.
    void Tick(const std::function<bool(int row)>& wanted, TFirst first = TFirst::WhenNoOther);
    void AddCommands(const TTranslationHandling& translation);

    /// Tells a click into the list from the end of the click that opened it.
    bool fIsPressedInList = false;
};
