#include "gui_utils.h"

#include "ui/colors.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyleHints>
#include <QToolTip>
#include <QWindow>

#include <memory>

namespace TGUIUtils {
namespace {

constexpr auto KeptProperty = "keptUnlocked";
constexpr auto LockedProperty = "locked";
/// Between a window and the one it stands beside.
constexpr int BesideGap = 8;

QMessageBox* NewMessageBox(QWidget* parent, const QString& text, QMessageBox::Icon type,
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
    return box;
}

QMessageBox* NewNotice(QWidget* parent, const QString& text, QMessageBox::Icon type, std::function<void()> onClosed)
{
    return NewMessageBox(parent, text, type, QMessageBox::Ok, QMessageBox::Ok, [onClosed = std::move(onClosed)](auto) {
        if (onClosed)
            onClosed();
    });
}

QMessageBox* ShowNotice(QWidget* parent, const QString& text, QMessageBox::Icon type, std::function<void()> onClosed)
{
    QMessageBox* box = NewNotice(parent, text, type, std::move(onClosed));
    box->open();
    return box;
}

/// Whether `window` belongs to `owner`, directly or through other windows.
bool BelongsTo(const QWidget* window, const QWidget* owner)
{
    for (const QWidget* parent = window->parentWidget(); parent; parent = parent->parentWidget()) {
        if (parent == owner)
            return true;
    }
    return false;
}

/// Where the open dialogs of `owner` stand on the screen; empty when none is open.
QRect OpenDialogs(const QWidget* owner)
{
    QRect taken;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<const QDialog*>(window) && window->isVisible() && BelongsTo(window, owner))
            taken |= window->frameGeometry();
    }
    return taken;
}

/// The topmost of the modal windows that block what `window` belongs to, other than the window and what stands on it.
QWidget* BlockingDialog(const QWidget* window)
{
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    QWidgetList blocking;
    for (QWidget* dialog : QApplication::topLevelWidgets()) {
        const bool blocks = dialog->windowModality() == Qt::ApplicationModal ||
                            (dialog->windowModality() == Qt::WindowModal && owner && BelongsTo(dialog, owner));
        // The widget of a window that is going still counts as visible while its window is told.
        const bool isShown = dialog->windowHandle() && dialog->windowHandle()->isVisible();
        if (isShown && blocks && dialog != window && !BelongsTo(dialog, window))
            blocking << dialog;
    }
    for (QWidget* dialog : blocking) {
        if (std::ranges::none_of(blocking, [dialog](const QWidget* other) { return BelongsTo(other, dialog); }))
            return dialog;
    }
    return nullptr;
}

/// Lets `window` stand on `dialog`, which blocks the window it belongs to and all that stand on that, but never what
/// stands on itself. Once the dialog goes, `window` stands on its own parent again, or on what still blocks that.
void StandOn(QWidget* window, QWindow* dialog)
{
    QWindow* own = window->windowHandle();
    // A dialog that is going still blocks for a moment, even what has just left it.
    if (!own || !dialog || dialog == own || !dialog->isVisible())
        return;
    own->setTransientParent(dialog);
    // Once the dialog is up, where no window manager stacks what stands on a window above it.
    QMetaObject::invokeMethod(window, &QWidget::raise, Qt::QueuedConnection);
    auto standing = std::make_shared<QMetaObject::Connection>();
    *standing =
        QObject::connect(dialog, &QWindow::visibleChanged, window, [window, own, dialog, standing](bool isVisible) {
            if (isVisible)
                return;
            QObject::disconnect(*standing);
            if (own->transientParent() != dialog)
                return;
            own->setTransientParent(window->parentWidget() ? window->parentWidget()->window()->windowHandle()
                                                           : nullptr);
            // What blocked its parent before the dialog came still does.
            if (QWidget* blocking = BlockingDialog(window))
                StandOn(window, blocking->windowHandle());
        });
}

/// A window that a dialog blocks goes to stand on it. Taking modality of its own instead would block that dialog, and
/// the keys that the dealer types into it.
class TAnswerable final : public QObject
{
public:
    explicit TAnswerable(QWidget* window) : QObject(window)
    {
        window->installEventFilter(this);
        // A modal window that comes after a dialog is not blocked by it, but blocks it: it goes to stand on it all
        // the same, so that which of the two came first makes no difference.
        if (QWidget* dialog = window->isVisible() ? BlockingDialog(window) : nullptr)
            StandOn(window, dialog->windowHandle());
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowBlocked)
            StandOn(static_cast<QWidget*>(watched), QGuiApplication::modalWindow());
        return false;
    }
};

/// Holds the buttons of a box while it comes to the front, lets no key reach a button but the default one, and keeps
/// a plain letter from standing for any of them.
class TPageGuard final : public QObject
{
public:
    TPageGuard(QMessageBox* box, IClock& clock)
        : QObject(box), fBox(box), fClock(clock), fPause(clock, [this] { Hold(false); })
    {
        box->installEventFilter(this);
        // A button moves the focus by an arrow itself, and sees a press on it before the box does.
        for (QAbstractButton* button : box->buttons()) {
            button->installEventFilter(this);
            if (button != box->defaultButton())
                TakeNoKeys(button);
        }
        Hold(true);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::WindowActivate:
            if (watched == fBox)
                Hold(true);
            return false;
        case QEvent::KeyPress:
            return IsTakenFromPage(*static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return IsRepeatedClick(event->type() == QEvent::MouseButtonDblClick);
        default:
            return false;
        }
    }

private:
    /// Neither Tab nor a press brings the focus there, so that no Space or Enter answers with it, and Enter never
    /// stands for it.
    static void TakeNoKeys(QAbstractButton* button)
    {
        button->setFocusPolicy(Qt::NoFocus);
        if (auto* pushButton = qobject_cast<QPushButton*>(button)) {
            pushButton->setAutoDefault(false);
            pushButton->setDefault(false);
        }
    }

    void Hold(bool isHeld)
    {
        // A disabled button takes no click, no Enter, no Space and no shortcut.
        for (QAbstractButton* button : fBox->buttons())
            button->setEnabled(!isHeld);
        if (isHeld)
            fPause.StartOnce(PageBoxPause);
        else if (QPushButton* button = fBox->defaultButton())
            button->setFocus();
    }

    /// A plain letter, and an arrow, which would move the focus from No for the Enter after it: the keys that the
    /// dealer typing on in the page may press next.
    bool IsTakenFromPage(const QKeyEvent& key) const
    {
        switch (key.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
            return true;
        default:
            return IsPlainMnemonic(key);
        }
    }

    bool IsPlainMnemonic(const QKeyEvent& key) const
    {
        if (key.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
            return false;
        return std::ranges::any_of(fBox->buttons(), [&key](const QAbstractButton* button) {
            const QKeySequence mnemonic = button->shortcut();
            return !mnemonic.isEmpty() && mnemonic[0].key() == key.key();
        });
    }

    /// Whether a press follows the one before it on the box as closely as a double click: one of a run of clicks that
    /// he began for the page, which the box went up under, even where the run goes on past the moment.
    bool IsRepeatedClick(bool isDoubleClick)
    {
        const std::chrono::milliseconds now = fClock.Ticks();
        const std::chrono::milliseconds interval(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        const bool isRepeated = isDoubleClick || (fLastPress && now - *fLastPress < interval);
        fLastPress = now;
        return isRepeated;
    }

    QMessageBox* fBox;
    IClock& fClock;
    TTimer fPause;
    std::optional<std::chrono::milliseconds> fLastPress;
};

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
    QMessageBox* box = NewMessageBox(parent, text, type, buttons, defaultButton, std::move(onAnswer));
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

QMessageBox* ShowErrorBeside(QWidget* parent, const QString& text, std::function<void()> onClosed)
{
    const QRect taken = parent ? OpenDialogs(parent->window()) : QRect();
    if (taken.isNull())
        return ShowError(parent, text, std::move(onClosed));
    QMessageBox* box = NewNotice(parent, text, QMessageBox::Critical, std::move(onClosed));
    // Modal, it would block the dialogs.
    box->setModal(false);
    KeepAnswerable(box);
    box->show();
    box->move(PlaceBeside(taken, box->frameGeometry().size(), box->screen()->availableGeometry()));
    return box;
}

QPoint PlaceBeside(const QRect& taken, QSize size, const QRect& screen)
{
    // Moves one coordinate as little as needed for the window to lie on the screen, where it can.
    const auto into = [](int start, int length, int screenStart, int screenLength) {
        return std::max(screenStart, std::min(start, screenStart + screenLength - length));
    };
    const int beside = into(taken.top(), size.height(), screen.top(), screen.height());
    const int aligned = into(taken.left(), size.width(), screen.left(), screen.width());
    const QPoint places[] = {
        {taken.right() + 1 + BesideGap, beside},
        {taken.left() - BesideGap - size.width(), beside},
        {aligned, taken.bottom() + 1 + BesideGap},
        {aligned, taken.top() - BesideGap - size.height()},
    };
    for (const QPoint& place : places) {
        if (screen.contains(QRect(place, size)))
            return place;
    }
    return {into(places[0].x(), size.width(), screen.left(), screen.width()), beside};
}

void KeepAnswerable(QWidget* window)
{
    new TAnswerable(window);
}

QMessageBox* GuardFromPage(QMessageBox* box, IClock& clock)
{
    new TPageGuard(box, clock);
    return box;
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

QString Wrappable(const QString& text)
{
    constexpr qsizetype LongestRun = 60;
    QString wrappable;
    qsizetype run = 0;
    for (const QChar c : text) {
        if (run >= LongestRun && !c.isLowSurrogate() && !c.isMark()) {
            wrappable += QChar(0x200B); // A zero-width space, where a line may end.
            run = 0;
        }
        wrappable += c;
        run = c.isSpace() ? 0 : run + 1;
    }
    return wrappable;
}

bool ShowWholeText(QEvent* event, QWidget* widget, const QString& shown, const QString& whole)
{
    if (event->type() != QEvent::ToolTip || shown == whole)
        return false;
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), PlainToolTip(whole), widget);
    return true;
}

} // namespace TGUIUtils
