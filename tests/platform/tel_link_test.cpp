/*
 * Checks that TelLink drops spaces and "(0)" and percent-encodes characters such as ";".
 */
#include "platform/linux/desktop.h"
#include "support/testing.h"

TEST(TelLink, HoldsWhatIsDialledAndNothingElse)
{
    EXPECT_EQ(TelLink("+49 (0) 30 1234567"), "tel:+49301234567");
    // A plus after the first digit becomes 00: 0, 00, 49, 30, 1234567.
    EXPECT_EQ(TelLink("0+49 (0)301234567"), "tel:00049301234567");
    EXPECT_EQ(TelLink("+49 (0)30;ext=1#"), "tel:+4930%3Bext%3D1%23");
}
