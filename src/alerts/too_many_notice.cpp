/*
 * Asks what to do when the lists hold too many vehicles, and carries out the answer. ShowTooMany
 * first looks for a remembered answer and only then opens the dialog, whose commands lead to
 * Delete, to a signal or to nothing. The tick for remembering arrives separately from the command,
 * so it is kept in fRemembers until Delete reads it.
 */
#include "too_many_notice.h"

#include "ui/task_dialog.h"

namespace {

/// A choice of the notice, and the note below it.
struct TTooManyChoice
{
    const char* Caption;
    const char* Hint;
};

// The notice says the same in every language; only its main text comes from the language file.
constexpr auto TooManyCaption = "Bitte Fahrzeuge löschen";
constexpr auto TooManyTitle = "Achtung";
constexpr TTooManyChoice DeleteOlderChoice = {"Ältere Fahrzeuge löschen", "Fahrzeuge älter als 1h jetzt löschen."};
constexpr TTooManyChoice DeleteAllChoice = {"Fahrzeuge löschen", "Alle Fahrzeuge löschen."};
constexpr TTooManyChoice AdvancedDeleteChoice = {"Erweitertes löschen", "Spezifische Fahrzeuge löschen."};
constexpr TTooManyChoice IgnoreChoice = {"Ignorieren", "Fahrzeuge später manuell löschen."};
constexpr auto TooManyMoreCaption = "Weitere Informationen";
constexpr auto TooManyMoreText =
    "Löschen Sie nicht mehr benötigte Fahrzeuge, um auch weiterhin alle neuen Fahrzeuganzeigen zu erhalten.";
constexpr auto TooManyRememberText = "Antwort für diese Sitzung merken.";

// An empty function makes a command that does nothing of its own, as for IgnoreChoice.
TTaskCommand TooManyCommand(const TTooManyChoice& choice, std::function<void()> onChosen)
{
    return {choice.Caption, choice.Hint, std::move(onChosen)};
}

} // namespace

TTooManyNotice::TTooManyNotice(const TTranslationHandling& translation, const TMainLists& lists,
                               TVehicleRemoval& removal)
    : fTranslation(translation), fLists(lists), fRemoval(removal)
{
}

// The dialog's callbacks point to this object, so the dialog must not outlive it.
TTooManyNotice::~TTooManyNotice()
{
    delete fDialog;
}

void TTooManyNotice::ShowTooMany()
{
    // Tests whether there is an answer, not what it says: the empty range of the choice to delete
    // everything is an answer too.
    if (fTooManySessionAnswer) {
        fRemoval.DeleteInAllLists(*fTooManySessionAnswer);
        return;
    }
    // One dialog at a time; further calls while it is open are dropped.
    if (fDialog && fDialog->isVisible())
        return;

    // Only the first two commands go through Delete and can be remembered. After the other two the
    // notice comes back at the next call, even if the box was ticked.
    std::vector<TTaskCommand> commands = {
        TooManyCommand(DeleteOlderChoice, [this] { Delete(TAgeRange::OlderThan(1h)); }),
        TooManyCommand(DeleteAllChoice, [this] { Delete({}); }),
        TooManyCommand(AdvancedDeleteChoice, [this] { emit AdvancedDeleteRequested(); }),
        TooManyCommand(IgnoreChoice, {}),
    };

    // A tick from an earlier dialog must not count for this one.
    fRemembers = false;
    fDialog = TTaskDialog::Show(fLists.Window(), {.Caption = TooManyCaption,
                                                  .Title = TooManyTitle,
                                                  .Text = fTranslation.GetMSG(Msg::TooManyVehicles),
                                                  .Icon = QStyle::SP_MessageBoxWarning,
                                                  .Commands = std::move(commands),
                                                  .ExpandCaption = TooManyMoreCaption,
                                                  .ExpandedText = TooManyMoreText,
                                                  .VerificationText = TooManyRememberText,
                                                  .OnVerification = [this](bool isOn) { fRemembers = isOn; }});
}

void TTooManyNotice::Close()
{
    // Rejecting chooses none of the delete commands. The pointer may be null, as the notice may
    // never have been shown.
    if (fDialog)
        fDialog->reject();
}

// With the box ticked and the 1h choice taken, that range is kept, and the next ShowTooMany
// deletes by it without asking. Without the tick the range is used just once.
void TTooManyNotice::Delete(TAgeRange ages)
{
    if (fRemembers)
        fTooManySessionAnswer = ages;
    fRemoval.DeleteInAllLists(ages);
}
