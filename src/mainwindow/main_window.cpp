#include "main_window.h"

#include "ui/translation.h"

TMain::TMain(const TTranslationHandling& translation)
{
    setWindowTitle(translation.Branding().LongName);
    resize(1280, 800);
}

void TMain::BringToFront()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TMain::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    emit Closed();
}
