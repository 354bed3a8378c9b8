/*
 * Checks the file that keeps a list between sessions, byte by byte and through damage. Save writes
 * offers to a file and returns its bytes; a test alters them and passes them to Load, which reads
 * them back from a second file. Rows lie one after the other behind the header, so the size of a
 * file with n offers is also the offset of row n, counted from 0, in a longer one.
 */
#include "resultlist/saved_list.h"

#include "base/compression.h"
#include "model/offer_json.h"
#include "support/memory/oversized_list.h"
#include "support/memory/peak_memory.h"
#include "support/samples/samples.h"
#include "support/testing.h"

#include <QtEndian>

#include <thread>

namespace {

class SavedList : public testing::Test
{
protected:
    // The row height of 100 ends up in the bytes of each row, as 64000000 in the exact comparison.
    QByteArray Save(const TDataEntries& offers, const TOnSaveItem& onSaveItem = {})
    {
        TListSnapshot list = {.RowHeight = 100};
        for (const TDataEntry& offer : offers)
            list.Rows.append({offer});
        EXPECT_TRUE(SaveListToFile(Folder.Path("1.dat"), list, onSaveItem));
        return Folder.Read("1.dat");
    }

    // Writes to a name of its own, so the file last saved stays as it was. The offers are read as
    // cars.
    TResult<TRestoredList> Load(const QByteArray& file) { return LoadListFromFile(Folder.Write("2.dat", file), sePKW); }

    TTempFolder Folder;
};

TEST_F(SavedList, EveryCategoryComesBackWithItsPictures)
{
    for (const TSearchEntryType type : VehicleCategories) {
        TDataEntries offers = SampleOffers(type, 3);
        offers[1].Picture = "picture";
        QHash<QString, QByteArray> pictures;
        // The pictures travel outside the list file: the callback collects them by IntID while
        // saving, and the one given to the loader puts them back.
        Save(offers, [&](const TDataEntry& offer) { pictures[offer.IntID] = offer.Picture; });
        const TResult<TRestoredList> list = LoadListFromFile(
            Folder.Path("1.dat"), type, [&](TDataEntry& offer) { offer.Picture = pictures[offer.IntID]; });
        ASSERT_TRUE(list);
        EXPECT_TRUE(list->Offers == offers) << type;
    }
}

TEST_F(SavedList, TheContainerIsByteExact)
{
    const QByteArray magic = QByteArray::fromHex("4520 5600 5400 0200 2000 4620");
    EXPECT_EQ(Save({}), magic + QByteArray(4, '\0'));

    const QString text = CompressString(AsJSON(SampleOffer()));
    const auto number = [](qsizetype value) {
        // Fixes the little-endian order of the file whatever the machine uses.
        const quint32_le bytes(value);
        return QByteArray(reinterpret_cast<const char*>(&bytes), sizeof bytes);
    };
    const QByteArray base = QByteArray::fromHex("02000000 13000000 00000000 64000000 81000000 32 00 00 00000000");
    // The chunk's size counts the 4 bytes of the text's length and two bytes for each UTF-16 unit.
    const QByteArray user = number(4) + number(4 + 2 * text.size()) + number(text.size()) +
                            QByteArray(reinterpret_cast<const char*>(text.utf16()), 2 * text.size());
    EXPECT_EQ(Save({SampleOffer()}), magic + number(1) + number(1) + number(base.size() + user.size()) + base + user);
}

TEST_F(SavedList, DamageCostsOnlyTheRowItHits)
{
    const TDataEntries offers = SampleOffers(sePKW, 3);
    const qsizetype second = Save(offers.first(1)).size();
    const qsizetype third = Save(offers.first(2)).size();
    const QByteArray file = Save(offers);

    // The node's type and size, the sizes of both chunks, the text's length, and the text.
    for (const int offset : {0, 4, 5, 7, 12, 39, 42, 44, 46, 200}) {
        QByteArray damaged = file;
        // Flips all bits of one byte, so the value is sure to change. A wrong row size must not
        // keep the reader from finding the third row.
        damaged[second + offset] = static_cast<char>(~damaged[second + offset]);
        const TResult<TRestoredList> list = Load(damaged);
        EXPECT_TRUE(list->Offers == TDataEntries({offers[0], offers[2]})) << offset;
        EXPECT_EQ(list->LostRows, 1);
    }
    // Cuts the file at growing lengths, starting right behind the 12 leading bytes. A row counts
    // once it is complete: from the offset second on there is one, from third on there are two,
    // and the last row is never whole.
    for (qsizetype size = 12; size < file.size(); size += 37)
        EXPECT_EQ(Load(file.first(size))->Offers.size(), (size >= second) + (size >= third)) << size;
}

TEST_F(SavedList, ALongListIsReadInOrderAndDamageStillCostsOnlyItsRows)
{
    // Long enough to be read on several threads, each taking its share of the rows.
    const TDataEntries offers = SampleOffers(sePKW, 2000);
    const QByteArray file = Save(offers);
    EXPECT_TRUE(Load(file)->Offers == offers);

    QByteArray damaged = file;
    TDataEntries kept = offers;
    // Runs from the last row to the first, so that removeAt does not shift the indexes still to
    // come. Rows 1203 and 1202 are neighbours, so the reader has to get past two damaged rows in
    // succession.
    for (const qsizetype row : {1999, 1203, 1202, 600, 7}) {
        const qsizetype at = Save(offers.first(row)).size();
        damaged[at + 4] = static_cast<char>(~damaged[at + 4]);
        kept.removeAt(row);
    }
    const TResult<TRestoredList> list = Load(damaged);
    EXPECT_TRUE(list->Offers == kept);
    EXPECT_EQ(list->LostRows, 5);
}

TEST_F(SavedList, AFileMadeToTakeMemoryTakesNoMoreThanOneReaderMay)
{
    // Enough rows for a thread on every core, and for each of the first few threads a row that unpacks past the limit.
    const int cores = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    const int oversized = 4;
    const TDataEntries offers = SampleOffers(sePKW, 250 * cores);
    const QString path = Folder.Write("1.dat", OversizedSavedList(oversized, offers));

    const TPeakMemory memory;
    const TResult<TRestoredList> list = LoadListFromFile(path, sePKW);
    // Read right after loading, before the comparisons can allocate anything. Sanitizer builds do
    // not use it.
    [[maybe_unused]] const double growthMB = memory.GrowthMB();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->Offers == offers);
    EXPECT_EQ(list->LostRows, oversized);
#ifndef __SANITIZE_ADDRESS__
    // The address sanitizer keeps freed blocks for a while, and copies a growing one.
    ASSERT_TRUE(memory.IsMeasuring());
    // Half the limit is left for everything else, but two rows unpacked up to the limit at once
    // would exceed this.
    EXPECT_LT(growthMB, 1.5 * MaxInflatedSize / (1024 * 1024));
#endif
}

TEST_F(SavedList, WhatCannotBeReadOrWrittenIsAnError)
{
    const QByteArray file = Save({SampleOffer()});
    // One byte short of the 12 that start a file.
    EXPECT_FALSE(Load(file.first(11)));
    EXPECT_FALSE(Load(QByteArray(file).replace(2, 1, "X")));
    // Byte 6 is 2 in a saved file. A 3 is refused, while a 1 is read as a form without the row
    // count, which is why the next line cuts out the 4 bytes at 12.
    EXPECT_FALSE(Load(QByteArray(file).replace(6, 1, "\3")));
    EXPECT_EQ(Load(QByteArray(file).replace(6, 1, "\1").remove(12, 4))->Offers.size(), 1);
    EXPECT_FALSE(LoadListFromFile(Folder.Path("missing.dat"), sePKW));

    // 1.dat is a file, so nothing can be created below it.
    EXPECT_FALSE(SaveListToFile(Folder.Path("1.dat/below.dat"), {}));
    EXPECT_FALSE(SaveListToFile(Folder.Path("1.dat"), {.Rows = {{SampleOffer(seEasyautosale)}}}));
    // The save that failed on an offer of an unsupported category must leave the earlier file
    // intact.
    EXPECT_EQ(Folder.Read("1.dat"), file);
}

} // namespace
