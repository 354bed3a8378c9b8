/*
 * Builds a guide of four stacked pages, an introduction and three steps, and ties its showing to
 * the start-up. The constructor makes all pages at once in reading order, because a button moves
 * on by adding one to the index of its own page. Texts are bound by key through fTexts, and
 * pictures come from the resources of the current language. Closing runs through done, which
 * stores the tick of the check box before the base class reports the end.
 */
#include "start_wizzard.h"

#include "base/version.h"
#include "mainwindow/life/start_up.h"
#include "mainwindow/window_parts.h"
#include "ui/gui_utils.h"
#include "ui/labeling.h"

#include <QStackedLayout>

namespace {

constexpr QSize WindowSize(560, 586);
constexpr int LogoSize = 64;
constexpr int RowHeadWidth = 125;

constexpr std::pair<const char*, const char*> Steps[] = {{"step1", "short1"}, {"step2", "short2"}, {"step3", "short3"}};
constexpr std::pair<const char*, const char*> SearchButtons[] = {
    {"PIC2", "new"}, {"PIC3", "edit"}, {"PIC4", "delete"}, {"PIC5", "deleteall"}};

} // namespace

void AddWizzardStage(const TWindowParts& parts)
{
    // The stage reports its end on both paths: at once when the setting is off, otherwise when the
    // dialog has finished. The lambda holds parts by reference, so parts must outlive the
    // start-up.
    parts.StartUp.Add(TStartUp::ShowWizzard, [&parts](const TStages::TDone& done) {
        if (!parts.Properties().ShowWizzard)
            return done({});
        auto* wizard = new TStartWizzard(parts);
        QObject::connect(wizard, &QDialog::finished, &parts.StartUp, [done] { done({}); });
        wizard->open();
    });
}

// The check box gets its text through fTexts, so fTexts must stay declared before fShowOnStart in
// the class.
TStartWizzard::TStartWizzard(const TWindowParts& parts)
    : QDialog(&parts.Window),
      fParts(parts),
      fTexts(TranslateForm(parts.Translation(), "frmstartwizzard")),
      fPages(new QStackedLayout(this)),
      fShowOnStart(fTexts.BindText("showonstart", new QCheckBox))
{
    setAttribute(Qt::WA_DeleteOnClose);
    fTexts.BindText("cap", this);
    fShowOnStart->setChecked(true);
    AddIntroduction();
    AddSteps();
    resize(WindowSize);
}

// Accepting, rejecting and the close button of the window all end in this virtual method. The
// setting is written before QDialog::done emits finished, which is the signal the start-up stage
// waits for.
void TStartWizzard::done(int result)
{
    fParts.DM.Parts.Settings.Set(&TProperties::ShowWizzard, fShowOnStart->isChecked());
    QDialog::done(result);
}

void TStartWizzard::AddIntroduction()
{
    auto* logo = new QLabel;
    TLabeling::GetAppLogo(logo, LogoSize);
    QLabel* name = TGUIUtils::NewHeading();
    TLabeling::FormatAppIdent(name, fParts.Translation().Branding(), true);

    QVBoxLayout* page = AddPage({{"more", true}, {"go", false}});
    for (QLabel* label : {logo, name, new QLabel("Version: " + GetVersion())})
        page->addWidget(label, 0, Qt::AlignHCenter);
    page->addSpacing(10);
    page->addWidget(NewText("intro"));
    page->addSpacing(10);
    page->addWidget(fTexts.BindText("threesteps", TGUIUtils::NewHeading()));
    for (const auto& [step, text] : Steps)
        page->addLayout(NewRow(fTexts.BindText(step, TGUIUtils::NewHeading()), text));
    page->addStretch();
    page->addWidget(fShowOnStart);
}

void TStartWizzard::AddSteps()
{
    const auto addStep = [this](const char* heading, TButton button) {
        QVBoxLayout* page = AddPage({button});
        page->addWidget(fTexts.BindText(heading, TGUIUtils::NewHeading()));
        return page;
    };

    QVBoxLayout* page = addStep("step1", {"next", true});
    page->addWidget(NewText("searches"));
    page->addWidget(NewPicture("PIC1"), 0, Qt::AlignHCenter);
    for (const auto& [picture, text] : SearchButtons)
        page->addLayout(NewRow(NewPicture(picture), text));
    page->addStretch();

    page = addStep("step2", {"next", true});
    page->addLayout(NewRow(NewPicture("PIC2"), "pressnew"));
    page->addWidget(NewText("criteria"));
    page->addWidget(NewPicture("PIC6"), 0, Qt::AlignHCenter);
    page->addStretch();

    page = addStep("step3", {"close", false});
    page->addLayout(NewRow(NewPicture("PIC7"), "presscars"));
    page->addWidget(NewText("list"));
    page->addWidget(NewPicture("PIC8"), 0, Qt::AlignHCenter);
    page->addWidget(fTexts.BindText("attention", TGUIUtils::NewHeading()));
    page->addWidget(NewText("howmany"));
    page->addStretch();
}

/// Answers the layout above the buttons. The last button is the one for Enter.
QVBoxLayout* TStartWizzard::AddPage(const std::vector<TButton>& buttons)
{
    auto* content = new QVBoxLayout;
    content->setContentsMargins(12, 8, 12, 0);
    content->setSpacing(10);
    auto* line = new QFrame;
    line->setFrameStyle(QFrame::HLine);
    line->setForegroundRole(QPalette::Mid);
    auto* bar = new QHBoxLayout;
    bar->addStretch();

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(content, 1);
    layout->addWidget(line);
    layout->addLayout(bar);
    // The buttons keep this index by value. The introduction is page 0 and the steps are 1 to 3;
    // the only button of page 3 closes the wizard, so index + 1 never passes the last page.
    const int index = fPages->addWidget(page);

    for (const TButton& wanted : buttons) {
        auto* button = fTexts.BindText(wanted.Caption, new QPushButton);
        bar->addWidget(button);
        // Each pass replaces the proxy, so the last button wins: of "more" and "go" on the
        // introduction it is "go".
        page->setFocusProxy(button);
        connect(button, &QPushButton::clicked, this, [this, index, goesOn = wanted.GoesOn] {
            if (!goesOn)
                return accept();
            fPages->setCurrentIndex(index + 1);
            fPages->currentWidget()->setFocus();
        });
    }
    // A stacked layout stays on its first page while others are added, so during construction this
    // gives the focus to the introduction each time, and its proxy passes it to the button.
    fPages->currentWidget()->setFocus();
    return content;
}

QLabel* TStartWizzard::NewText(const char* key) const
{
    auto* label = fTexts.BindText(key, new QLabel);
    label->setWordWrap(true);
    return label;
}

QLabel* TStartWizzard::NewPicture(const char* name) const
{
    // The name is joined in before the language is filled in: "PIC1" gives ":/wizard/%1/PIC1.png".
    // A picture that the current language lacks is taken from the default language.
    const QString path = QString(":/wizard/%1/") + name + ".png";
    QPixmap picture(path.arg(fParts.Translation().Language()));
    if (picture.isNull())
        picture.load(path.arg(TTranslationHandling::DefaultLanguage));

    auto* label = new QLabel;
    label->setObjectName(name);
    label->setPixmap(picture);
    return label;
}

QLayout* TStartWizzard::NewRow(QLabel* left, const char* text) const
{
    // Heads narrower than 125 pixels are widened to it, so the texts beside them start in one
    // column. A head that needs 160 keeps 160 and pushes only its own text to the right.
    left->setMinimumWidth(std::max(RowHeadWidth, left->sizeHint().width()));
    auto* row = new QHBoxLayout;
    row->addWidget(left);
    row->addWidget(NewText(text), 1);
    return row;
}
