/*
 * Shows the about box and, from there, the credits. TAbout builds its whole layout in the
 * constructor and watches its logo through an event filter, which opens TEasterEgg. That window
 * moves its picture by a timer and plays a sound until `done` stops both. Both dialogs delete
 * themselves on closing, so they have to be created with `new`.
 */
#include "about.h"

#include "base/version.h"
#include "mainwindow/window_parts.h"
#include "ui/gui_utils.h"
#include "ui/labeling.h"

#include <QDialogButtonBox>
#include <QFormLayout>

namespace {

constexpr int AboutLogoSize = 64;

constexpr std::pair<const char*, const char*> Libraries[] = {
    {"Qt, Qt WebEngine", "LGPL 3.0"},
    {"Chromium", "BSD 3-Clause"},
    {"SQLite", "Public Domain"},
    {"OpenSSL", "Apache 2.0"},
    {"zlib", "zlib"},
    {"libzip", "BSD 3-Clause"},
    {"libqrencode", "LGPL 2.1"},
    {"Bootstrap Icons", "MIT"},
    {"Liberation Fonts", "SIL OFL 1.1"},
};

constexpr QSize StageSize(490, 300);
constexpr int CreditsLogoSize = 200;
constexpr std::array PictureSteps = {3, -5, -5, 5};

// Target and text are escaped because the label reads them as HTML. One `arg` call fills both
// markers, so a "%2" inside the target is not mistaken for the second one.
QString Link(const QString& target, const QString& text)
{
    return QString(R"(<a href="%1">%2</a>)").arg(target.toHtmlEscaped(), text.toHtmlEscaped());
}

// The layout comes back without a parent. The caller's addLayout takes it over, and its labels
// become children of the dialog.
QLayout* NewLibraries()
{
    auto* table = new QFormLayout;
    table->setVerticalSpacing(2);
    table->setHorizontalSpacing(24);
    for (const auto& [name, licence] : Libraries) {
        auto* label = new QLabel(licence);
        label->setForegroundRole(QPalette::PlaceholderText);
        table->addRow(name, label);
    }
    return table;
}

} // namespace

// Uses the modification time of the running program file, so anything that rewrites the file
// changes it. A language whose name contains "Deutsch" gets day.month.year, any other
// year-month-day, both with a 24-hour clock.
QString BuildTimeText(const QString& language)
{
    const QDateTime built = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
    return built.toString(language.contains("Deutsch") ? "dd.MM.yyyy hh:mm:ss" : "yyyy-MM-dd hh:mm:ss");
}

TAbout::TAbout(const TWindowParts& parts) : QDialog(&parts.Window), fParts(parts)
{
    setAttribute(Qt::WA_DeleteOnClose);
    const TFormTexts texts = TranslateForm(parts.Translation(), "frmabout");
    texts.BindText("cap", this);
    auto* dataSources = texts.BindText("data", new QLabel);
    dataSources->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    texts.BindText("ok", buttons->button(QDialogButtonBox::Ok));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);
    // In a vertical layout the strut sets the least width. The dialog is fixed to the size of its
    // contents and would otherwise be only as wide as they need.
    layout->addStrut(380);
    layout->addLayout(NewHeader());
    layout->addWidget(NewLinks());
    layout->addWidget(texts.BindText("libraries", new QLabel));
    layout->addLayout(NewLibraries());
    layout->addWidget(dataSources);
    layout->addWidget(buttons);
}

QLayout* TAbout::NewHeader()
{
    const TTranslationHandling& translation = fParts.Translation();
    auto* logo = new QLabel;
    logo->setObjectName("logo");
    logo->installEventFilter(this);
    TLabeling::GetAppLogo(logo, AboutLogoSize);

    return TLabeling::NewAppHeader(logo, translation.Branding(),
                                   {"Version: " + GetVersion(),
                                    translation.GetMSG(Msg::BuildTime) + u' ' + BuildTimeText(translation.Language())});
}

// Leaves out an address that is empty and hides the label if both are. QLabel does not open links
// by itself unless told to, so the handler does: "mailto:" goes to the desktop, with a warning if
// nothing was started, and the rest to OpenWebAddress.
QWidget* TAbout::NewLinks()
{
    const TServerData& servers = fParts.Servers();
    QStringList links;
    if (!servers.Website.isEmpty())
        links << Link(servers.Website + u'/', servers.Website);
    if (!servers.SupportMail.isEmpty())
        links << Link("mailto:" + servers.SupportMail, servers.SupportMail);

    auto* label = new QLabel(links.join("<br>"), this);
    label->setObjectName("links");
    label->setHidden(links.isEmpty());
    connect(label, &QLabel::linkActivated, this, [this](const QString& link) {
        if (!link.startsWith("mailto:"))
            fParts.OpenWebAddress(link, this);
        else if (fParts.Desktop().OpenLink(link) != TStart::Started)
            TGUIUtils::ShowWarning(this, fParts.Translation().GetMSG(Msg::NoMailProgram));
    });
    return label;
}

// Installed on the logo alone. Shift must be held, but other modifiers may be held too. The event
// is passed on in any case, so the click is not swallowed here.
bool TAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::MiddleButton && press->modifiers().testFlag(Qt::ShiftModifier))
            (new TEasterEgg(fParts, this))->open();
    }
    return QDialog::eventFilter(watched, event);
}

// The timer's callback uses `fPicture`, which is declared before `fTimer` and so is initialised
// first.
TEasterEgg::TEasterEgg(const TWindowParts& parts, QWidget* parent)
    : QDialog(parent),
      fSounds(parts.DM.Parts.Platform.Sounds()),
      fPicture(new QLabel),
      fTimer(parts.Clock(), [this] { MovePicture(); })
{
    setAttribute(Qt::WA_DeleteOnClose);
    const TFormTexts texts = TranslateForm(parts.Translation(), "frmcredits");
    texts.BindText("cap", this);

    auto* stage = new QWidget;
    stage->setFixedSize(StageSize);
    // A child of the stage but not in its layout, which would move the picture back to its own
    // place after MovePicture.
    fPicture->setParent(stage);
    TLabeling::GetAppLogo(fPicture, CreditsLogoSize);
    fPicture->setAlignment(Qt::AlignCenter);
    fPicture->setFixedSize(StageSize);
    (new QVBoxLayout(stage))->addWidget(texts.BindText("authors", new QLabel), 0, Qt::AlignHCenter | Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(texts.BindText("heading", TGUIUtils::NewHeading()), 0, Qt::AlignHCenter);
    layout->addWidget(stage);
    layout->addWidget(texts.BindText("motto", new QLabel), 0, Qt::AlignHCenter);

    fTimer.Start(1s);
    fSounds.Play(":/sounds/Credits.wav");
}

// Moves relative to the current position and by the same amount in x and y, hence diagonally. The
// modulo repeats the steps: moves 0 to 3 use the four entries, and move 4 begins again with 3.
void TEasterEgg::MovePicture()
{
    const int step = PictureSteps[fMoves++ % PictureSteps.size()];
    fPicture->move(fPicture->pos() + QPoint(step, step));
}

// OK, ESC and the title bar's close button all end here. The sound player belongs to the platform
// and not to this window, so the sound would not end with the dialog.
void TEasterEgg::done(int result)
{
    fTimer.Stop();
    fSounds.Stop();
    QDialog::done(result);
}
