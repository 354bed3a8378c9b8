/*
 * Holds the run's settings in memory and keeps config.ini and the dial profiles' own file in step
 * with them. The constructor loads both; after that a change goes through SetProperties, which
 * applies it, lets Complete settle the dependent values, writes the files and then raises the
 * signals. The ini content stays in fFile between writes, which is how foreign keys survive.
 */
#include "properties_handling.h"

#include "base/files.h"
#include "settings/properties_file.h"

#include <QUuid>

// Members are built in the order the class declares them, and later ones read earlier ones:
// fProperties needs both fFile and fSecrets.
TPropertiesHandling::TPropertiesHandling(const TFolders& folders, TPostalLookup postalLookup)
    : fPath(folders.UserFile("config.ini")),
      fSecrets(folders.UserFile("secret.key")),
      fPostalLookup(std::move(postalLookup)),
      fFile(ReadFile(fPath).ValueOr({})),
      fProperties(ReadProperties(fFile, fSecrets)),
      fDialProfilesPath(folders.UserFile("vurremotedial.dat")),
      fStoredDialProfiles(TVURRemoteDialProfiles::LoadFromFile(fDialProfilesPath))
{
    fProperties.VURRemoteDialProfiles = fStoredDialProfiles;
    Complete();
}

TStatus TPropertiesHandling::SetProperties(const std::function<void(TProperties&)>& change)
{
    const TProperties before = fProperties;
    change(fProperties);
    // Comes before the comparison below, so a change that Complete takes back raises no Changed.
    Complete();

    const TStatus written = Write();
    if (fProperties != before)
        emit Changed(before);
    if (!written)
        emit WriteFailed(written.Error());
    return written;
}

/// Brings the settings that follow from others up to date.
void TPropertiesHandling::Complete()
{
    KeepInRange(fProperties);
    if (!fProperties.SavePassword)
        fProperties.SavedPassword.clear();
    if (fProperties.UniqueID.isEmpty())
        fProperties.UniqueID = GenerateUniqueCode();
    // The lookup gets Lat and Lon by reference, so both are set again when it finds nothing.
    if (!fPostalLookup || !fPostalLookup(fProperties.LocationPostalcode(), fProperties.Lat, fProperties.Lon)) {
        fProperties.Lat = fProperties.UserLat;
        fProperties.Lon = fProperties.UserLon;
    }
}

TStatus TPropertiesHandling::Write()
{
    // A password that cannot be enciphered ends the write before either file is touched.
    const TStatus sealed = WriteProperties(fFile, fProperties, fSecrets);
    const TStatus written = sealed ? WriteFile(fPath, fFile.ToBytes(), TFileAccess::OwnerOnly) : sealed;
    return written ? WriteDialProfiles() : written;
}

/// Only a change is written, so that a file which could not be read is not lost to some other setting.
TStatus TPropertiesHandling::WriteDialProfiles()
{
    if (fProperties.VURRemoteDialProfiles == fStoredDialProfiles)
        return {};
    const TStatus written = fProperties.VURRemoteDialProfiles.SaveToFile(fDialProfilesPath);
    // Updated only on success, so a failed save is tried again at the next write.
    if (written)
        fStoredDialProfiles = fProperties.VURRemoteDialProfiles;
    return written;
}

QString GenerateUniqueCode()
{
    return QUuid::createUuid().toString(QUuid::Id128).toUpper();
}
