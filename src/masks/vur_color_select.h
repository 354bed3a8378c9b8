#pragma once

#include <QAbstractButton>

class QColorDialog;

/// A small swatch that opens the colour dialog. Colours are in their stored form, with red in the low byte.
/// Lives on the UI thread.
class TVURColorSelect : public QAbstractButton
{
    Q_OBJECT

public:
    /// A light blue.
    static constexpr int DefaultColor = 15780774;

    explicit TVURColorSelect(QWidget* parent = nullptr);

    int SelectedColor() const { return fColor; }
    void SetSelectedColor(int color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ChooseColor();

    int fColor = DefaultColor;
    QColorDialog* fDialog = nullptr;
};
