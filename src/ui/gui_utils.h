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

/// Shows an error as `ShowError` does, for one that may come while a question or dialog of the parent's window is
/// open. Then the box stands beside them, never over their buttons, and blocks none of them: the dealer answers all
/// in the order he likes.
QMessageBox* ShowErrorBeside(QWidget* parent, const QString& text, std::function<void()> onClosed = {});

/// Where a window of that size stands beside `taken` on the screen: right of it, left, below or above, whichever
/// fits first; if none does, on the right as far as the screen allows.
QPoint PlaceBeside(const QRect& taken, QSize size, const QRect& screen);

/// Keeps a window that is no dialog's own answering while dialogs open and close: a dialog that blocks it, or that was
/// open when it came, gets it standing on itself.
void KeepAnswerable(QWidget* window);

/// How long a box that a page can raise takes no key and no click, each time it comes to the front.
constexpr std::chrono::milliseconds PageBoxPause = 1s;

/// Keeps a box that a page can raise from taking a key or click that the dealer meant for the page: its buttons take
/// nothing for `PageBoxPause` each time it comes to the front, a letter stands for a button only with Alt, and a click
/// that follows the one before it as closely as a double click answers nothing. Only the default button, which must
/// be the answer that does nothing for the page, takes keys: no Tab, Space or Enter reaches another, such as Yes,
/// which only a click or Alt with its letter answers. Answers the box.
QMessageBox* GuardFromPage(QMessageBox* box, IClock& clock);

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

/// The text with a place to wrap in every run of characters without a blank that is longer than a box can show, so
/// that no part of it goes out of sight beyond the box's edge.
QString Wrappable(const QString& text);

/// Answers a tooltip event over a text that is shown cut short with the whole text, which is never read as markup.
/// False for any other event, or when the text fits.
bool ShowWholeText(QEvent* event, QWidget* widget, const QString& shown, const QString& whole);

} // namespace TGUIUtils
