#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class TTranslationHandling;

/// The progress window of the start-up, which stays above the main window and which the dealer cannot close.
class TInitStatus final : public QWidget
{
    Q_OBJECT

public:
    TInitStatus(const TTranslationHandling& translation, QWidget* window);

    void UpdateProgress(int percent, const QString& text);
    void ShowCentred();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QProgressBar* const fProgress;
    QLabel* const fStatus;
};
