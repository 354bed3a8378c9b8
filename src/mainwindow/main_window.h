#pragma once

#include <QMainWindow>

class TTranslationHandling;

/// The frame of the main window.
class TMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit TMain(const TTranslationHandling& translation);

    /// Brings the window to the front, wherever it was.
    void BringToFront();

signals:
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
};
