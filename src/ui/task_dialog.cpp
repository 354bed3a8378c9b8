/*
 * Builds a dialog from a content record and reports its outcome through a single callback. The
 * pending answer starts as the cancel callback, and a clicked command puts its own in place before
 * closing the dialog. Every way of closing ends in the finished signal, whose handler runs
 * whichever answer is then stored. The size is fixed, so it is worked out anew whenever the
 * details are shown or hidden.
 */
#include "task_dialog.h"

#include "ui/gui_utils.h"
#include "ui/icons.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCommandLinkButton>
#include <QLabel>
#include <QToolButton>

namespace {

constexpr int WidthInCharacters = 84;

// Plain text keeps angle brackets in a name from being read as markup. The label comes back so
// that AddExpander() can go on working with it.
QLabel* AddParagraph(QBoxLayout* layout, QLabel* label)
{
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    layout->addWidget(label);
    // An explicit hide() outlasts the showing of the dialog, and a layout gives a hidden label
    // neither height nor spacing.
    if (label->text().isEmpty())
        label->hide();
    return label;
}

} // namespace

TTaskDialog* TTaskDialog::Show(QWidget* parent, TTaskDialogContent content)
{
    auto* dialog = new TTaskDialog(parent, std::move(content));
    dialog->open();
    // The pointer is good only until the dialog closes, as the dialog then deletes itself.
    return dialog;
}

// fAnswer copies from the member fContent, the parameter having been moved from. This relies on
// fContent being declared before fAnswer.
TTaskDialog::TTaskDialog(QWidget* parent, TTaskDialogContent content)
    : QDialog(parent), fContent(std::move(content)), fAnswer(fContent.OnCancel)
{
    setWindowTitle(fContent.Caption);
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing this dialog must not count as closing the last window, which would end the
    // application.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* icon = new QLabel;
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    icon->setPixmap(style()->standardIcon(fContent.Icon).pixmap({iconSize, iconSize}, devicePixelRatio()));

    auto* column = new QVBoxLayout;
    column->setSpacing(8);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->setSpacing(14);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addLayout(column, 1);

    AddParagraph(column, TGUIUtils::NewHeading(fContent.Title));
    AddParagraph(column, new QLabel(fContent.Text));
    column->addSpacing(4);
    AddCommands(column);
    if (!fContent.ExpandedText.isEmpty())
        AddExpander(column);
    if (!fContent.VerificationText.isEmpty()) {
        auto* verification = new QCheckBox(fContent.VerificationText);
        column->addWidget(verification);
        // A content with a verification text needs OnVerification too, as the function is
        // connected without a test for an empty one.
        connect(verification, &QAbstractButton::toggled, this, fContent.OnVerification);
    }
    // Comes after all widgets are in place, since the height is measured from them.
    FitHeight();

    connect(this, &QDialog::finished, this, [this] {
        // The exchange empties fAnswer before the call, so an answer cannot run twice. An empty
        // callback is passed over.
        if (const auto answer = std::exchange(fAnswer, {}))
            answer();
    });
}

void TTaskDialog::AddCommands(QBoxLayout* layout)
{
    for (int index = 0; const TTaskCommand& command : fContent.Commands) {
        auto* link = new QCommandLinkButton(command.Caption, command.Hint);
        layout->addWidget(link);
        // DefaultCommand counts from 0; an index outside the list marks no command here. The
        // default one answers Enter, and TVURStyle gives it a frame in the link colour.
        if (index++ == fContent.DefaultCommand) {
            link->setDefault(true);
            link->setFocus();
        }
        connect(link, &QAbstractButton::clicked, this, [this, onChosen = command.OnChosen] {
            // Has to precede accept(), which emits finished at once: the other way round, OnCancel
            // would run instead of the chosen command.
            fAnswer = onChosen;
            accept();
        });
    }
}

void TTaskDialog::AddExpander(QBoxLayout* layout)
{
    auto* expander = new QToolButton;
    expander->setText(fContent.ExpandCaption);
    expander->setIcon(Icon("chevron-down"));
    expander->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    expander->setAutoRaise(true);
    layout->addWidget(expander, 0, Qt::AlignLeft);

    QLabel* details = AddParagraph(layout, new QLabel(fContent.ExpandedText));
    details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    details->hide();
    connect(expander, &QAbstractButton::clicked, this, [this, expander, details] {
        // isHidden() tells the label's own setting, whatever its parents do. The arrow is chosen
        // after the switch and so shows the new state.
        details->setVisible(details->isHidden());
        expander->setIcon(details->isHidden() ? Icon("chevron-down") : Icon("chevron-up"));
        FitHeight();
    });
}

void TTaskDialog::FitHeight()
{
    // Brings the layout up to date with labels just shown or hidden, before it is asked for sizes.
    layout()->activate();
    // With an average character of 7 pixels the width is 7 * 84 = 588, or more if the content's
    // minimum is wider. The height follows from the width, because the paragraphs wrap.
    const int width = std::max(fontMetrics().averageCharWidth() * WidthInCharacters, minimumSizeHint().width());
    setFixedSize(width, layout()->totalHeightForWidth(width));
}
