/*
 * Times how long the detail page of one car takes to render. The page is rendered once beforehand
 * as a check, and a figure is printed only if that passes.
 */
#include "documents/detail/detail_page.h"
#include "support/figures.h"
#include "ui/translation.h"

#include <QApplication>

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    const TFolders folders = TFolders::OfThisRun();
    const TSystemClock clock;
    const TDetailPage page(folders, TTranslationHandling(folders.ProgramFile("lang")), "https://mobile.test", clock);
    const TDataEntry car{
        .Marketplace = mpMobile,
        .URL = "https://mobile.test/details.html?id=1234567",
        .PicURL = "https://mobile.test/mo-360/1.jpg",
        .CarLabel = "Volkswagen Golf 1.4 TSI Highline",
        .Description = QString("Scheckheftgepflegt & unfallfrei • ").repeated(60),
        .Costs = "12490",
        .Telephone = {"492214710000"},
        .ConstructionYear = "01/2016",
        .Fuel = "Benzin",
        .Kilometer = "86.500 km",
        .Power = "92 (125 PS)",
        .HasABS = true,
        .HasAirCondition = true,
        .HasNavigation = true,
    };
    // Looks for the price 12490 as the page writes it, with a thousands point. A failed rendering
    // yields an empty value, which does not contain it, so the program ends without a figure.
    if (!page.Render(car, false, TPageTheme::Auto).ValueOr({}).contains("12.490"))
        return EXIT_FAILURE;
    ReportFigure("template.page.ms", MeasureMs([&] { std::ignore = page.Render(car, false, TPageTheme::Auto); }));
}
