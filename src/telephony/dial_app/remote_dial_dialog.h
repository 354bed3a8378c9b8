#pragma once

#include "telephony/dial_app/phone_pairing.h"
#include "telephony/telephony_parts.h"
#include "ui/form_texts.h"

#include <QDialog>

class QCheckBox;
class QListWidget;
class QTreeWidget;
class TAddVURDialProfile;

/// Finds phones with the dial app, pairs with them and keeps their profiles. Nothing is stored before "Ok".
/// Lives on the UI thread.
class TVURRemoteDial final : public QDialog
{
    Q_OBJECT

public:
    /// Opens without blocking and deletes itself once closed. By the time of `accepted` the profiles and the two
    /// switches are in the settings; it touches no other setting.
    static TVURRemoteDial* Show(QWidget* parent, const TTelephonyParts& parts);

    void accept() override;

private:
    TVURRemoteDial(QWidget* parent, const TTelephonyParts& parts);

    QWidget* NewPhonesGroup();
    QWidget* NewProfilesGroup();
    QWidget* NewInformationLink();
    void ConnectPairing();

    void ShowPhones(const QList<TFoundPhone>& phones);
    void ShowProfiles(qsizetype selected);
    TAddVURDialProfile* AddProfile(const TVURRemoteDialProfile& draft, bool autoMode);
    void EditProfile();
    void DeleteProfile();
    void DeleteAllProfiles();
    /// -1 for none.
    int SelectedProfile() const;

    const TTelephonyParts fParts;
    const TFormTexts fTexts;
    TVURRemoteDialProfiles fProfiles;
    QList<TFoundPhone> fPhones;
    TPhoneSearch fSearch;
    TPhonePairing fPairing;

    QListWidget* fPhoneList = nullptr;
    QTreeWidget* fProfileList = nullptr;
    QWidget* fDeleteAll = nullptr;
    QCheckBox* fShowProfileSelection = nullptr;
    QCheckBox* fEnableIPSync = nullptr;
};
