#include "top_bar.h"

#include "mainwindow/frame/toggle_switch.h"
#include "mainwindow/window_parts.h"
#include "ui/colors.h"
#include "ui/gui_utils.h"
#include "ui/icons.h"
#include "ui/labeling.h"
#include "ui/vur_button.h"

#include <QMenu>

namespace {

constexpr int LogoHeight = 44;
constexpr int SwitchGap = 14;
constexpr auto AppNoticeTime = 10s;

TButtonState StateOf(bool isOn)
{
    return isOn ? TButtonState::Active : TButtonState::Inactive;
}

} // namespace

TTopBar::TTopBar(const TWindowParts& parts)
    : fParts(parts),
      fActions(parts.Commands, parts.Translation(), *this),
      fButtons(new QHBoxLayout),
      fHint(new QLabel),
      fDirectCall(new TVURButton("telephone-outbound-fill")),
      fSound(new TVURButton("volume-up-fill")),
      fMail(new TToggleSwitch(Icon("envelope"))),
      fAppNotify(new TToggleSwitch(Icon("phone")))
{
    fHint->setObjectName("lblHint");
    fHint->setForegroundRole(QPalette::PlaceholderText);
    fHint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A long hint must not push the window wider.
    fHint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    fHint->setWordWrap(true);
    fButtons->setSpacing(4);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(SwitchGap, 8, SwitchGap, 9);
    layout->setSpacing(SwitchGap);
    layout->addLayout(NewBrand());
    layout->addWidget(NewUpdateLink());
    layout->addWidget(fHint, 1);
    layout->addLayout(fButtons);
    AddSwitches();
}

void TTopBar::PlaceCommands()
{
    for (QAction* action : fActions.NewActions(TPlace::TopBar)) {
        if (action->isSeparator()) {
            fButtons->addSpacing(SwitchGap);
            continue;
        }
        auto* button = new TVURButton(action->icon().name());
        button->setDefaultAction(action);
        button->setPopupMode(QToolButton::InstantPopup);
        // An open menu takes the mouse, so the button never hears it leave.
        if (QMenu* menu = action->menu())
            connect(menu, &QMenu::aboutToShow, fHint, &QLabel::clear);
        AddButton(button);
    }
}

bool TTopBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter)
        fHint->setText(static_cast<QWidget*>(watched)->toolTip());
    else if (event->type() == QEvent::Leave)
        fHint->clear();
    // The hint line says it already.
    return event->type() == QEvent::ToolTip;
}

void TTopBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor base = palette().color(QPalette::Active, QPalette::Base);
    QLinearGradient band(0, 0, width(), 0);
    band.setColorAt(0, Blend(base, palette().color(QPalette::Active, QPalette::Highlight), 0.12F));
    band.setColorAt(0.5, base);
    painter.fillRect(rect(), band);
    painter.fillRect(0, height() - 1, width(), 1, palette().mid());
}

QLayout* TTopBar::NewBrand()
{
    auto* logo = new QLabel;
    TLabeling::GetAppLogo(logo, LogoHeight);
    QLabel* name = TGUIUtils::NewHeading();
    TLabeling::FormatAppIdent(name, fParts.Translation().Branding(), false);

    auto* layout = new QHBoxLayout;
    layout->addWidget(logo);
    layout->addWidget(name);
    return layout;
}

QWidget* TTopBar::NewUpdateLink()
{
    QToolButton* link = fParts.Texts().BindText("updateavailable", new QToolButton(this));
    link->setIcon(Icon("cloud-arrow-down"));
    link->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    link->setAutoRaise(true);
    link->setCursor(Qt::PointingHandCursor);
    link->hide();

    TUpdateChecks* updates = &fParts.DM.Updates;
    connect(updates, &TUpdateChecks::UpdateAvailable, link, &QWidget::show);
    connect(link, &QToolButton::clicked, updates, &TUpdateChecks::CheckNow);
    return link;
}

void TTopBar::AddButton(QAbstractButton* button)
{
    button->installEventFilter(this);
    fButtons->addWidget(button);
}

void TTopBar::AddSwitches()
{
    fDirectCall->SetInactiveIcon("telephone-x");
    fSound->SetInactiveIcon("volume-mute");

    AddButton(fMail);
    fButtons->addSpacing(SwitchGap);
    AddButton(fAppNotify);
    fButtons->addSpacing(SwitchGap);
    AddButton(fDirectCall);
    AddButton(fSound);
    fButtons->addSpacing(SwitchGap);

    TAlertSwitches* switches = &fParts.DM.Switches;
    connect(fMail, &QAbstractButton::clicked, switches, &TAlertSwitches::SetMailStatus);
    connect(fAppNotify, &QAbstractButton::clicked, this, &TTopBar::SwitchAppNotify);
    connect(fDirectCall, &QAbstractButton::clicked, this,
            [switches] { switches->SetDirectCallStatus(!switches->DirectCallStatus()); });
    connect(fSound, &QAbstractButton::clicked, this,
            [switches] { switches->SetSoundsStatus(!switches->EnableSounds()); });
    connect(switches, &TAlertSwitches::Changed, this, &TTopBar::ShowSwitches);
    connect(&fParts.Translation(), &TTranslationHandling::LanguageChanged, this, &TTopBar::ShowSwitches);
    ShowSwitches();
}

void TTopBar::SwitchAppNotify(bool enable)
{
    TAlertSwitches& switches = fParts.DM.Switches;
    switches.SetAppNotifyStatus(enable);
    if (enable && !switches.CheckMasksIfAppNotifyEnabled()) {
        TGUIUtils::MessageDlgTimeout(window(), fParts.Translation().GetMSG(Msg::NoSearchForApp),
                                     QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok, fParts.Clock(),
                                     AppNoticeTime);
    }
}

void TTopBar::ShowSwitches()
{
    const TAlertSwitches& switches = fParts.DM.Switches;
    fDirectCall->SetButtonState(StateOf(switches.DirectCallStatus()));
    fSound->SetButtonState(StateOf(switches.EnableSounds()));
    fMail->setChecked(switches.EnableMails());
    fAppNotify->setChecked(switches.EnableAppNotify());

    // The name says what a switch does, and the tip also whether it is on.
    const TTranslationHandling& translation = fParts.Translation();
    const QString on = translation.Text("frmmain", "switchison");
    const QString off = translation.Text("frmmain", "switchisoff");
    const std::tuple<QAbstractButton*, int, bool> tips[] = {
        {fMail, 64, switches.EnableMails()},
        {fAppNotify, 1900, switches.EnableAppNotify()},
        {fDirectCall, 7, switches.DirectCallStatus()},
        {fSound, 9, switches.EnableSounds()},
    };
    for (const auto& [button, hint, isOn] : tips) {
        button->setAccessibleName(translation.GetHint(hint));
        button->setToolTip(button->accessibleName() + " (" + (isOn ? on : off) + u')');
        if (button->underMouse())
            fHint->setText(button->toolTip());
    }
}
