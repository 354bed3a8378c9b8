/*
 * Pairs each parser of outside data with good samples and a function that feeds it arbitrary
 * bytes. A builder prepares the samples, mostly by letting the program's own code write or deliver
 * them, and returns a closure that is then called once for each input. Whatever offers come out of
 * the parsers for feeds, pages and rows go on through sorting, painting and export. Rejected input
 * is a normal result; where data is written back or handed over, a difference ends the process
 * through qFatal. The closures refer to the surroundings, which therefore have to outlive the
 * reader.
 */
#include "readers.h"

#include "base/files.h"
#include "documents/dat/dat_fields.h"
#include "documents/detail/detail_page.h"
#include "documents/export/mobile_format.h"
#include "documents/template/built_ins.h"
#include "documents/template/template_engine.h"
#include "feed/data_parser.h"
#include "feed/kfz_parser.h"
#include "marketplace/marketplace_rules.h"
#include "masks/mask_utils.h"
#include "model/offer_json.h"
#include "platform/single_instance.h"
#include "resultlist/data_list.h"
#include "settings/properties_file.h"
#include "support/feed/open_search.h"
#include "support/memory/oversized_list.h"
#include "support/samples/samples.h"
#include "support/waiting.h"
#include "telephony/number_forms.h"
#include "watchlist/hand_over.h"

#include <QJsonDocument>

#include <future>
#include <ranges>

namespace {

constexpr TGeoPosition Dealer{50.94, 6.96};
/// What the program takes from another process at most.
constexpr qsizetype MaxHandOverSize = 4096;
constexpr auto SampleRules =
    R"({"type":1,"count":2,"cases":[{"field":2,"type":3,"value":"Inspektion"},{"field":1,"type":2,"value":"neu"}]})";

// A wait of zero seconds only asks for the state and does not block.
bool IsReady(const std::future<bool>& future)
{
    return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

/// The input says itself which category it is of, so that a finding can be fed again.
TSearchEntryType CategoryOf(const QJsonObject& input)
{
    // The cast makes negative numbers large positive ones, so the remainder is a valid index for
    // whatever number a changed input holds. As a signed value, -1 could give an index below zero.
    return VehicleCategories[static_cast<quint64>(JsonInteger(input["category"])) % VehicleCategories.size()];
}

TReader Feed(TSurroundings& around)
{
    TReader reader;
    auto parsers = std::make_shared<std::map<TSearchEntryType, TDataParser>>();
    // The index written into each sample is the position in VehicleCategories, which is what
    // CategoryOf looks up again.
    for (int index = 0; const TSearchEntryType type : VehicleCategories) {
        const QJsonArray items = around.StandIn.Deliver(type, {QJsonObject(), QJsonObject()});
        reader.Samples
            << QJsonDocument(QJsonObject{{"category", index++}, {"items", items}}).toJson(QJsonDocument::Compact);

        TSearchEntry byRules = OpenSearch(type, 2);
        byRules.TextSearch = SampleRules;
        const TSearchQueryAll query{.Marketplaces = AllMarketplaces(), .UserLat = Dealer.Lat, .UserLon = Dealer.Lon};
        // The first `type` is the key of the map, and the second goes to the parser's constructor
        // together with the query.
        parsers->try_emplace(type, type, query)
            .first->second.SetSearches({SampleSearch(type), byRules, OpenSearch(type, 3)});
    }
    reader.Read = [&around, parsers](const QByteArray& input) {
        // Input that is no JSON object is still parsed, as an answer without items. The lookup by
        // category always succeeds, because each vehicle category was given its parser above.
        const QJsonObject answer = ParseJsonObject(input).value_or(QJsonObject());
        TDataEntries offers;
        for (const TAcceptedOffer& accepted : parsers->at(CategoryOf(answer)).ParseData(answer["items"].toArray()))
            offers << accepted.Offer;
        around.Show(offers);
    };
    return reader;
}

TReader SearchAnswer(TSurroundings& around)
{
    const QJsonArray items = around.StandIn.Deliver(sePKW, {QJsonObject(), QJsonObject()});
    auto parser =
        std::make_shared<TKFZParser>(*TConvertHandling::Open(around.Folders.Program), around.Folders.GetVURStatDir());
    // One sample is JSON, the other sixty times "1;" and a closing "|", 121 bytes in all. Every
    // input goes to both parsers, whichever sample it was made from.
    return {{QJsonDocument(items).toJson(QJsonDocument::Compact), QByteArray("1;").repeated(60) + '|'},
            [&around, parser](const QByteArray& input) {
                around.Show(parser->ParseJSON(input, Dealer, 1, true).value_or(TDataEntries()));
                // Show renders and exports every single offer, so its cost grows with their
                // number. Three are enough here, as repeated rows in an input could yield very
                // many.
                around.Show(parser->ParseData(input, Dealer, 1, around.Clock.Now()).mid(0, 3));
            }};
}

TReader OfferPage(TSurroundings& around)
{
    TReader reader;
    for (const TMarketplace marketplace : Marketplaces | std::views::transform(&TMarketplaceInfo::Number)) {
        const QJsonValue item =
            around.StandIn.Deliver(sePKW, {QJsonObject{{"platform", marketplace}, {"listingid", "1234567"}}}).first();
        const QString printSite = around.StandIn.ServerData().PrintSite(marketplace);
        for (const QString& address : {item["url"].toString(), PrintViewAddress(marketplace, printSite, "1234567")}) {
            // The pages are fetched once, while the reader is built. A marketplace that does not
            // answer an address with 200 adds no sample for it.
            if (const TOfferPage page = FetchPage(address, PrintViewRequest(), {}, {}); page.Status == 200)
                reader.Samples << page.Text.toUtf8();
        }
    }
    // Only `around` is captured, and it refers to an object of the caller. A local variable used
    // in here would be gone once the function has returned.
    reader.Read = [&](const QByteArray& input) {
        const TOfferPage page{.Status = 200, .Text = input};
        // One offer for each of the two document parsers, and a third that the number parsers of
        // all marketplaces fill in turn. The page goes through all of them, wherever its sample
        // came from.
        TDataEntries offers(3);
        ParseMobileDocumentOld(page.Text, offers[0], "https://mobile.test/?id=1234567", around.Clock.Now());
        ParseAutoscoutDocument(page.Text, offers[1], around.Clock.Now());
        for (const TMarketplaceInfo& marketplace : Marketplaces) {
            const TMarketplaceRules& rules = RulesOf(marketplace.Number);
            // Not every marketplace has these parsers, so each is tested before the call.
            if (rules.Numbers.Parser)
                rules.Numbers.Parser(page.Text, offers[2]);
            if (rules.Seller.Parser)
                rules.Seller.Parser(page.Text);
            // A price is only looked for on a page that does not count as gone.
            if (!rules.Recheck.IsGone(page))
                rules.Recheck.PriceOn(page);
        }
        around.Show(offers);
    };
    return reader;
}

/// The payload comes over the socket by which another process hands it over, and has to arrive unchanged.
TReader HandOver(TSurroundings& around)
{
    const TServerData& servers = around.StandIn.ServerData();
    // Sender and receiver are given the same folders, as that is how they find each other.
    const TFolders folders{.Program = around.Folders.Program, .User = around.Folders.GetVURTempDir()};
    auto receiver = std::make_shared<TSingleInstance>(folders);
    if (!receiver->Acquire())
        qFatal("The hand-over socket is taken");
    // Empty until something arrives, which keeps "nothing yet" apart from an empty payload.
    auto received = std::make_shared<std::optional<QByteArray>>();
    QObject::connect(receiver.get(), &TSingleInstance::PayloadReceived,
                     [received](const QByteArray& payload) { *received = payload; });
    // This signal brings no payload and is noted as an empty one. The comparison below therefore
    // accepts it only for an empty input.
    QObject::connect(receiver.get(), &TSingleInstance::StartedAgain, [received] { *received = QByteArray(); });

    TReader reader{.Read = [&servers, folders, receiver, received](const QByteArray& input) {
        // Without this the payload of the input before would end the wait at once.
        received->reset();
        // Sending runs on its own thread, because this one has to wait for the receiver's signal.
        // The launch policy matters: a deferred call would never become ready.
        auto sent = std::async(std::launch::async, [&] { return TSingleInstance(folders).Send(input); });
        // An input of up to 4096 bytes has to arrive. A longer one may be refused, so for it the
        // wait also ends when the sender has finished.
        if (!WaitUntil([&] { return received->has_value() || (input.size() > MaxHandOverSize && IsReady(sent)); }))
            qFatal("The hand-over was not taken");
        if (received->has_value() && **received != input)
            qFatal("The hand-over arrived changed");
        // get() comes first so that it runs for each input and the sender is done before the
        // parser starts.
        if (!sent.get() && input.size() <= MaxHandOverSize)
            qFatal("The hand-over was not sent");
        ParseHandOver(input, servers);
    }};
    for (const QString& site : servers.MarketplaceSites) {
        const QByteArray address = site.toLatin1() + "/details.html?id=1234567";
        // Four zero bytes, one byte with the length, then the address. The part added to the site
        // has 24 bytes, so a site of 20 gives a length of 44, and one of more than 231 would no
        // longer fit into the byte.
        reader.Samples << QByteArray(4, '\0') + static_cast<char>(address.size()) + address;
    }
    return reader;
}

/// What is imported also has to be shown and matched.
TReader SearchFile(TSurroundings& around)
{
    TSearchEntry byRules = OpenSearch(sePKW);
    byRules.TextSearch = SampleRules;
    // Creates the file only to get its path. The export then fills it, and its content is taken as
    // the sample before the first input overwrites it.
    const QString path = around.FileWith({});
    std::ignore = TMaskUtils::ExportSearchmasks({SampleSearch(), byRules}, path, around.Clock.Now());
    const QJsonArray items = around.StandIn.Deliver(sePKW, {QJsonObject(), QJsonObject()});
    const auto read = [&around, items](const QByteArray& input) {
        // A file that cannot be parsed counts as one without searches. The return below is needed,
        // since last() must not be called on an empty list.
        const TSearchEntries searches = TMaskUtils::ParseSearchmasks(around.FileWith(input)).ValueOr({});
        if (searches.isEmpty())
            return;
        // The export names each search as it is shown, so only a file that it wrote has to come back unchanged.
        const QString copy = around.Folders.UserFile("copy.vd");
        // Taken once for both exports, so that the clock cannot make the two files differ.
        const QDateTime now = around.Clock.Now();
        if (TMaskUtils::ExportSearchmasks(searches, copy, now)) {
            // Read before the second export, which writes to the same path.
            const QByteArray written = *ReadFile(copy);
            if (TMaskUtils::ExportSearchmasks(TMaskUtils::ParseSearchmasks(copy).ValueOr({}), copy, now) &&
                *ReadFile(copy) != written)
                qFatal("The searches changed when they were written again");
        }
        TVURDataList list(TListSetup::Searches(sePKW), around.Translation, around.Clock);
        list.SelectNode(list.AddSearchEntry(searches.last()));
        // Grabbing makes the widget paint itself into a picture without being shown.
        list.grab();
        // The imported searches are matched against offers delivered beforehand, with a new parser
        // for each input because the searches differ.
        TDataParser parser(sePKW, {.Marketplaces = AllMarketplaces()});
        parser.SetSearches(searches);
        parser.ParseData(items);
    };
    return {{*ReadFile(path)}, read};
}

/// The file's frame. Its rows are packed, so a change seldom gets into one. A file made to take memory is long enough
/// to be read on several threads, and its first rows each unpack past the limit.
TReader SavedList(TSurroundings& around)
{
    const QString path = around.FileWith({});
    std::ignore = SaveListToFile(path, {.Rows = {{SampleOffer(sePKW, 0)}, {SampleOffer(sePKW, 1)}}});
    return {{*ReadFile(path), OversizedSavedList(2, SampleOffers(sePKW, 500))}, [&](const QByteArray& input) {
                // A file that cannot be loaded gives no offers, and the empty list then makes the
                // same round trip.
                const TDataEntries offers = LoadListFromFile(around.FileWith(input), sePKW).ValueOr({}).Offers;
                // What was read has to survive being written again.
                TListSnapshot list;
                // Only the offers are carried over and compared, one to a row.
                for (const TDataEntry& offer : offers)
                    list.Rows << TListSnapshot::TRow{offer};
                const QString copy = around.Folders.UserFile("copy.dat");
                // A copy that was saved but cannot be loaded counts as changed too, unless there
                // were no offers.
                if (SaveListToFile(copy, list) && LoadListFromFile(copy, sePKW).ValueOr({}).Offers != offers)
                    qFatal("The list changed when it was written again");
            }};
}

TReader SavedRow(TSurroundings& around)
{
    TReader reader;
    // Puts the category in front of the offer's own fields: sliced(1) drops the opening brace, so
    // {"a":1} becomes {"category":0,"a":1}.
    for (int index = 0; const TSearchEntryType type : VehicleCategories)
        reader.Samples << QString(R"({"category":%1,)").arg(index++).toLatin1() +
                              AsJSON(SampleOffer(type)).sliced(1).toLatin1();
    reader.Read = [&](const QByteArray& input) {
        const std::optional<QJsonObject> row = ParseJsonObject(input);
        if (!row)
            return;
        const TDataEntry offer = CreateFromJson(CategoryOf(*row), *row);
        // Shown before the comparison, so the offer passes through the list and the exports even
        // if it then turns out to change.
        around.Show({offer});
        // What was read has to survive being written again.
        if (CreateFromJson(offer.Type, *ParseJsonObject(AsJSON(offer).toUtf8())) != offer)
            qFatal("The row changed when it was written again");
    };
    return reader;
}

TReader Template(TSurroundings& around)
{
    QByteArrayList samples = {
        *ReadFile(around.Folders.ProgramFile("data/templates/0.html")),
        R"({echo(1 + 2 * 3.5 - -4 div 2 mod 3 shl 1 xor ~5 / 7 >= "8" and not null)}{echo(D"2026-05-17 08:30" + 1 = L"2026-05")})",
        R"({foreach from=$data.PictureList item=x key=k name=n maxitems=5}{$x[0]}{$sys.foreach.n.last}{foreachelse}{/foreach})",
        R"({assign variable=v value="1 + 2"}{capturearray from=$data.PictureList item=x variable=w filter="$x > 1"}{$sys.capture.w[0]})",
    };
    // Six endings for each built-in. With ", 5" a function f gives {f(12.5, 5)} and a modifier m
    // gives {$data.Description|m:5}. The names also end up among the mutator's words, so one
    // function can turn into another.
    for (const char* parameters :
         {"", ", 5", R"(, "#,##0.00 dd.mm.yyyy")", R"(, 5, "a")", ", 1, 2", R"(, "a", "b", true)"}) {
        for (const TTemplateFunction& function : BuiltInFunctions())
            for (const char* first : {"$data.Description", "12.5", "$sys.now"})
                samples << '{' + QByteArray(function.Name) + '(' + first + parameters + ")}";
        // Only a comma with a space after it becomes a colon, so the one within "#,##0.00" stays.
        for (const TVariableModifier& modifier : BuiltInModifiers())
            samples << "{$data.Description|" + QByteArray(modifier.Name) + QByteArray(parameters).replace(", ", ":") +
                           '}';
    }
    return {samples, [&](const QByteArray& input) {
                // A new engine for each input, so that variables set by one template are not there
                // for the next.
                TTemplateEngine engine(around.Clock);
                engine.Scope.AddNamespace(
                    std::make_unique<TDataEntryNamespace>(SampleOffer(), TPageTheme::Auto, TPageTexts(), QString()));
                std::ignore = engine.Execute(input);
            }};
}

/// A settings file followed by sections of its own, some of them spelt twice, as a damaged or hostile one may be.
QByteArray WithManySections(QByteArray content)
{
    constexpr int Sections = 40'000;
    // Sections 0 and 1 become S0 and s0, 2 and 3 become s1 and S1, while 4 and 5 are both s2. So
    // 20,000 numbers come twice each, and in every third pair the spelling is the same too. The
    // value of the key tells the two apart.
    for (int section = 0; section < Sections; ++section)
        content += (section % 3 == 0 ? "\n[S" : "\n[s") + QByteArray::number(section / 2) +
                   "]\nkey=" + QByteArray::number(section);
    return content;
}

TReader Settings(TSurroundings& around)
{
    const TSecretBox secrets(around.Folders.UserFile("secret.key"));
    TIniFile config;
    std::ignore = WriteProperties(config, {.SavePassword = true, .SavedPassword = "secret"}, secrets);
    const QString servers = TServerDataHandling(around.Folders).Path();
    // Read now, because the reader replaces this file with its inputs.
    const QByteArray serverFile = *ReadFile(servers);
    return {{config.ToBytes(), serverFile, WithManySections(config.ToBytes()), WithManySections(serverFile)},
            [&around, secrets, servers](const QByteArray& input) {
                // Each input is read as settings and then as server data, whichever of the two
                // files it was made from.
                TIniFile file(input);
                const TProperties read = ReadProperties(file, secrets);
                // Written back into the object that came from the input, so that entries which are
                // no settings are there as well when it is read again.
                std::ignore = WriteProperties(file, read, secrets);
                // What was read has to survive being written again.
                if (ReadProperties(TIniFile(file.ToBytes()), secrets) != read)
                    qFatal("The settings changed when they were written again");
                // QFile::rename does not overwrite, so the file of the input before has to go
                // first.
                QFile::remove(servers);
                QFile::rename(around.FileWith(input), servers);
                TServerDataHandling(around.Folders).GetServerData();
            }};
}

TReader ColumnLayout(TSurroundings& around)
{
    // One list takes all the layouts, each on top of the one before. It lives on in the closure.
    auto list = std::make_shared<TVURDataList>(TListSetup::Ranked(), around.Translation, around.Clock);
    list->setObjectName("list");
    // Gives the list a row to paint when it is grabbed.
    list->AddDataEntry(SampleOffer());
    TIniFile layout;
    list->SaveColumnLayout(layout);
    return {{layout.ToBytes()}, [list](const QByteArray& input) {
                list->LoadColumnLayout(TIniFile(input));
                list->grab();
            }};
}

} // namespace

QString TSurroundings::FileWith(const QByteArray& content) const
{
    // The path is the same each time, and opening for writing drops the old content. A caller that
    // needs an input for longer has to read or move the file before the next call.
    QFile file(Folders.UserFile("input"));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("%s", qPrintable(file.errorString()));
    return file.fileName();
}

void TSurroundings::Show(const TDataEntries& offers)
{
    // The list below takes its type from the first offer.
    if (offers.isEmpty())
        return;
    TVURDataList list(TListSetup::Live(offers[0].Type), Translation, Clock);
    list.AddDataEntries(offers);
    // Sorting by each column in turn makes the values of all columns be compared.
    for (int column = 0; column < list.ColumnCaptions().size(); ++column)
        list.SortTree(column, Qt::AscendingOrder);
    for (const TViewMode mode : {vmVUR, vmVURTable}) {
        list.SetViewMode(mode);
        list.grab();
    }
    for (const TDataEntry& offer : offers) {
        // The results from here on are dropped; the calls are made only to run the code on
        // whatever the parser let through.
        std::ignore = TDetailPage(Folders, Translation, {}, Clock).Render(offer, false, TPageTheme::Auto);
        AsJSON(offer);
        AsVURNotifyJSON(offer);
        AsVURRemoteObject(offer).ToText();
        TMobileFormat().GetAsCSVLine(offer, 0);
        DATFields(offer, {});
        GetTapiNumber(ChooseNumber(offer.Telephone, 1), "0");
    }
}

const QMap<QString, TReader (*)(TSurroundings&)>& Readers()
{
    // The map keeps its keys sorted, so the order here does not matter. It holds functions, so
    // samples are built only for the reader that is called. An unknown name would give a null
    // pointer and has to be ruled out with contains() first.
    static const QMap<QString, TReader (*)(TSurroundings&)> readers = {
        {"account", AccountAnswer},
        {"column-layout", ColumnLayout},
        {"dial-app", DialApp},
        {"dial-profiles", DialProfiles},
        {"feed", Feed},
        {"parking-answer", ParkingAnswer},
        {"picture", Picture},
        {"price-archive", PriceArchive},
        {"price-file", PriceFile},
        {"top-offers", TOPOffers},
        {"hand-over", HandOver},
        {"http-answer", HTTPAnswer},
        {"offer-page", OfferPage},
        {"saved-list", SavedList},
        {"saved-row", SavedRow},
        {"search-answer", SearchAnswer},
        {"search-file", SearchFile},
        {"settings", Settings},
        {"template", Template},
    };
    return readers;
}
