/*
 * Builds a text editor with a tool bar whose buttons, size box and colour box act on the text and
 * also follow it. A tool writes a format into fText; a cursor move or text change then calls
 * ShowFormat, which reads the format at the cursor back into the tools. That way back must not set
 * off the tools again, so they listen to signals that a program's own change does not send, or are
 * blocked meanwhile.
 */
#include "description_editor.h"

#include "documents/paper/paper.h"
#include "ui/icons.h"

#include <QColorDialog>
#include <QMimeData>
#include <QSpinBox>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>

namespace {

constexpr int DefaultPoints = 12;

/// In the order of their names in the language files.
constexpr std::array<QRgb, 16> StandardColors = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
    0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};
// The index of the entry after the standard colours, here 16, which opens the colour dialog.
constexpr int OtherColor = StandardColors.size();

QIcon Swatch(const QColor& color)
{
    return Icon("square-fill", color);
}

/// Black on white in every skin, as on paper.
class TPaperEdit final : public QTextEdit
{
public:
    TPaperEdit()
    {
        QPalette paper;
        paper.setColor(QPalette::Base, Qt::white);
        paper.setColor(QPalette::Text, Qt::black);
        setPalette(paper);
        setFont(QFont(PaperFont, DefaultPoints));
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        static const QStringList swallowed = {";", "[", "]"};
        if (!swallowed.contains(event->text()))
            QTextEdit::keyPressEvent(event);
    }

    /// Only text from an editor like this keeps its formats: a web page's would bring fonts, pixel sizes and pictures.
    void insertFromMimeData(const QMimeData* source) override
    {
        // Qt writes this meta name into the HTML it makes of a document, so it marks text copied
        // from a QTextEdit.
        if (source->html().contains(R"(name="qrichtext")"))
            QTextEdit::insertFromMimeData(source);
        else
            insertPlainText(source->text());
    }
};

} // namespace

TDescriptionEditor::TDescriptionEditor(const TFormTexts& texts, const QString& plainText, QWidget* parent)
    : QWidget(parent),
      fTexts(texts),
      fTools(new QToolBar),
      fText(new TPaperEdit),
      fSize(new QSpinBox),
      fColor(new QComboBox)
{
    fText->setPlainText(plainText);
    fTools->setIconSize({18, 18});
    AddClipboardTools();
    fTools->addSeparator();
    AddFontTools();
    fTools->addSeparator();
    AddParagraphTools();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fTools);
    layout->addWidget(fText);
    setFocusProxy(fText);

    // Both signals are needed: moving the cursor changes no text, and a format set on a selection
    // leaves the cursor where it is.
    for (const auto signal : {&QTextEdit::cursorPositionChanged, &QTextEdit::textChanged})
        connect(fText, signal, this, &TDescriptionEditor::ShowFormat);
    ShowFormat();
}

QString TDescriptionEditor::Html() const
{
    return fText->toHtml();
}

void TDescriptionEditor::AddClipboardTools()
{
    const auto add = [this](const char* key, const QIcon& icon, void (QTextEdit::*run)(),
                            void (QTextEdit::*isAvailable)(bool)) {
        QAction* action = AddTool(key, icon);
        connect(action, &QAction::triggered, fText, run);
        if (isAvailable) {
            // The availability signals report changes only, so the button starts in the state of a
            // fresh text, with nothing selected and nothing to undo. Paste passes nullptr and
            // stays enabled.
            action->setEnabled(false);
            connect(fText, isAvailable, action, &QAction::setEnabled);
        }
    };
    add("cut", Icon("scissors"), &QTextEdit::cut, &QTextEdit::copyAvailable);
    add("copy", Icon("files"), &QTextEdit::copy, &QTextEdit::copyAvailable);
    add("paste", Icon("clipboard"), &QTextEdit::paste, nullptr);
    add("undo", Icon("arrow-counterclockwise"), &QTextEdit::undo, &QTextEdit::undoAvailable);
}

void TDescriptionEditor::AddFontTools()
{
    fSize->setRange(6, 72);
    // With tracking on, typing 72 would apply 7 points first.
    fSize->setKeyboardTracking(false);
    connect(fSize, &QSpinBox::valueChanged, fText, &QTextEdit::setFontPointSize);
    fTools->addWidget(fTexts.BindToolTip("fontsize", fSize));

    for (const QRgb color : StandardColors)
        fColor->addItem(Swatch(color), {}, QColor(color));
    // Must follow the standard colours directly, so that its index is OtherColor. It has no colour
    // as its data.
    fColor->addItem(Icon("palette"), {});
    fColor->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    fTexts.BindWith("colors", fColor, [this](const QString& names) {
        // The translated text is one list with commas, in the order of the entries and with the
        // palette's name last. Past its end, section returns an empty string.
        for (int index = 0; index < fColor->count(); ++index)
            fColor->setItemText(index, names.section(u',', index, index));
    });
    // Unlike currentIndexChanged, this signal is not sent when ShowFormat sets the index. It is
    // sent when the current entry is picked again, so the dialog can be opened twice in a row.
    connect(fColor, &QComboBox::activated, this, &TDescriptionEditor::ChooseColor);
    fTools->addWidget(fTexts.BindToolTip("fontcolor", fColor));
    fTools->addSeparator();

    AddSwitch(
        "bold", Icon("type-bold"), [this] { return fText->fontWeight() >= QFont::Bold; },
        [this](bool isOn) { fText->setFontWeight(isOn ? QFont::Bold : QFont::Normal); })
        ->setShortcut(Qt::CTRL | Qt::Key_B);
    AddSwitch("italic", Icon("type-italic"), std::bind_front(&QTextEdit::fontItalic, fText),
              std::bind_front(&QTextEdit::setFontItalic, fText))
        ->setShortcut(Qt::CTRL | Qt::Key_I);
    QAction* underline =
        AddSwitch("underline", Icon("type-underline"), std::bind_front(&QTextEdit::fontUnderline, fText),
                  std::bind_front(&QTextEdit::setFontUnderline, fText));
    underline->setShortcut(Qt::CTRL | Qt::Key_U);
}

void TDescriptionEditor::AddParagraphTools()
{
    AddSwitch(
        "bullets", Icon("list-ul"), [this] { return fText->textCursor().currentList() != nullptr; },
        [this](bool isOn) { SetBullets(isOn); });
    // The checked state is ignored: a click on the alignment already in force unchecks its button,
    // and the ShowFormat call in AddSwitch checks it again.
    const auto addAlignment = [this](const char* key, const QIcon& icon, Qt::AlignmentFlag alignment) {
        AddSwitch(
            key, icon, [this, alignment] { return fText->alignment().testFlag(alignment); },
            [this, alignment](bool) { fText->setAlignment(alignment); });
    };
    addAlignment("left", Icon("text-left"), Qt::AlignLeft);
    addAlignment("centred", Icon("text-center"), Qt::AlignHCenter);
    addAlignment("right", Icon("text-right"), Qt::AlignRight);
}

QAction* TDescriptionEditor::AddTool(const char* key, const QIcon& icon)
{
    return fTexts.BindText(key, fTools->addAction(icon, QString()));
}

QAction* TDescriptionEditor::AddSwitch(const char* key, const QIcon& icon, std::function<bool()> isOn,
                                       std::function<void(bool)> set)
{
    QAction* action = AddTool(key, icon);
    action->setCheckable(true);
    // setChecked does not send triggered, so ShowFormat cannot change the text through a switch.
    connect(action, &QAction::triggered, this, [this, set = std::move(set)](bool isChecked) {
        set(isChecked);
        ShowFormat();
    });
    fSwitches.emplace_back(action, std::move(isOn));
    return action;
}

void TDescriptionEditor::ChooseColor(int index)
{
    fText->setFocus();
    if (index != OtherColor) {
        fText->setTextColor(StandardColors.at(index));
        return;
    }
    auto* dialog = new QColorDialog(fText->textColor(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QColorDialog::colorSelected, fText, &QTextEdit::setTextColor);
    // Queued, so that ShowFormat runs after colorSelected has set the colour. After a cancelled
    // dialog, it moves the box from the palette entry back to the text's colour.
    connect(dialog, &QDialog::finished, this, &TDescriptionEditor::ShowFormat, Qt::QueuedConnection);
    dialog->open();
}

void TDescriptionEditor::SetBullets(bool hasBullets)
{
    QTextCursor cursor = fText->textCursor();
    if (hasBullets) {
        cursor.createList(QTextListFormat::ListDisc);
        return;
    }
    // One edit block makes the whole removal a single undo step.
    cursor.beginEditBlock();
    // Visits each paragraph that the selection touches. With paragraphs at 0, 10 and 20 and a
    // selection from 5 to 12, those at 0 and 10 lose their bullets; without a selection, just the
    // cursor's own does.
    for (QTextBlock block = fText->document()->findBlock(cursor.selectionStart());
         block.isValid() && block.position() <= cursor.selectionEnd(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        // An object index of -1 takes the paragraph out of its list and keeps the rest of its
        // format, such as the alignment.
        format.setObjectIndex(-1);
        QTextCursor(block).setBlockFormat(format);
    }
    cursor.endEditBlock();
}

void TDescriptionEditor::ShowFormat()
{
    for (const auto& [action, isOn] : fSwitches)
        action->setChecked(isOn());

    // Otherwise setValue would write the rounded size back into the text: 10.5 points would become
    // 11 just by moving the cursor there.
    const QSignalBlocker blocker(fSize);
    // The point size is 0 where the text has none of its own.
    fSize->setValue(fText->fontPointSize() > 0 ? qRound(fText->fontPointSize()) : DefaultPoints);
    const int index = fColor->findData(fText->textColor());
    fColor->setCurrentIndex(index < 0 ? OtherColor : index);
}
