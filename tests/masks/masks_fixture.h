/*
 * Gives mask tests a fresh database, a fake clock and desktop, the shipped lists and helpers for
 * typing into dialogs. Everything a mask needs is bundled in fServices, and searches go in and out
 * through the database itself.
 */
#pragma once

#include "db/db_handling.h"
#include "lookup/db_searches_handling.h"
#include "masks/masks.h"
#include "support/platform/fake_platform.h"
#include "support/widgets/widgets.h"

/// A real database and the shipped lists, with a window for the dialogs to belong to.
class TMasksFixture : public testing::Test
{
protected:
    // The structure check comes first, since the DELETE needs its table. It leaves each test
    // without searches.
    TMasksFixture() { EXPECT_TRUE(fDB.CheckDBStructure("50667") && fDB.DB.Query("DELETE FROM vursearches")); }

    static QDialog* Activate(QDialog* dialog)
    {
        // Activation may arrive later through the event loop, so the helper waits before a test
        // sends keys.
        dialog->activateWindow();
        EXPECT_TRUE(WaitUntil([dialog] { return dialog->isActiveWindow(); }));
        return dialog;
    }

    /// Replaces a field's text by typing.
    static void Type(QWidget* field, const QString& text)
    {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        // Sent as text with an unknown key, so characters such as umlauts need no key code.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), {});
    }

    TSearchEntry Add(TSearchEntry search)
    {
        // The ID given by the database is stored in the returned copy, ready for a later edit.
        search.ID = *fDB.Searches.AddSearchEntry(search);
        return search;
    }

    TSearchEntries Cars() { return *fDB.Searches.GetSearchEntries(sePKW, false); }

    TTempFolder fFolder;
    TFakeClock fClock;
    TFakeDesktop fDesktop;
    TTestTranslation fTranslation;
    // Needs the folder and clock declared above it, and is destroyed before them.
    TDBHandling fDB{fFolder.Path("vur.vdb"), fClock};
    const TDBSearchesHandling fLists = *TDBSearchesHandling::Open(QCoreApplication::applicationDirPath());
    const TMaskServices fServices{fTranslation, fDB, fLists, fClock, fDesktop, "https://vendor.example"};
    QWidget fOwner;
};
