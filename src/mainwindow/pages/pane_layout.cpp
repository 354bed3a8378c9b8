#include "pane_layout.h"

namespace {

constexpr int WidestWithoutPane = 1250;
constexpr int BrowserIntegrationAutomatic = 0;
constexpr int BrowserIntegrationOff = 1;

/// What the pane leaves to the menu and the list: at first, where the texts are larger, and at least once it has been
/// dragged.
constexpr int RoomAtFirst = 1000;
constexpr int RoomAtFirstForLargerTexts = 1050;
constexpr int StandardDotsPerInch = 96;
constexpr int LeastRoom = 1007;
constexpr int WidestOnSmallScreen = 508;

} // namespace

bool OwnBrowser(const TProperties& properties, int windowWidth)
{
    return properties.BrowserIntegration != BrowserIntegrationOff && windowWidth > WidestWithoutPane;
}

bool ShowsPanes(const TProperties& properties, int windowWidth)
{
    return OwnBrowser(properties, windowWidth) && properties.BrowserIntegration == BrowserIntegrationAutomatic;
}

int PaneWidth(int windowWidth, int dotsPerInch, std::optional<int> dragged, bool showsCards, bool isSmallScreenMode)
{
    if (!dragged)
        return windowWidth - (dotsPerInch > StandardDotsPerInch ? RoomAtFirstForLargerTexts : RoomAtFirst);
    if (isSmallScreenMode)
        return std::min(*dragged, WidestOnSmallScreen);
    const int widest = windowWidth - LeastRoom;
    return showsCards ? widest : std::min(*dragged, widest);
}
