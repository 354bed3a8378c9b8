/*
 * Chooses by the site of a loaded address which scripts the pane runs there. Some texts are
 * templates, filled with selectors for the site; the numbers and pictures they find leave the page
 * as addresses with a doapp- scheme. An address that fits no case gets an empty list.
 */
#include "page_scripts.h"

#include "mainwindow/browser/sites.h"

namespace {

constexpr int NarrowPaneWidth = 450;

const QString HalveZoom = "document.body.style.zoom=0.5;";

// The login link is looked for first, so a page that has it reports no number. From "tel:123" the
// script sends "doapp-nloaded:123"; with neither element it stays silent.
const QString ReportNumber = R"js((() => {
    if (document.getElementById('footer-login-link'))
        return OpenProgramLink('doapp-nologin:');
    const link = document.querySelector('#vip-contact-phone')?.getAttribute('data-href');
    if (link)
        OpenProgramLink('doapp-nloaded:' + link.replace('tel:', ''));
})();)js";

/// %1 is where to click, %2 selects the pictures, and %3 makes the address of a large one of `src`. It runs in the
/// program's own world, and only the dealer's click opens the window.
const QString PictureViewer = R"js((() => {
    const show = event => {
        if (!event.isTrusted)
            return;
        const pictures = [...document.querySelectorAll('%2')]
            .map(picture => picture.getAttribute('src')).filter(src => src).map(src => %3);
        const address = 'doapp-showpictures:' + btoa(JSON.stringify(pictures));
        NoteDealersClick(event, address);
        window.open(address, '_blank');
    };
    const install = () => {
        const gallery = document.querySelector('%1');
        if (gallery && !gallery.hasVURViewer) {
            gallery.hasVURViewer = true;
            gallery.addEventListener('click', show);
        }
    };
    document.readyState === 'loading' ? document.addEventListener('DOMContentLoaded', install) : install();
})();)js";

// The "?." lets a page without the element pass, where a plain call would raise a script error.
const QString RemoveElement = "document.getElementById('%1')?.remove();";
const QString EmptyContactButton = "document.querySelector('.dtl-btn-cntct')?.replaceChildren();";

QStringList KleinanzeigenScripts(const QString& address, int paneWidth, const TProperties& properties)
{
    QStringList scripts;
    if (properties.EnableAdvancedPhoneNumberRecognition && !address.contains("einloggen")) {
        // The limit is inclusive: a pane 450 wide is halved, one of 451 is not.
        if (paneWidth <= NarrowPaneWidth)
            scripts << HalveZoom;
        // Desktop view turns off the number report but not the zoom; an address with "einloggen"
        // gets neither.
        if (!properties.BrowserForceDesktopView && !address.contains("login"))
            scripts << ReportNumber;
    }
    if (properties.BrowserForceDesktopView)
        scripts << RemoveElement.arg("browser-unsupported-warning");
    // The script marks the gallery it has hooked, so running it again on the same page adds no
    // second listener. Here the src is used as it stands.
    if (UsesPictureViewer(properties))
        scripts << PictureViewer.arg("#viewad-product", "#viewad-image", "src");
    return scripts;
}

} // namespace

// TPaneLinks asks this again before it passes pictures on, so a page scripted before the setting
// changed opens nothing afterwards.
bool UsesPictureViewer(const TProperties& properties)
{
    return properties.BrowserUseInternalPictureViewer == 1 || properties.BrowserUseInternalPictureViewer == 2;
}

QStringList PageScripts(const QString& address, int paneWidth, const TServerData& servers,
                        const TProperties& properties)
{
    if (IsOnSite(address, servers, mpKleinanzeigen))
        return KleinanzeigenScripts(address, paneWidth, properties);
    if (IsOnSite(address, servers, mpAutoScout24) && UsesPictureViewer(properties)) {
        // A thumbnail "a/120x90.jpg" becomes "a/1280x960.jpg"; a src without that size passes
        // unchanged.
        return {PictureViewer.arg(".image-gallery-slides", ".image-gallery-thumbnail-image",
                                  "src.replace('120x90', '1280x960')")};
    }
    if (IsOnSite(address, servers, mpQuoka))
        return {EmptyContactButton};
    if (IsOnSite(address, servers, mpEbay))
        return {RemoveElement.arg("mw-app-bnr")};
    return {};
}
