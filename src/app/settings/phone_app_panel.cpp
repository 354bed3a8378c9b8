/*
 * Shows the account's unique code as a QR picture, registers it with the notify server and lists
 * the linked devices. GenerateNotifyQRCode draws and registers the code, then starts a short
 * series of device queries driven by a timer. ResetUniqueID stores a new code, asks the server to
 * unlink the old one and goes through the same steps again. The server's answers come back in
 * callbacks that update the list or show a message.
 */
#include "phone_app_panel.h"

#include "alerts/dm_main.h"
#include "ui/gui_utils.h"

#include <QGridLayout>
#include <QListWidget>
#include <QProgressBar>

#include <qrencode.h>

namespace {

/// Black on white in every skin, inside the margin that readers need.
QPixmap QRCode(const QString& text, qreal devicePixelRatio)
{
    constexpr int Margin = 4;
    constexpr int ModuleSize = 6;
    // Version 0 lets the library pick the smallest symbol that fits the text. It returns null on
    // failure, and the label then gets an empty pixmap.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(text.toUtf8().constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), QRcode_free);
    if (!code)
        return {};

    // Drawn with one pixel per module and enlarged afterwards. A code 21 modules wide gives 29 x
    // 29 pixels with its margins, and 174 x 174 at a pixel ratio of 1.
    QImage image(code->width + 2 * Margin, code->width + 2 * Margin, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int module = 0; module < code->width * code->width; ++module) {
        // Only the lowest bit tells black from white; the others describe the module's role.
        // Modules run row by row: at a width of 21, module 22 is column 1 of row 1.
        if (code->data[module] & 1)
            image.setPixelColor(Margin + module % code->width, Margin + module / code->width, Qt::black);
    }
    // The factor is cut to a whole number so that all modules come out equally large: at a ratio
    // of 1.25, 7.5 becomes 7.
    image = image.scaled(image.size() * static_cast<int>(ModuleSize * devicePixelRatio));
    image.setDevicePixelRatio(devicePixelRatio);
    return QPixmap::fromImage(image);
}

} // namespace

TPhoneAppPanel::TPhoneAppPanel(TDMMain& dm)
    : fDM(dm),
      fTexts(TranslateForm(dm.Parts.Translation, "frmproperties")),
      fCode(new QLabel),
      fDevices(new QListWidget),
      fActivity(new QProgressBar),
      fFault(TGUIUtils::NewFaultLabel(this)),
      fDevicesTimer(dm.Parts.Clock, [this] { AskForDevices(); })
{
    fCode->setObjectName("qrcode");
    fDevices->setObjectName("devices");
    // The list takes the height that is left instead of asking for its own.
    fDevices->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    fActivity->setRange(0, 0);
    fActivity->setFixedHeight(6);
    auto* reset = fTexts.BindText("newcode", new QPushButton);
    auto* refresh = fTexts.BindText("refresh", new QPushButton);
    reset->setAutoDefault(false);
    refresh->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setHorizontalSpacing(16);
    layout->addWidget(fCode, 0, 0, 3, 1);
    layout->addWidget(reset, 3, 0);
    layout->addWidget(fTexts.BindText("devices", new QLabel), 0, 1);
    layout->addWidget(fDevices, 1, 1);
    layout->addWidget(fActivity, 2, 1);
    layout->addWidget(refresh, 3, 1, Qt::AlignRight);
    layout->addWidget(fFault, 4, 0, 1, 2);
    layout->setRowStretch(1, 1);

    connect(refresh, &QPushButton::clicked, this, &TPhoneAppPanel::GenerateNotifyQRCode);
    connect(reset, &QPushButton::clicked, this, [this] {
        TGUIUtils::Confirm(this, fDM.Parts.Translation.GetMSG(Msg::ConfirmNewCode), [this] { ResetUniqueID(); });
    });
}

QString TPhoneAppPanel::UserName() const
{
    return fDM.Parts.Account.UserData().Name;
}

void TPhoneAppPanel::GenerateNotifyQRCode()
{
    const QString& code = fDM.Parts.Properties().UniqueID;
    fCode->setPixmap(QRCode(code, devicePixelRatioF()));
    fCode->setFixedSize(fCode->sizeHint());
    fDM.NotifyServerAPI.SetUniqueCode(UserName(), code, this, [this](bool isRegistered, const QString&) {
        TGUIUtils::ShowFault(fFault, isRegistered ? QString() : fTexts.Text("notregistered"));
    });
    LookForDevices();
}

void TPhoneAppPanel::LookForDevices()
{
    fRoundsLeft = DevicesRounds;
    fActivity->show();
    fDevicesTimer.Start(DevicesInterval);
    AskForDevices();
}

void TPhoneAppPanel::AskForDevices()
{
    // Of three rounds, one is asked at once and the others follow at the timer's interval. The
    // last one stops the timer and hides the bar, but still sends its query below.
    if (--fRoundsLeft == 0) {
        fDevicesTimer.Stop();
        fActivity->hide();
    }
    fDM.NotifyServerAPI.GetDevices(UserName(), this,
                                   [this](TDevicesStatus status, const QList<TVURNotifyDevice>& devices) {
                                       // A failed query leaves the devices shown so far in place.
                                       if (status != TDevicesStatus::Listed)
                                           return;
                                       fDevices->clear();
                                       for (const TVURNotifyDevice& device : devices)
                                           fDevices->addItem(device.DeviceName);
                                   });
}

void TPhoneAppPanel::ResetUniqueID()
{
    // A copy, since the setting is overwritten before Unlink needs the old code.
    const QString oldCode = fDM.Parts.Properties().UniqueID;
    const QString newCode = GenerateUniqueCode();
    // Stored before the server is asked, so the new code stays even if unlinking fails.
    fDM.Parts.Settings.Set(&TProperties::UniqueID, newCode);
    fDM.ReloadProperties();
    fDM.NotifyServerAPI.Unlink(UserName(), oldCode, newCode, this, [this](bool isUnlinked, const QString&) {
        if (isUnlinked)
            TGUIUtils::ShowInformation(this, fTexts.Text("unlinked"));
        else
            TGUIUtils::ShowWarning(this, fTexts.Text("notunlinked"));
    });
    fDevices->clear();
    GenerateNotifyQRCode();
}
