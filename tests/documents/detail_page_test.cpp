/*
 * Renders offers to HTML and checks the result on two levels. Small templates written by the test
 * show which file is chosen and what each variable yields. The shipped templates are loaded into
 * the real browser engine to see how the finished page behaves: that an offer's text stays text
 * and that its links report what was clicked.
 */
#include "documents/detail/detail_page.h"

#include "base/encoding.h"
#include "model/offer_fields.h"
#include "support/platform/fake_platform.h"
#include "support/samples/samples.h"
#include "support/standin/stand_in.h"
#include "support/widgets/browser.h"
#include "support/widgets/widgets.h"
#include "ui/browser/browser_pane.h"

namespace {

class DetailPage : public testing::Test
{
protected:
    /// Renders with templates of the test's own.
    TResult<QString> Render(const TDataEntry& offer, bool isWatchList = false) const
    {
        // The folder starts empty, so a template exists only once the test has written it. The
        // theme is Auto, which the templates see as "auto".
        return TDetailPage({folder.Path()}, translation, "https://www.mobile.test", clock)
            .Render(offer, isWatchList, TPageTheme::Auto);
    }

    /// Shows the shipped page in the real browser engine.
    void Show(TDUVUzozivr& pane, const TDataEntry& offer, bool isWatchList = false,
              TPageTheme theme = TPageTheme::Light) const
    {
        bool isLoaded = false;
        // Serves as the connection's context: it is destroyed before isLoaded, which cuts the
        // connection, so a later load of the same pane cannot write to a variable that is gone.
        const QObject watch;
        QObject::connect(&pane, &TDUVUzozivr::OnLoadEnd, &watch, [&] { isLoaded = true; });
        pane.resize(460, 760);
        pane.show();
        // The signal is connected by now, so the end of this load cannot be missed.
        pane.LoadString(*TDetailPage(FoldersIn(folder), translation, {}, clock).Render(offer, isWatchList, theme));
        ASSERT_TRUE(WaitUntil([&] { return isLoaded; }));
    }

    TTempFolder folder;
    TFakeClock clock;
    TTestTranslation translation;
};

} // namespace

TEST_F(DetailPage, TheTemplateFollowsCategoryAndList)
{
    EXPECT_FALSE(Render({}));
    // Each template contains its own name, so the output tells which one was used. The page adds
    // the line end.
    for (const char* name : {"0", "1", "0p"})
        folder.Write(QString("data/templates/%1.html").arg(name), name);
    // The unknown directive makes Render succeed with an error text as the page, unlike a missing
    // template, for which it fails.
    folder.Write("data/templates/1p.html", "a\nb\n  {x}");

    for (const TSearchEntryType type : VehicleCategories)
        EXPECT_EQ(*Render({type}), type == seTumbril || type == seTrailer ? "1\r\n" : "0\r\n");
    EXPECT_EQ(*Render({seBike}, true), "0p\r\n");
    EXPECT_TRUE(Render({seTrailer}, true)->startsWith(R"(Error: Invalid directive "x" in template at line: )"));
}

TEST_F(DetailPage, VariablesShowWhatTheCategoryHas)
{
    // A bike uses template 0, the file that the loop below rewrites for each case. Doors is set
    // although bikes have none.
    const TDataEntry bike{.Type = seBike,
                          .URL = "https://suchen.mobile.test/1",
                          .PicURL = "https://p.test\\mo-360/mo-360",
                          .Description = "a•b\tc",
                          .Costs = "12500.50",
                          .CA = "649",
                          .Doors = "4",
                          .IsCrashCar = true,
                          .HasABS = true};
    // The price loses its cents and gains a thousands dot. Doors and the unset TW are empty, so
    // the second case reads "649", two empty places and 1 for the unknown variable. In the
    // picture's address the backslash becomes a slash and only the first mo-360 is enlarged, not
    // the file name. In the description a bullet becomes a line break and a tab a blank.
    const std::pair<QByteArray, QString> cases[] = {
        {"{$data.Price} {$data.Theme} {$data.UsageState}", "12.500 auto Unfallwagen"},
        {"{$data.CCM}/{$data.Doors}/{$data.TW}/{is_null($data.Nothing)}", "649///1"},
        {"{$data.Pictures[0]}", "https://p.test/mo-1600/mo-360"},
        {"{$data.Description}", "a\r\nb c"},
        {"{foreach from=$data.Features item=f}{$f};{/foreach}", "ABS;Unfallwagen;"},
        {"{$data.InfoNoteP}", "Hinweis: Gecachte Ansicht"},
    };
    for (const auto& [text, output] : cases) {
        folder.Write("data/templates/0.html", text);
        EXPECT_EQ(*Render(bike), output + "\r\n");
    }
}

TEST_F(DetailPage, TheShippedPageShowsALongDescriptionWhole)
{
    TDataEntry offer = SampleOffer();
    // 24 characters repeated 20000 times make 480000. Every line but the last is followed by a
    // break, hence 19999 below.
    offer.Description = QString("Scheckheft & unfallfrei\n").repeated(20000);
    const TResult<QString> page = TDetailPage(FoldersIn(folder), translation, {}, clock).Render(offer, false, {});
    ASSERT_TRUE(page);
    EXPECT_EQ(page->count("Scheckheft &amp; unfallfrei<br/>"), 19999);
}

TEST_F(DetailPage, HostileMarkupStaysText)
{
    // Closes an attribute in either kind of quotes, then a title and a link, and then brings
    // elements of its own, which the page must show as plain characters.
    const QString hostile =
        R"x('"></title></a><img class=evil src=x onerror="location='tel:666'"><script>location='tel:666'</script>)x";
    TBrowserEngine engine(TestBrowserSettings(folder), clock, translation);
    TDUVUzozivr pane(engine);

    for (const char* scheme : {"javascript:", "http://localhost:1/"}) {
        // One category for each of the two templates.
        for (const TSearchEntryType type : {sePKW, seTrailer}) {
            // The telephone is a list, so the loop over the text fields does not reach it and it
            // is set here.
            TDataEntry offer{.Type = type, .Telephone = {hostile}};
            for (const auto fields : {CommonFields(), CategoryFields(type)}) {
                for (const TOfferField& field : fields) {
                    // Fields of other types are skipped. The variant holds a pointer to a member,
                    // which is why it takes two stars to reach the offer's field.
                    if (const auto* text = std::get_if<QString TDataEntry::*>(&field.Member))
                        offer.** text = scheme + hostile;
                }
            }
            Show(pane, offer);
            // The shipped page has no script element itself, so a single match means that offer
            // text has become markup.
            const QString evil = "document.querySelectorAll('.evil, script, [href^=java], [src^=java]').length";
            EXPECT_EQ(Evaluate(pane, evil).toInt(), 0);
        }
    }
}

TEST_F(DetailPage, ItsLinksDialAndOpenThePictures)
{
    TStandIn standIn;
    standIn.Answer("/picture", 200, SamplePicture(0));
    TBrowserEngine engine(TestBrowserSettings(folder), clock, translation);
    TDUVUzozivr pane(engine);
    QStringList links;
    QObject::connect(&pane, &TDUVUzozivr::OnBeforeLoad, [&](const QString& link) { links << link; });
    QObject::connect(&pane, &TDUVUzozivr::OnPopUp, [&](const QString& link) { links << link; });

    // The bits of the page number choose the variant: 1 the category, 2 the language and the watch
    // list, 4 the theme. Page 5 is thus a trailer in German, off the watch list, in the dark
    // theme.
    for (int page = 0; page < 8; ++page) {
        TDataEntry offer = SampleOffer(page & 1 ? seTrailer : sePKW, page);
        offer.PicURL = standIn.Http("/picture");
        offer.Telephone = {"492214710000"};
        translation.SetLanguage(page & 2 ? "English" : "Deutsch");
        Show(pane, offer, page & 2, page & 4 ? TPageTheme::Dark : TPageTheme::Light);

        // Drops what loading the page may have reported, so that only the two clicks below are
        // counted.
        links.clear();
        ASSERT_TRUE(ClickInPage(pane, "#call"));
        ASSERT_TRUE(WaitUntil([&] { return links.size() == 1; }));
        pane.ExecJS("document.getElementById('pictures').click()");
        // Waiting for each click in turn fixes the order: the call is links[0], the pictures are
        // links[1].
        ASSERT_TRUE(WaitUntil([&] { return links.size() == 2; }));
        EXPECT_EQ(links[0], "tel:492214710000");
        // After the scheme comes a JSON list in Base64. JSON may write a slash with a backslash
        // before it, so the backslashes go before the comparison.
        EXPECT_EQ(DecodeBase64(links[1].section("doapp-showpictures:", 1)).remove(u'\\'), "[\"" + offer.PicURL + "\"]");
        SaveScreenshot(&pane, QString("detail-%1").arg(page));
    }
}
