#pragma once

#include "base/clock.h"
#include "settings/dial_profiles.h"
#include "ui/translation.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QStackedLayout;

/// The fields of one dial-app profile. It opens without blocking and deletes itself once
/// closed. Lives on the UI thread.
class TDialProfileDialog : public QDialog
{
    Q_OBJECT

public:
    using TOnSaved = std::function<void(const TVURRemoteDialProfile&)>;

    /// Stays open while a field that a call needs is empty.
    void accept() override;

protected:
    TDialProfileDialog(QWidget* parent, const TTranslationHandling& translation, const TVURRemoteDialProfile& profile,
                       TOnSaved onSaved);

    /// The entry panel comes first.
    QStackedLayout* const fPanels;
    QLineEdit* fPairingCode = nullptr;

private:
    QWidget* NewEntryPanel(const TVURRemoteDialProfile& profile);
    TVURRemoteDialProfile Entered() const;

    const TTranslationHandling& fTranslation;
    const TOnSaved fOnSaved;
    QLineEdit* fPhoneName = nullptr;
    QLineEdit* fHost = nullptr;
    QLineEdit* fPort = nullptr;
    QLineEdit* fConnectionCode = nullptr;
    QComboBox* fDialMode = nullptr;
    QCheckBox* fIsDefault = nullptr;
};

/// Changes a stored profile.
class TEditVURDialProfile final : public TDialProfileDialog
{
    Q_OBJECT

public:
    static TEditVURDialProfile* Show(QWidget* parent, const TTranslationHandling& translation,
                                     const TVURRemoteDialProfile& profile, TOnSaved onSaved);

private:
    using TDialProfileDialog::TDialProfileDialog;
};

/// Adds a profile, typed in or, with the phone's connection code, filled in by the pairing.
class TAddVURDialProfile final : public TDialProfileDialog
{
    Q_OBJECT

public:
    static constexpr auto ConCodePause = 3s;

    /// In `autoMode` it waits for `OnGotConCode` in place of showing the fields.
    static TAddVURDialProfile* Show(QWidget* parent, const TTranslationHandling& translation, IClock& clock,
                                    const TVURRemoteDialProfile& profile, bool autoMode, TOnSaved onSaved);

    /// After a pause it saves the profile, or shows the fields when the code is "no" or something else is missing.
    void OnGotConCode(const QString& conCode);

    void done(int result) override;

private:
    TAddVURDialProfile(QWidget* parent, const TTranslationHandling& translation, IClock& clock,
                       const TVURRemoteDialProfile& profile, TOnSaved onSaved);

    void EndWait();

    TTimer fPause;
};

/// The closing buttons of the dial app's dialogs.
QWidget* NewOkCancelButtons(QDialog* dialog, const TTranslationHandling& translation);
