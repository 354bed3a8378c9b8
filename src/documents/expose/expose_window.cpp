/*
 * Lets the user edit an exposé on three tabs and makes the document from what they hold. The
 * constructor fills the tabs from the offer and the settings; ApplyEditValues gathers their values
 * into a TExposeContent and hands it on as a function that builds the document later.
 * CheckEditValues demands a main picture. The edits stay in this window, apart from the header
 * picture and its alignment, which go into the settings on closing.
 */
#include "expose_window.h"

#include "documents/expose/description_editor.h"
#include "documents/expose/expose_document.h"
#include "documents/expose/header_picture_box.h"
#include "documents/expose/picture_list.h"
#include "documents/offer_texts.h"
#include "ui/gui_utils.h"
#include "ui/icons.h"

#include <QTabWidget>

TExpose::TExpose(const TDocumentParts& parts, const TDataEntry& offer, QWidget* parent)
    : TDocumentWindow(parts, "67%", parent),
      fTabs(new QTabWidget),
      fIsMwSt(new QCheckBox),
      fPictures(new TPictureList(parts.Translation))
{
    const TFormTexts texts = TranslateForm(parts.Translation, "frmexpose");
    texts.BindText("cap", this);
    connect(texts.BindText("mail", AddOutput(Icon("envelope"))), &QAction::triggered, this, &TExpose::SendMail);

    const TDataEntry vehicle = ExposeVehicle(offer);
    fDescription = new TDescriptionEditor(texts, vehicle.Description);
    fTabs->setTabPosition(QTabWidget::South);
    texts.BindTab("general", fTabs, NewGeneralPage(texts, vehicle));
    texts.BindTab("description", fTabs, fDescription);
    texts.BindTab("pictures", fTabs, fPictures);
    // Opening the description tab puts the cursor straight into the text, as the editor passes its
    // focus on to it.
    connect(fTabs, &QTabWidget::currentChanged, this, [this] {
        if (fTabs->currentWidget() == fDescription)
            fDescription->setFocus();
    });
    SetEditPage(fTabs);
    SetEditing(true);
    // Reads the widgets of all three tabs, so it must come after they are built and filled.
    // CheckEditValues is not asked here, as no main picture can have been chosen yet.
    ApplyEditValues();
    // The result of findChild is used at once, so the group must hold a QLineEdit.
    fVehicle->findChild<QLineEdit*>()->setFocus();
}

QWidget* TExpose::NewGeneralPage(const TFormTexts& texts, const TDataEntry& vehicle)
{
    using T = TDataEntry;
    fVehicle = new TFieldGroup<T>(texts, "vehicledata");
    fVehicle->AddField("vehicle", &T::CarLabel, true, true);
    // The first entry spells out std::pair to give the list its type; the braces after it rely on
    // that. The order here is the order in which the fields are added.
    for (const auto& [key, field] : {std::pair("build", &T::Build),
                                     {"registration", &T::ConstructionYear},
                                     {"fuel", &T::Fuel},
                                     {"mileage", &T::Kilometer},
                                     {"power", &T::Power},
                                     {"color", &T::Color},
                                     {"price", &T::Costs}})
        fVehicle->AddField(key, field, IsPrintedFor(vehicle.Type, field));
    fVehicle->AddUnlabelled(texts.BindText("vat", fIsMwSt));
    // Fill comes after the fields have been added. The check box belongs to no field, so it is set
    // here and read by ApplyEditValues separately.
    fVehicle->Fill(vehicle);
    fIsMwSt->setChecked(vehicle.IsMwSt);

    using P = TProperties;
    const TProperties& dealer = Parts().Settings.GetProperties();
    fContact = new TFieldGroup<P>(texts, "contact");
    for (const auto& [key, field] : {std::pair("company", &P::Company),
                                     {"telephone", &P::Telephone},
                                     {"street", &P::Street},
                                     {"fax", &P::Telefax},
                                     {"postalcode", &P::Postalcode},
                                     {"mobile", &P::Mobile},
                                     {"city", &P::City},
                                     {"email", &P::EMail},
                                     {"website", &P::Website}})
        fContact->AddField(key, field);
    fContact->Fill(dealer);
    fHeader = new THeaderPictureBox(texts, dealer);

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(fVehicle);
    layout->addWidget(fContact);
    layout->addWidget(fHeader);
    layout->addStretch();
    return page;
}

bool TExpose::CheckEditValues()
{
    if (!fPictures->MainPicture().isEmpty())
        return true;
    // The tab is changed before the warning, so the user sees the list that the message is about.
    fTabs->setCurrentWidget(fPictures);
    // An empty list and a list without a chosen picture get different messages.
    const Msg lack = fPictures->Paths().isEmpty() ? Msg::NoPictures : Msg::NoMainPicture;
    TGUIUtils::ShowWarning(this, Parts().Translation.GetMSG(lack));
    return false;
}

void TExpose::ApplyEditValues()
{
    // Both structs start from their defaults with just these members set, and the field groups
    // then write theirs. The offer's Type is not carried over; ExposeVehicle has already used it.
    TExposeContent content = {
        .Vehicle = {.IsMwSt = fIsMwSt->isChecked()},
        .Dealer = {.ExposeLogo = fHeader->Path(), .ExposeLogoAlign = fHeader->Alignment()},
        .DescriptionHtml = fDescription->Html(),
        .MainPicture = fPictures->MainPicture(),
        .Pictures = fPictures->Paths(),
    };
    fVehicle->Apply(content.Vehicle);
    fContact->Apply(content.Dealer);
    const TPaperInfo info = {
        .Title = Parts().Translation.GetMSG(Msg::ExposeTitle),
        .Program = Parts().Translation.Branding().ShortName,
        .Created = Parts().Clock.Now(),
    };
    // bind_front stores copies of both values, so the function touches no widget when it runs and
    // later edits do not reach it.
    SetDocument(std::bind_front(ExposeDocument, content, info));
}

void TExpose::SendMail()
{
    // The mail program reads the file whenever it likes, so it stays.
    const QString folder = Parts().Folders.GetVURTempDir() + "/mail";
    // The result is ignored, since mkdir also fails when the folder is there from an earlier mail.
    // The owner's rights apply just to a folder made by this call.
    QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString path = folder + u'/' + FileName();
    // The mail program is started from the callback, not right after the call. The path is
    // captured by value because the callback may outlive this method.
    SavePdf(path, TFileAccess::OwnerOnly, [this, path] {
        const TTranslationHandling& translation = Parts().Translation;
        if (!Parts().Desktop.SendEMail({.Subject = translation.GetMSG(Msg::ExposeTitle), .Attachments = {path}}))
            TGUIUtils::ShowError(this, translation.GetMSG(Msg::ExposeNotMailed));
    });
}

void TExpose::reject()
{
    // The settings are written and the window is closed in the callback, so without a confirmation
    // neither happens.
    TGUIUtils::Confirm(this, Parts().Translation.GetMSG(Msg::CloseExposeQuestion), [this] {
        // Whoever watches the settings reports a failure to write them.
        std::ignore = Parts().Settings.SetProperties([this](TProperties& properties) {
            // An empty path keeps the picture stored earlier, while the alignment is stored in
            // either case.
            if (!fHeader->Path().isEmpty())
                properties.ExposeLogo = fHeader->Path();
            properties.ExposeLogoAlign = fHeader->Alignment();
        });
        // The qualified call reaches the base class; a plain reject() would ask the question
        // again.
        TDocumentWindow::reject();
    });
}
