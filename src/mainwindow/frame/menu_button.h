#pragma once

#include <QAbstractButton>

/// An entry of the category menu: a panel's header, which has an icon, or one of its buttons.
class TMenuButton final : public QAbstractButton
{
    Q_OBJECT

public:
    explicit TMenuButton(const QString& iconName = {});

    /// The open panel, or its selected button.
    void SetCurrent(bool isCurrent);
    bool IsMarked() const { return fIsMarked; }
    void SetMarked(bool isMarked);

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool IsHeader() const { return !fIconName.isEmpty(); }
    int TextLeft() const;
    QRect TextRect() const;
    QFont TextFont() const;
    QString ShownText() const;
    QColor Background() const;

    const QString fIconName;
    bool fIsCurrent = false;
    bool fIsMarked = false;
};
