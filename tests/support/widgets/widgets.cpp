/*
 * Drives widgets as a user would and reports what they show. ClickButton joins FindButton, which
 * throws when nothing matches, with Click, which refuses a button that a user could not press. The
 * two Answer functions wait for their dialog, note what it says or suggests, and only then close
 * it. The screenshot functions do nothing unless VUR_SCREENSHOTS names a folder.
 */
#include "widgets.h"

#include "ui/skins.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPainter>

TTestTranslation::TTestTranslation(const QString& language)
    : TTranslationHandling(QCoreApplication::applicationDirPath() + "/lang", language)
{
    ApplySkin(skSterling);
}

QAbstractButton* FindButton(const QWidget* parent, const QString& text)
{
    QAbstractButton* found = nullptr;
    for (auto* button : parent->findChildren<QAbstractButton*>()) {
        // A button labelled "&Save" is found by "&Save" as well as by "Save"; a button with only
        // an icon can be found by its tool tip or one of its other names.
        const QStringList names = {button->text(), button->text().remove(u'&'), button->toolTip(),
                                   button->accessibleName(), button->objectName()};
        // The first match stands, except that a visible button replaces a hidden one. With a
        // hidden "OK" followed by two visible ones, the first visible one is answered.
        if (names.contains(text) && (!found || (button->isVisible() && !found->isVisible())))
            found = button;
    }
    if (!found)
        throw std::runtime_error("No button '" + text.toStdString() + "'");
    return found;
}

void Click(QAbstractButton* button)
{
    if (!button || !button->isVisible() || !button->isEnabled())
        throw std::runtime_error("The button is missing, hidden or disabled");
    // Near the left edge, as a stretched check box takes no clicks in its middle.
    QTest::mouseClick(button, Qt::LeftButton, {}, {std::min(8, button->width() / 2), button->height() / 2});
}

void ClickButton(const QWidget* parent, const QString& text)
{
    Click(FindButton(parent, text));
}

QString AnswerMessageBox(QMessageBox::StandardButton button)
{
    const auto* box = WaitForWindow<QMessageBox>();
    // Read before the click, as closing the box may also delete it.
    const QString text = box->text();
    // A box that a page can raise takes no click for a moment.
    if (!WaitUntil([&] { return box->button(button) && box->button(button)->isEnabled(); }))
        throw std::runtime_error("The box has no such button, or it never takes clicks");
    Click(box->button(button));
    return text;
}

QString AnswerFileDialog(const QString& path)
{
    // Held as a QDialog because accept() is public there but protected in QFileDialog.
    QDialog* dialog = WaitForWindow<QFileDialog>();
    // The name of the line edit inside Qt's own file dialog; a native dialog has no such child.
    auto* name = FindWidget<QLineEdit>(dialog, "fileNameEdit");
    const QString suggested = name->text();
    name->setText(path);
    dialog->accept();
    return suggested;
}

QString VisibleTexts(const QWidget* window)
{
    QStringList texts;
    for (const auto* widget : window->findChildren<QWidget*>()) {
        // Text is read as a property, which serves labels and buttons alike.
        if (widget->isVisible() && (qobject_cast<const QLabel*>(widget) || widget->inherits("QAbstractButton")))
            texts << widget->property("text").toString();
    }
    texts.removeAll(QString());
    return texts.join(u'\n');
}

void SaveScreenshot(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("VUR_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    DeliverPendingEvents();
    EXPECT_TRUE(QDir().mkpath(folder) && widget->grab().save(folder + u'/' + name + ".png"));
}

void SaveScreenScreenshot(const QString& name)
{
    const QString folder = qEnvironmentVariable("VUR_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    DeliverPendingEvents();
    // Lowest first: the other windows, then the active one, then those that stay on top.
    const auto layer = [](const QWidget* window) {
        // Staying on top outranks being active, so an active window with that flag is still in
        // layer 2.
        return window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) ? 2 : window->isActiveWindow() ? 1 : 0;
    };
    QWidgetList windows;
    QRect screen;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (window->isVisible() && !window->isMinimized() && type != Qt::Popup && type != Qt::ToolTip) {
            windows << window;
            // Grows to the smallest rectangle around all windows drawn, so the picture covers them
            // rather than the whole desktop.
            screen |= window->geometry();
        }
    }
    // A stable sort keeps windows of the same layer in the order in which Qt lists them.
    std::ranges::stable_sort(windows, {}, layer);
    QImage picture(screen.size(), QImage::Format_RGB32);
    picture.fill(Qt::darkGray);
    QPainter painter(&picture);
    // Positions are relative to the common rectangle: if that starts at (100, 50), a window at
    // (300, 80) is drawn at (200, 30).
    for (QWidget* window : windows)
        painter.drawPixmap(window->geometry().topLeft() - screen.topLeft(), window->grab());
    painter.end();
    EXPECT_TRUE(QDir().mkpath(folder) && picture.save(folder + u'/' + name + ".png"));
}
