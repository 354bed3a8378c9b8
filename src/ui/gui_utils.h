#pragma once

#include "base/clock.h"

#include <QMessageBox>

#include <functional>

/// Helpers for windows, on the UI thread. A box opens without blocking, shows its text as plain text, answers through
/// its callback and then deletes itself. It goes with its parent, and then does not answer.
namespace TGUIUtils {

using TOnAnswer = std::function<void(QMessageBox::StandardButton)>;

/// Closing the box without a button answers `Cancel`, or the button that Escape stands for.
QMessageBox* MessageDlg(QWidget* parent, const QString& text, QMessageBox::Icon type,
                        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                        TOnAnswer onAnswer = {});

/// A box that answers with its default button by itself once the time is up.
QMessageBox* MessageDlgTimeout(QWidget* parent, const QString& text, QMessageBox::Icon type,
                               QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                               IClock& clock, std::chrono::seconds timeout, TOnAnswer onAnswer = {});

QMessageBox* ShowInformation(QWidget* parent, const QString& text, std::function<void()> onClosed = {});
QMessageBox* ShowWarning(QWidget* parent, const QString& text, std::function<void()> onClosed = {});
QMessageBox* ShowError(QWidget* parent, const QString& text, std::function<void()> onClosed = {});

/// Asks Yes or No; `onYes` runs for Yes only.
QMessageBox* Confirm(QWidget* parent, const QString& question, std::function<void()> onYes);

/// Disables the controls of a window, or enables again those that this disabled.
void LockCtrls(QWidget* form, bool lock);

/// Makes `LockCtrls` leave a control alone, though not its children.
void KeepUnlocked(QWidget* control);

/// A label for the heading of a window or page: bold, and somewhat larger than other text.
QLabel* NewHeading(const QString& text = {}, QWidget* parent = nullptr);

/// A label for what is wrong, hidden until `ShowFault` gives it a text.
QLabel* NewFaultLabel(QWidget* parent = nullptr);

/// Shows the text in the colour that the skin gives to what is wrong; an empty text hides the label.
void ShowFault(QLabel* label, const QString& text);

/// A frameless area that scrolls the content, which takes its whole width.
QWidget* NewScrollArea(QWidget* content);

/// A tip that shows a text as it stands, on one line, even where it looks like markup.
QString PlainToolTip(const QString& text);

/// Answers a tooltip event over a text that is shown cut short with the whole text, which is never read as markup.
/// False for any other event, or when the text fits.
bool ShowWholeText(QEvent* event, QWidget* widget, const QString& shown, const QString& whole);

} // namespace TGUIUtils
