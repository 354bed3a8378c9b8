#pragma once

#include <QComboBox>

/// The program's combo box: its list is as wide as its longest item, and scrolling past it changes nothing.
class TVURComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TVURComboBox(QWidget* parent = nullptr);

    void showPopup() override;

protected:
    void wheelEvent(QWheelEvent* event) override;
};
