#include "gui_utils.h"

#include "ui/colors.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QScrollArea>
#include <QToolTip>

namespace TGUIUtils {
namespace {

constexpr auto KeptProperty = "keptUnlocked";
constexpr auto LockedProperty = "locked";

QMessageBox* ShowNotice(QWidget* parent, const QString& text, QMessageBox::Icon type, std::function<void()> onClosed)
{
    return MessageDlg(parent, text, type, QMessageBox::Ok, QMessageBox::Ok, [onClosed = std::move(onClosed)](auto) {
        if (onClosed)
            onClosed();
    });
}

/// Answers whether a kept control lies below `parent`: what holds one must stay enabled for it to work.
bool LockChildren(QWidget* parent, bool lock)
{
    bool holdsKept = false;
    for (QWidget* control : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isWindow())
            continue;
        if (LockChildren(control, lock) || control->property(KeptProperty).toBool()) {
            holdsKept = true;
        } else if (lock ? control->isEnabledTo(parent) : control->property(LockedProperty).toBool()) {
            control->setProperty(LockedProperty, lock);
            control->setEnabled(!lock);
        }
    }
    return holdsKept;
}

} // namespace

QMessageBox* MessageDlg(QWidget* parent, const QString& text, QMessageBox::Icon type,
                        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                        TOnAnswer onAnswer)
{
    auto* box = new QMessageBox(type, QGuiApplication::applicationDisplayName(), text, buttons, parent);
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(defaultButton);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Closing a box while the main window rests in the tray must not end the program.
    box->setAttribute(Qt::WA_QuitOnClose, false);
    if (onAnswer) {
        QObject::connect(box, &QDialog::finished, box, [box, onAnswer = std::move(onAnswer)] {
            onAnswer(box->clickedButton() ? box->standardButton(box->clickedButton()) : QMessageBox::Cancel);
        });
    }
    box->open();
    return box;
}

QMessageBox* MessageDlgTimeout(QWidget* parent, const QString& text, QMessageBox::Icon type,
                               QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                               IClock& clock, std::chrono::seconds timeout, TOnAnswer onAnswer)
{
    QMessageBox* box = MessageDlg(parent, text, type, buttons, defaultButton, std::move(onAnswer));
    clock.After(timeout, box, [box, defaultButton] {
        if (!box->isVisible())
            return;
        if (QAbstractButton* button = box->button(defaultButton))
            button->click();
        else
            box->reject();
    });
    return box;
}

QMessageBox* ShowInformation(QWidget* parent, const QString& text, std::function<void()> onClosed)
{
    return ShowNotice(parent, text, QMessageBox::Information, std::move(onClosed));
}

QMessageBox* ShowWarning(QWidget* parent, const QString& text, std::function<void()> onClosed)
{
    return ShowNotice(parent, text, QMessageBox::Warning, std::move(onClosed));
}

QMessageBox* ShowError(QWidget* parent, const QString& text, std::function<void()> onClosed)
{
    return ShowNotice(parent, text, QMessageBox::Critical, std::move(onClosed));
}

QMessageBox* Confirm(QWidget* parent, const QString& question, std::function<void()> onYes)
{
    return MessageDlg(parent, question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
                      [onYes = std::move(onYes)](QMessageBox::StandardButton answer) {
                          if (answer == QMessageBox::Yes)
                              onYes();
                      });
}

void LockCtrls(QWidget* form, bool lock)
{
    LockChildren(form, lock);
}

void KeepUnlocked(QWidget* control)
{
    control->setProperty(KeptProperty, true);
}

QLabel* NewHeading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.25);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* NewFaultLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->hide();
    return label;
}

void ShowFault(QLabel* label, const QString& text)
{
    // Set on every showing, so that it has the colour of the skin of that moment.
    QPalette colors;
    colors.setColor(QPalette::WindowText, Accents().Bad);
    label->setPalette(colors);
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

QWidget* NewScrollArea(QWidget* content)
{
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setWidget(content);
    return area;
}

QString PlainToolTip(const QString& text)
{
    return text.isEmpty() ? text : "<p style='white-space:pre'>" + text.toHtmlEscaped() + "</p>";
}

bool ShowWholeText(QEvent* event, QWidget* widget, const QString& shown, const QString& whole)
{
    if (event->type() != QEvent::ToolTip || shown == whole)
        return false;
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), PlainToolTip(whole), widget);
    return true;
}

} // namespace TGUIUtils
