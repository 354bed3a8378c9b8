/*
 * Checks the INI, JSON, compression and file-writing functions mostly by comparing whole outputs,
 * so a change in order, spelling or spacing shows at once. Each test builds its own input and
 * shares no state with the others. Unusable input has to come back as an empty result, a failure
 * kind or an error with a message. The file tests work on real files in a temporary folder and
 * look at permission bits as well as contents.
 */
#include "base/compression.h"
#include "base/files.h"
#include "base/ini_file.h"
#include "base/json.h"
#include "support/testing.h"

#include <sys/stat.h>

#include <filesystem>

TEST(IniFile, RewritingKeepsForeignKeysAndSpelling)
{
    // The byte order mark, the note, the CRLF line ends and the line without an equals sign are
    // all absent from the bytes expected below. The sum line splits at its first equals sign, so
    // its value is "a=b", which is no number and reads as the default 7.
    TIniFile ini("\xEF\xBB\xBF[General]\r\n; a note\r\nName = Müller, Söhne\r\ngarbage\r\nsum=a=b\r\n");
    EXPECT_EQ(ini.ReadString("general", "NAME"), "Müller, Söhne");
    EXPECT_EQ(ini.ReadInteger("general", "sum", 7), 7);

    // A line break within a value is written as a space; otherwise "[lines]" would start a section
    // at the next reading. The key keeps its first spelling, "Name".
    ini.WriteString("GENERAL", "name", "two\n[lines]");
    ini.WriteBool("view", "on", true);
    EXPECT_EQ(ini.ToBytes(), "[General]\nName=two [lines]\nsum=a=b\n\n[view]\non=1\n");
    // These bytes are not valid UTF-8, so they have to be read in a single-byte encoding instead.
    EXPECT_EQ(TIniFile("[a]\nb=Gr\xFC\xDF").ReadString("a", "b"), "Grüß");
}

TEST(IniFile, ASectionOrKeySpeltAgainInAnyCaseIsTheFirstOne)
{
    // The later value wins but takes the place and spelling of the first key: A=1 followed by a=2
    // leaves A=2. Ignoring case has to work beyond ASCII for the section names to match.
    TIniFile ini("[Größe]\nA=1\n[other]\nx=0\n[GRÖßE]\na=2\nB=3\n");
    ini.WriteString("größe", "b", "4");
    EXPECT_EQ(ini.Sections(), QStringList({"Größe", "other"}));
    EXPECT_EQ(ini.ToBytes(), "[Größe]\nA=2\nB=4\n\n[other]\nx=0\n");
}

TEST(Json, IsWrittenInOrderAndInAscii)
{
    const QByteArray json = TJsonWriter()
                                .Add("z", "ä/\"\n\x01")
                                .Add("a", 1e21)
                                .Add("list", QStringList{"x", "y"})
                                .Add("inner", TJsonWriter().Add("on", true).Add("n", -3))
                                .ToBytes();
    EXPECT_EQ(json,
              R"({"z":"\u00e4\/\"\n\u0001","a":1000000000000000000000,"list":["x","y"],"inner":{"on":true,"n":-3}})");
}

TEST(Json, NumbersReadAsPlainDigits)
{
    // The first number is 2^53 + 1, which a double cannot hold, so going through one would change
    // its last digit.
    const QJsonArray values = ParseJsonArray(R"([9007199254740993, 1.5e7, 0.25, 0, "7", null])").value();
    EXPECT_EQ(JsonTexts(values), QStringList({"9007199254740993", "15000000", "0.25", "0", "7", ""}));
    EXPECT_FALSE(ParseJsonObject("[]"));
}

TEST(Json, LooseTextsReadAsTheirStrictForm)
{
    // Comment marks inside a string belong to the text, while those outside vanish together with
    // trailing commas.
    const std::pair<QString, QByteArray> cases[] = {
        {R"({"a":"it's // no /* comment","b":[1,-2.5e1,true,null]})",
         R"({"a":"it's // no /* comment","b":[1,-25,true,null]})"},
        {"{a:'say \"x\" it\\'s', b_1 : [ 1, 2, ], /* gone */ c:{d:false,},} // end",
         R"({"a":"say \"x\" it's","b_1":[1,2],"c":{"d":false}})"},
    };
    for (const auto& [loose, strict] : cases)
        EXPECT_EQ(ParseLooseJsonObject(loose), ParseJsonObject(strict)) << loose.toStdString();
    // In turn: an object without its end, a string without its end, an array at the top, and two
    // bare words without a comma.
    for (const char* broken : {"{a:", "{'a", "[1]", "{a:b c}"})
        EXPECT_FALSE(ParseLooseJsonObject(broken)) << broken;
}

TEST(Compression, RoundTripsAndRefusesDamage)
{
    const QString text = QString("Grüße € ").repeated(5000);
    const QString compressed = CompressString(text);
    // These are the two header bytes of a zlib stream, so the string holds one character per
    // compressed byte.
    EXPECT_EQ(compressed.first(2), "x\x01");
    EXPECT_EQ(DecompressString(compressed), text);
    // One missing character already damages the checksum at the end of the stream.
    EXPECT_FALSE(DecompressString(compressed.chopped(1)));
    EXPECT_FALSE(Inflate(""));
    EXPECT_EQ(Inflate(QByteArray::fromHex("1f8b08000000000000034b4c4a0600c241243503000000")), "abc");

    const QByteArray bytes(100'000, 'a');
    // The limit is inclusive: 100,000 bytes fit a limit of 100,000 and are refused at 99,999.
    EXPECT_EQ(Inflate(Deflate(bytes, 9), bytes.size()), bytes);
    EXPECT_FALSE(Inflate(Deflate(bytes, 9), bytes.size() - 1));
    // If unpacking succeeded, std::get would throw and fail the test.
    const auto failure = [](const std::variant<QByteArray, TInflateFailure>& unpacked) {
        return std::get<TInflateFailure>(unpacked);
    };
    EXPECT_EQ(failure(InflateWithin(Deflate(bytes, 9), bytes.size() - 1)), TInflateFailure::TooLarge);
    // The last four bytes are the zlib checksum, so all the data is there and the stream still
    // counts as damaged.
    EXPECT_EQ(failure(InflateWithin(Deflate(bytes, 9).chopped(4), bytes.size())), TInflateFailure::Damaged);
    EXPECT_FALSE(DecompressString(compressed, text.size() - 1));
}

TEST(Compression, UnpacksEveryMemberOfAGzipFileAndNothingElse)
{
    const QByteArray abc = QByteArray::fromHex("1f8b08000000000000034b4c4a0600c241243503000000");
    const QByteArray zlib = Deflate("def", 9);
    EXPECT_EQ(Inflate(abc + abc + abc), "abcabcabc");
    // The limit applies to the sum of the members: two times three bytes fit into 6 but not into
    // 5.
    EXPECT_EQ(Inflate(abc + abc, 6), "abcabc");
    EXPECT_EQ(std::get<TInflateFailure>(InflateWithin(abc + abc, 5)), TInflateFailure::TooLarge);
    // Many members take room by what they unpack to, not by how many they are.
    const QByteArray empty = QByteArray::fromHex("1f8b080000000000000303000000000000000000");
    const std::optional<QByteArray> many = Inflate(empty.repeated(64) + abc);
    ASSERT_EQ(many, "abc");
    EXPECT_LT(many->capacity(), 64 * 1024);
    // Only a whole gzip member may follow a gzip member, and nothing may follow a zlib stream. The
    // limit of 100 is far above what these unpack to, so size cannot be the reason for refusal.
    for (const QByteArray& damaged : {abc + abc.chopped(1), abc + '\n', abc + QByteArray(8, 0), abc + "\x1f",
                                      abc + zlib, zlib + zlib, zlib + abc, zlib + "x"})
        EXPECT_EQ(std::get<TInflateFailure>(InflateWithin(damaged, 100)), TInflateFailure::Damaged)
            << damaged.toHex().toStdString();
}

TEST(Files, GiveANewFileAndTheFoldersMadeForItThePermissionsAsked)
{
    const TTempFolder folder;
    // This mask would strip all bits of group and others from new files and folders, so the modes
    // expected below show that the permissions asked for win over it.
    const mode_t before = ::umask(077);
    const auto mode = [](const QString& path) {
        return static_cast<unsigned>(std::filesystem::status(QFile(path).filesystemFileName()).permissions());
    };
    const QFile::Permissions read = QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions write = QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup;
    // Only the folder gets these bits: 0664 with 0111 added is 0775.
    const QFile::Permissions enter = QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
    const TFileAccess shared = {.File = read | write, .Folder = read | write | enter};
    const QString path = folder.Path("new/deeper/export.zip");
    ASSERT_TRUE(WriteFile(path, "a", shared));
    EXPECT_EQ(mode(folder.Path("new")), 0775U);
    EXPECT_EQ(mode(folder.Path("new/deeper")), 0775U);
    EXPECT_EQ(mode(path), 0664U);

    // One that is replaced keeps what its owner gave it.
    ::chmod(QFile::encodeName(path), 0640);
    ASSERT_TRUE(WriteFile(path, "b", shared));
    EXPECT_EQ(mode(path), 0640U);
    // Without an access argument a new file is for its owner alone.
    ASSERT_TRUE(WriteFile(folder.Path("new/default"), "c"));
    EXPECT_EQ(mode(folder.Path("new/default")), 0600U);
    ::umask(before);
}

TEST(Files, AFailedWriteIsReported)
{
    const TTempFolder folder;
    const QString path = folder.Path("new/secret");
    ASSERT_TRUE(WriteFile(path, "key", TFileAccess::OwnerOnly));
    EXPECT_FALSE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther));

    // A file stands where the folder would have to be, so the write must fail, name its target and
    // leave that file's content alone.
    const TStatus belowAFile = WriteFile(path + "/child", "x");
    ASSERT_FALSE(belowAFile);
    EXPECT_TRUE(belowAFile.Error().Message.contains("child"));
    EXPECT_EQ(folder.Read("new/secret"), "key");
}
