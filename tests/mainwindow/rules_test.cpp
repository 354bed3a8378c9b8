/*
 * Checks the decisions behind the main window's browser panes, its layout and its staged run
 * through plain function calls, without opening a page or a window. Most tests run a table of
 * inputs and expected results through one function, so a new rule usually means a new row. The
 * page and site tests share one server setup, while the tests for links, layout and stages bring
 * their own data. The link tests build on each other: the address shown to the user is made from
 * the one already reduced for the mail program.
 */
#include "mainwindow/browser/page_rules.h"
#include "mainwindow/browser/pane_links.h"
#include "mainwindow/browser/sites.h"
#include "mainwindow/life/stages.h"
#include "mainwindow/pages/pane_layout.h"
#include "support/testing.h"

namespace {

const TServerData Servers = {
    .Website = "https://vendor.example/site",
    .MapService = "https://maps.example",
    .MarketplaceSites = {{mpMobile, "https://suchen.one.example"}, {mpAutoScout24, "https://www.two.example"}},
};

// An offer counts as fresh for less than two minutes: 119 seconds still gives the detail page, 120
// no longer does. A changed offer goes to the marketplace page even at age 0, and without a pane
// the two big marketplaces show nothing.
TEST(PageRules, AClickShowsOurOwnPageOnlyForAFreshOfferOfTheBigMarketplaces)
{
    using enum TClickPlan::TShow;
    const QDateTime now({2026, 3, 10}, {9, 30});
    const struct
    {
        TMarketplace Marketplace;
        // Seconds before now. The clock is a fixed value, so the cases at 119 and 120 hit the
        // limit exactly.
        int Age;
        bool HasChanged;
        bool HasPane;
        // A row that gives only the first member leaves the second at its default. The second
        // follows the marketplace and not the pane: both mpAutoScout24 rows set it.
        TClickPlan Expected;
    } cases[] = {
        {mpMobile, 119, false, true, {DetailPage}},          {mpMobile, 120, false, true, {MarketplacePage}},
        {mpMobile, 0, true, true, {MarketplacePage}},        {mpMobile, 0, false, false, {Nothing}},
        {mpAutoScout24, 0, false, true, {DetailPage, true}}, {mpAutoScout24, 0, false, false, {Nothing, true}},
        {mpQuoka, 0, false, true, {MarketplacePage, true}},  {mpEbay, 0, false, true, {MarketplacePage}},
    };
    for (const auto& each : cases) {
        TDataEntry offer;
        offer.Marketplace = each.Marketplace;
        offer.Date = now.addSecs(-each.Age);
        offer.HasChanged = each.HasChanged;
        // The loop variable refers into the array, so the pointer difference is the row's index.
        EXPECT_TRUE(PlanClick(offer, pgCars, each.HasPane, now) == each.Expected) << "case " << &each - cases;
    }
}

TEST(PageRules, APageIsGoneByTheSignsOfItsOwnMarketplace)
{
    // The same sign means different things on different sites. For mpMobile a 403 is enough, and
    // so is the refusal text on a page with status 200. For mpAutoScout24 neither counts, even
    // together, but a 410 does.
    EXPECT_EQ(GoneFrom(Servers, "https://m.one.example/1", 403, {}), mpMobile);
    EXPECT_EQ(GoneFrom(Servers, "https://m.one.example/1", 200, "<b>Zugriff verweigert</b>"), mpMobile);
    EXPECT_EQ(GoneFrom(Servers, "https://www.two.example/1", 410, {}), mpAutoScout24);
    EXPECT_EQ(GoneFrom(Servers, "https://www.two.example/1", 403, "Zugriff verweigert"), mpNone);
    // Only the host decides. A marketplace's domain inside the query must not make a foreign page
    // count as that marketplace's.
    EXPECT_EQ(GoneFrom(Servers, "https://other.example/?from=one.example", 404, {}), mpNone);
}

TEST(Sites, AreNotTakenInByLookAlikes)
{
    EXPECT_TRUE(IsBelow("https://vendor.example/site/hilfe/", Servers.Website));
    // Each address resembles the site in another part: a longer host, a path that merely starts
    // with the same letters, dot segments that climb out of the folder, a host placed before the
    // @, and another scheme. A plain comparison of the beginning would accept several of them.
    for (const char* address : {"https://vendor.example.evil.example/site/", "https://vendor.example/site2",
                                "https://vendor.example/site/../other", "https://vendor.example@evil.example/site/",
                                "file:///vendor.example/site/"})
        EXPECT_FALSE(IsBelow(address, Servers.Website)) << address;

    // The host ends in "one.example" but has no dot before it, so it is another domain and not a
    // subdomain.
    EXPECT_FALSE(IsOnSite("https://notone.example/", Servers, mpMobile));
    // A marketplace without a configured site owns no address. The missing entry must not turn
    // into a prefix that fits everything.
    EXPECT_FALSE(IsOnSite("https://any.example/", Servers, mpKleinanzeigen));
    EXPECT_TRUE(OpensInPane("https://home.one.example/home/index.html", Servers));
    EXPECT_TRUE(OpensInPane("https://maps.example/?q=1", Servers));
    // Lying at a marketplace's configured host isn't enough for a pane: this page is refused,
    // while a page on the sister host "home." is accepted.
    EXPECT_FALSE(OpensInPane("https://suchen.one.example/advertisement", Servers));
}

TEST(PaneLinks, TakeOnlyPlainNumbers)
{
    // Up to 15 digits are allowed, and a leading 00 isn't counted: "0049 1234 567890123" has 17
    // digits, 15 of them behind the 00.
    for (const char* text : {"+49 (0)221/4710-123", "+49 1234 567890123", "0049 1234 567890123", "012345678901234",
                             "+49 (0) 221 / 4710 - 123"})
        EXPECT_TRUE(IsTelephoneNumber(text)) << text;
    // A number needs digits and may hold at most 15, so the two texts with 16 fail. The last one
    // has only eight digits and fails by its long run of dashes. The trailing line break is listed
    // because a pattern ending in $ can match before it.
    for (const char* text : {"", "+ -", "0221;rm", "*21*0900#", "0221\n", "+49 1234 5678901234", "0123456789012345",
                             "0900-----------------------------------1234"})
        EXPECT_FALSE(IsTelephoneNumber(text)) << text;
}

// The result is built anew from the known fields and isn't an edited copy of the input. Fields
// come out as to, cc, bcc, subject, body whatever their order, names match in any case and after
// percent-decoding, and the first of a repeated field wins.
TEST(PaneLinks, HandTheMailProgramOnlyTheRecipientsSubjectAndBody)
{
    // A value stays inside its field: "%26attach%3D" in a body remains encoded, and a plus goes
    // out as %2B because it means a plus here, not a blank. Recipients are stricter. One that
    // decodes to a question mark, an ampersand, or an invisible or direction-changing character
    // drops its whole recipient list, while a valid subject beside it survives. A fragment behind
    // # and a field without a value vanish too.
    const std::pair<const char*, const char*> cases[] = {
        {"mailto:seller@example.com?subject=Golf&amp;attach=/etc/passwd", "mailto:seller@example.com?subject=Golf"},
        {"mailto:seller@example.com?subject=Golf#?attach=/etc/passwd", "mailto:seller@example.com?subject=Golf"},
        {"mailto:seller@example.com#?attach=/etc/passwd", "mailto:seller@example.com"},
        {"MAILTO:seller@example.com?ATTACH=/etc/passwd&Subject=Hi&Attachment=/etc/passwd",
         "mailto:seller@example.com?subject=Hi"},
        {"mailto:seller@example.com?%61ttach=/etc/passwd&%53ubject=Hi&%20attach=/etc/passwd&attach%00=x",
         "mailto:seller@example.com?subject=Hi"},
        {"mailto:?body=Zeile+1%0A%26attach%3D/etc/passwd&to=a@example.com&cc=b@example.com&to=c@example.com"
         "&bcc=d@example.com&subject=Gr%C3%BC%C3%9Fe&subject=more&x-attach=/etc/passwd",
         "mailto:?to=a@example.com&cc=b@example.com&bcc=d@example.com&subject=Gr%C3%BC%C3%9Fe"
         "&body=Zeile%2B1%0A%26attach%3D%2Fetc%2Fpasswd"},
        {"mailto:a@example.com,b@example.com?subject", "mailto:a@example.com,b@example.com"},
        {"mailto:a@example.com%3Fattach=/etc/passwd", "mailto:"},
        // An address that reads otherwise than it is: "…@autohaus-mueller.de" backwards behind a turn of direction.
        {"mailto:x%E2%80%AEed.relleum-suahotua@evil.example?subject=Golf", "mailto:?subject=Golf"},
        {"mailto:x\u202Eed.relleum-suahotua@evil.example", "mailto:"},
        {"mailto:?to=a%E2%81%A6@example.com&cc=b%E2%80%8F@example.com&bcc=c%E2%80%8B@example.com&subject=Hi",
         "mailto:?subject=Hi"},
        {"mailto:a%C2%A0@example.com,b%C2%AD@example.com%7F", "mailto:"},
        {"mailto:j%C3%BCrgen@m%C3%BCller.example, b@example.com",
         "mailto:j%C3%BCrgen@m%C3%BCller.example,%20b@example.com"},
        {"mailto:a@example.com?to=b@example.com%26attach%3D/etc/passwd", "mailto:a@example.com"},
        // A colon, question mark or equals sign in a field's text is part of it.
        {"mailto:a@example.com?subject=Re: Golf, noch frei?&body=1=2",
         "mailto:a@example.com?subject=Re%3A%20Golf%2C%20noch%20frei%3F&body=1%3D2"},
    };
    for (const auto& [address, expected] : cases)
        EXPECT_EQ(MailAddressWithoutFiles(address), expected) << address;
}

TEST(PaneLinks, ShowEveryRecipientWholeAndCutOnlyALongSubjectOrBody)
{
    // Long runs of blanks between or around recipients shrink or disappear, so they can't push an
    // address out of the visible text.
    const QString blanks(300, u' ');
    const QString longText(400, u'x');
    // The limit of 300 counts decoded characters: "Zeile 1" and the line break make 8, which
    // leaves 292 of the x's, although the break is shown as the three characters %0A. The
    // direction mark in the first subject stays encoded, so it can't reorder what the user reads.
    const std::pair<QString, QString> cases[] = {
        {"mailto:seller@example.com?subject=x%E2%80%AEed.relleum",
         "mailto:seller@example.com?subject=x%E2%80%AEed.relleum"},
        {"mailto:a@example.com," + blanks + "b@example.com?cc=c@example.com" + blanks + "&bcc=" + blanks +
             "boss@example.com&subject=" + longText + "&body=Zeile 1%0A" + longText,
         "mailto:a@example.com, b@example.com?cc=c@example.com&bcc=boss@example.com&subject=" + longText.first(300) +
             "…&body=Zeile 1%0A" + longText.first(292) + "…"},
    };
    for (const auto& [address, shown] : cases)
        EXPECT_EQ(ShownMailAddress(MailAddressWithoutFiles(address)), shown) << address;
}

TEST(PaneLayout, LeavesTheListItsRoom)
{
    // Integration, window width: meant for the panes, and the panes shown.
    const std::tuple<int, int, bool, bool> cases[] = {
        {0, 1250, false, false}, {0, 1251, true, true},   {1, 1920, false, false},
        {2, 1920, true, false},  {2, 1250, false, false}, {-1, 1920, true, false},
    };
    // With integration 0 the width decides, and 1250 is still too narrow. Integration 1 stays off
    // even at 1920. The values 2 and -1 choose the own browser at 1920 but never show the panes in
    // these rows.
    for (const auto& [integration, width, isOwn, isShown] : cases) {
        const TProperties properties{.BrowserIntegration = integration};
        EXPECT_EQ(OwnBrowser(properties, width), isOwn) << integration << " at " << width;
        EXPECT_EQ(ShowsPanes(properties, width), isShown) << integration << " at " << width;
    }

    // Without a stored width the result is 600 at 96 and 550 at both 97 and 144, so it drops once
    // instead of scaling.
    EXPECT_EQ(PaneWidth(1600, 96, {}, false, false), 600);
    EXPECT_EQ(PaneWidth(1600, 97, {}, true, false), 550);
    EXPECT_EQ(PaneWidth(1600, 144, {}, false, true), 550);
    // A wish of 700 is cut to 593 and one of 400 is kept. The first flag turns that 400 into the
    // full 593, and the second lowers the limit to 508.
    EXPECT_EQ(PaneWidth(1600, 96, 700, false, false), 593);
    EXPECT_EQ(PaneWidth(1600, 96, 400, false, false), 400);
    EXPECT_EQ(PaneWidth(1600, 96, 400, true, false), 593);
    EXPECT_EQ(PaneWidth(1600, 96, 600, false, true), 508);
}

TEST(Stages, RunInOrderPastAFailureAndNotPastAnAbort)
{
    // The steps are added in reverse, so only sorting by number yields the expected log. A step
    // from AddStep ends when its function returns; one from Add ends when it calls done.
    TStages stages;
    QStringList log;
    TStages::TDone resume;
    QObject::connect(&stages, &TStages::Failed, [&](const TError& reason) { log << reason.Message; });
    stages.AddStep(40, [&] { log << "too late"; });
    // Keeps its done callback instead of calling it, which leaves the run waiting here while the
    // test aborts.
    stages.Add(30, [&](const TStages::TDone& done) { resume = done; });
    stages.AddStep(20, [&] { log << "second"; });
    stages.Add(10, [](const TStages::TDone& done) { done(TError{"failed"}); });

    stages.Run();
    stages.Abort();
    // Reports success after the abort. That must not start step 40, and the run must not count as
    // finished either. The call relies on Run having reached step 30 before it returned.
    resume({});
    EXPECT_EQ(log, (QStringList{"failed", "second"}));
    EXPECT_FALSE(stages.IsFinished());
}

} // namespace
