#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class TTranslationHandling;

/// The modeless please-wait window. Its owner shows and closes it; the user cannot.
class TWaitForm : public QWidget
{
    Q_OBJECT

public:
    /// The bar only shows that work goes on until the first progress is reported.
    TWaitForm(const TTranslationHandling& translation, const QString& status, bool withProgress,
              QWidget* parent = nullptr);

    void SetStatus(const QString& status);
    void OnJobFreeStatusEvent(int min, int max, int current);

signals:
    /// Once, when the window has first been painted: work that holds up the event loop may begin without keeping it
    /// off the screen.
    void Painted();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* fStatus;
    QProgressBar* fProgress;
    bool fIsPainted = false;
};
