/*
 * Checks the functions that rewrite a phone number for the different ways of dialling, and the one
 * that picks a number from several.
 */
#include "telephony/number_forms.h"

#include "support/testing.h"

TEST(NumberForms, UnderstandEveryWayToWriteANumber)
{
    // Six spellings of one number have to give the same result; "030123", which names no country,
    // is taken as German.
    for (const QString number : {"4930123", "49(0)30123", "+4930123", "004930123", "030123", "+49(0)30123"}) {
        SCOPED_TRACE(number.toStdString());
        EXPECT_EQ(GetDialNumberIntl(number), "004930123");
        EXPECT_EQ(GetCallToNumber(number, true), "004930123");
        EXPECT_EQ(GetSkypeNumber(number), "+4930123");
        EXPECT_EQ(GetTapiNumber(number, {}), "+49 (0)30123");
    }
}

TEST(NumberForms, KeepWhatIsNotTheirsToChange)
{
    EXPECT_EQ(GetDialNumber("49 (0)30 (0)123", false), "49 30 (0)123");
    EXPECT_EQ(GetCallToNumber("49 (0)30 1234567 ", false), "0 30 1234567");
    EXPECT_EQ(GetCallToNumber("43 1 2345678", false), "43 1 2345678");
    EXPECT_EQ(GetTapiNumber("49 30 1234567", "0"), "0+49 (0) 30 1234567");
    // The country code is split off without a blank to mark it: "3906" gives +39 and 06, "420123"
    // gives +420 and 123.
    EXPECT_EQ(GetTapiNumber("3906 123456", {}), "+39 (0)06 123456");
    EXPECT_EQ(GetTapiNumber("420123", {}), "+420 (0)123");
    EXPECT_EQ(GetTapiNumber("1 2345678", {}), "+1 2345678");
}

TEST(NumberForms, TheSettingPrefersAKindOfNumber)
{
    const QString mobile = "491713920001";
    const QString landline = "493023125001";
    EXPECT_EQ(ChooseNumber({mobile, landline}, 0), landline);
    EXPECT_EQ(ChooseNumber({landline, mobile}, 1), mobile);
    EXPECT_EQ(ChooseNumber({landline, mobile}, 2), landline);
    // The setting is a preference, not a filter: with no landline there, the mobile number is
    // taken.
    EXPECT_EQ(ChooseNumber({mobile}, 0), mobile);
    EXPECT_EQ(ChooseNumber({}, 1), "");
}
