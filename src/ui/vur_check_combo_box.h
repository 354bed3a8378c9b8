#pragma once

#include "ui/vur_combo_box.h"

class TTranslationHandling;

/// A list in which several items can be ticked. The first stands for any value: it is ticked exactly while no other is.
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

    /// Ticks the first item beside the others, as a form that starts from it shows it.
    void TickFirstToo();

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
    /// Asks `wanted` about every row but the first, which follows from the others.
    void Tick(const std::function<bool(int row)>& wanted);
    void ShowTicks();
    void AddCommands(const TTranslationHandling& translation);

    /// Tells a click into the list from the end of the click that opened it.
    bool fIsPressedInList = false;
};
