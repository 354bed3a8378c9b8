#pragma once

// What every test of a window includes.

#include "support/testing.h"
#include "ui/translation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <stdexcept>

/// The shipped texts, in German unless told otherwise. Also puts on the default skin, as the program's start does.
class TTestTranslation : public TTranslationHandling
{
public:
    explicit TTestTranslation(const QString& language = DefaultLanguage);
};

// What these look for must be there: else they throw, which fails the test.

/// The child with that object name; without a name, the first of its type.
template <class TWidget>
TWidget* FindWidget(const QObject* parent, const QString& name = {})
{
    if (auto* widget = parent->findChild<TWidget*>(name))
        return widget;
    throw std::runtime_error("No widget '" + name.toStdString() + "' of type " + TWidget::staticMetaObject.className());
}

/// The button with that text (without "&"), tool tip, accessible name or object name.
QAbstractButton* FindButton(const QWidget* parent, const QString& text);

/// Clicks a button with the mouse; it has to be visible and enabled.
void Click(QAbstractButton* button);
void ClickButton(const QWidget* parent, const QString& text);

/// A visible window of that type, or null.
template <class TWindow>
TWindow* VisibleWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = dynamic_cast<TWindow*>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

template <class TWindow>
TWindow* WaitForWindow()
{
    if (!WaitUntil(VisibleWindow<TWindow>))
        throw std::runtime_error(std::string("No window of type ") + TWindow::staticMetaObject.className());
    return VisibleWindow<TWindow>();
}

/// Waits for a message box and for the button to take clicks, clicks it and answers the box's text.
QString AnswerMessageBox(QMessageBox::StandardButton button = QMessageBox::Ok);

/// Waits for a file dialog, enters the path and accepts it. Answers the name that the dialog suggested.
QString AnswerFileDialog(const QString& path);

/// The texts of the visible labels and buttons, one a line.
QString VisibleTexts(const QWidget* window);

/// Saves NAME.png in the folder that VUR_SCREENSHOTS names; does nothing without it.
void SaveScreenshot(QWidget* widget, const QString& name);
/// The same for all windows that are shown, each where it stands and the uppermost on top.
void SaveScreenScreenshot(const QString& name);
