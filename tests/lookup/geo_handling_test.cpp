/*
 * Looks up positions by postal code and checks the distances between them in whole kilometres.
 * GetLatLonFromPLZ holds no value for an unknown code, so the tests unwrap its result before they
 * pass it to GetDistance. The last test also calls GreatCircleDistance directly, to show where the
 * two functions answer differently.
 */
#include "lookup/geo_handling.h"

#include "support/testing.h"

#include <QCoreApplication>

#include <cmath>

namespace {

class GeoHandling : public testing::Test
{
protected:
    // GoogleTest builds the fixture anew for each test, so the data is opened again for both of
    // them.
    const TGeoHandling geo = *TGeoHandling::Open(QCoreApplication::applicationDirPath());
};

} // namespace

TEST_F(GeoHandling, WellKnownDistancesComeOutRight)
{
    const std::tuple<QString, QString, int> cases[] = {
        {"20095", "80331", 612}, // Hamburg, München
        {"50667", "53111", 24},  // Köln, Bonn
        {"1010", "8010", 145},   // Wien, Graz
        {"01067", "04109", 100}, // Dresden, Leipzig
        {"60311", "15230", 478}, // the two Frankfurts
        {"23730", "35279", 380}, // Neustadt in Holstein and in Hessen
    };
    for (const auto& [from, to, kilometres] : cases) {
        const int distance =
            TGeoHandling::GetDistance(geo.GetLatLonFromPLZ(from).value(), geo.GetLatLonFromPLZ(to).value());
        EXPECT_NEAR(distance, kilometres, 3) << from;
    }
    // The leading zero is part of the code: 01067 is found above, 1067 is not.
    for (const char* unknown : {"", "00000", "1067", "' OR ''='"})
        EXPECT_FALSE(geo.GetLatLonFromPLZ(unknown)) << unknown;
}

TEST_F(GeoHandling, BothCountriesAreCoveredAndNoCodeLiesAbroad)
{
    // The number of digits decides which box a position must lie in, so a four-digit code is held
    // against the second one.
    const struct
    {
        int Digits;
        int AtLeast;
        TGeoPosition SouthWest;
        TGeoPosition NorthEast;
    } countries[] = {{5, 8000, {47.2, 5.8}, {55.1, 15.1}}, {4, 2000, {46.3, 9.5}, {49.1, 17.2}}};
    for (const auto& country : countries) {
        int count = 0;
        for (int code = 0; code < std::pow(10, country.Digits); ++code) {
            // The padding turns 1067 into 01067 in the five-digit round and leaves it as it is in
            // the four-digit round.
            if (const auto at = geo.GetLatLonFromPLZ(QString::number(code).rightJustified(country.Digits, '0'))) {
                ++count;
                EXPECT_TRUE(at->Lat > country.SouthWest.Lat && at->Lat < country.NorthEast.Lat &&
                            at->Lon > country.SouthWest.Lon && at->Lon < country.NorthEast.Lon)
                    << code;
            }
        }
        EXPECT_GE(count, country.AtLeast);
    }
}

TEST(GreatCircle, HandlesTheEdgesOfTheFormula)
{
    EXPECT_EQ(GreatCircleDistance({50, 8}, {51, 8}), 111);
    EXPECT_EQ(GreatCircleDistance({48.1374, 11.5755}, {48.1374, 11.5755}), 0);
    // Opposite points on the globe lie half the circumference apart, the largest distance
    // possible.
    EXPECT_EQ(GreatCircleDistance({50, 8}, {-50, -172}), 20043);
    EXPECT_EQ(GreatCircleDistance({50, 8}, {NAN, 8}), 0);
    EXPECT_EQ(GreatCircleDistance({1, 0}, {0, 0}), 111);
    // GetDistance answers 0 for positions with a coordinate of 0, while the formula alone gives
    // 111 for the same two points.
    EXPECT_EQ(TGeoHandling::GetDistance({1, 0}, {0, 0}), 0);
    EXPECT_EQ(TGeoHandling::GetDistance({0, 8}, {50, 8}), 0);
}
