#pragma once

#include <QAbstractButton>

/// An on/off switch with a picture before it.
class TToggleSwitch final : public QAbstractButton
{
    Q_OBJECT

public:
    explicit TToggleSwitch(const QIcon& picture);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
