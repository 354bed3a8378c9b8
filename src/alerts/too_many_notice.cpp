#include "too_many_notice.h"

#include "ui/task_dialog.h"

TTooManyNotice::TTooManyNotice(const TTranslationHandling& translation, const TMainLists& lists,
                               TVehicleRemoval& removal)
    : fTranslation(translation), fLists(lists), fRemoval(removal)
{
}

TTooManyNotice::~TTooManyNotice()
{
    delete fDialog;
}

void TTooManyNotice::ShowTooMany()
{
    if (fTooManySessionAnswer) {
        fRemoval.DeleteInAllLists(*fTooManySessionAnswer);
        return;
    }
    if (fDialog && fDialog->isVisible())
        return;

    const auto text = [this](const char* key) { return fTranslation.Text("frmtoomany", key); };
    std::vector<TTaskCommand> commands = {
        {text("older"), text("olderhint"), [this] { Delete(TAgeRange::OlderThan(1h)); }},
        {text("all"), text("allhint"), [this] { Delete({}); }},
        {text("advanced"), text("advancedhint"), [this] { emit AdvancedDeleteRequested(); }},
        {text("ignore"), text("ignorehint"), {}},
    };

    fRemembers = false;
    fDialog = TTaskDialog::Show(fLists.Window(), {.Caption = text("cap"),
                                                  .Title = text("title"),
                                                  .Text = fTranslation.GetMSG(Msg::TooManyVehicles),
                                                  .Icon = QStyle::SP_MessageBoxWarning,
                                                  .Commands = std::move(commands),
                                                  .ExpandCaption = text("more"),
                                                  .ExpandedText = text("moretext"),
                                                  .VerificationText = text("remember"),
                                                  .OnVerification = [this](bool isOn) { fRemembers = isOn; }});
}

void TTooManyNotice::Close()
{
    if (fDialog)
        fDialog->reject();
}

void TTooManyNotice::Delete(TAgeRange ages)
{
    if (fRemembers)
        fTooManySessionAnswer = ages;
    fRemoval.DeleteInAllLists(ages);
}
