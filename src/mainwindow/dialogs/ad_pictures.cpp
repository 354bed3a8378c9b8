/*
 * Shows an offer's pictures as a slide show in a browser pane. The signal PicturesRequested brings
 * the encoded list to ShowPictures, which reads the HTML template, lets SlideShowPage fill it and
 * loads the result. The window is reused: closing it blanks the pane, and the next request fills
 * it again.
 */
#include "ad_pictures.h"

#include "base/encoding.h"
#include "base/files.h"
#include "base/text.h"
#include "mainwindow/browser/pane_links.h"
#include "mainwindow/log.h"
#include "mainwindow/window_parts.h"
#include "ui/browser/browser_pane.h"
#include "ui/gui_utils.h"

#include <QJsonDocument>
#include <QScreen>

namespace {

constexpr QSize PictureWindowSize(784, 561);

const QString Slide = R"(<div class="mySlides fade"><div class="numbertext">%1 / %2</div>)"
                      R"(<img src="%3" style="width:100%"><div class="text"></div></div>)";
// Needs the delimiter `html`, because the text itself contains a bracket followed by a quote,
// which would end a plain raw string.
const QString Dot = R"html(<span class="dot" onclick="currentSlide(%1)"></span>)html";

} // namespace

// Two usable addresses give the slides "1 / 2" and "2 / 2" and the dots 1 and 2. An array without
// a usable address still gives a page, only without slides; input that is no array gives none.
std::optional<QString> SlideShowPage(const QString& pageTemplate, const QString& pictures)
{
    const QJsonDocument list = QJsonDocument::fromJson(DecodeBase64(pictures).toUtf8());
    // Text that is no valid JSON yields a null document, so it ends here as well as JSON of
    // another kind.
    if (!list.isArray()) {
        qCWarning(LogMainWindow) << "The pictures of an offer came as no list:" << pictures.left(100);
        return {};
    }
    QStringList addresses;
    for (const QJsonValue address : list.array()) {
        // With its braces encoded, an address cannot pose as a placeholder.
        if (IsWebAddress(address.toString()))
            addresses << address.toString().toHtmlEscaped().replace(u'{', "%7B");
    }

    QString slides;
    QString dots;
    // Numbers count the addresses that were kept, so a skipped one leaves no gap. All three
    // markers are filled in one `arg` call, which leaves a "%20" within an address as it is.
    for (qsizetype index = 0; index < addresses.size(); ++index) {
        slides += Slide.arg(QString::number(index + 1), QString::number(addresses.size()), addresses[index]);
        dots += Dot.arg(index);
    }
    return ReplaceFirst(ReplaceFirst(pageTemplate, "{!SLIDES!}", slides), "{!DOTS!}", dots);
}

TFormShowAdPictures::TFormShowAdPictures(const TWindowParts& parts)
    : QDialog(&parts.Window, Qt::Window), fParts(parts), fBrowser(new TDUVUzozivr(parts.Engine))
{
    // Not translated: the window speaks German in every language.
    setWindowTitle("Fahrzeugbilder");
    auto* keys = new QLabel("ESC schließt das Fenster. < > Um zwischen den Bildern zu wechseln.");
    keys->setTextFormat(Qt::PlainText);
    keys->setMargin(5);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(fBrowser);
    layout->addWidget(keys);
    // At most 784 by 561; each side shrinks on its own where the screen has less room.
    resize(PictureWindowSize.boundedTo(screen()->availableSize()));

    connect(fBrowser, &TDUVUzozivr::OnEscape, this, &QDialog::accept);
    // The keys act inside the pane, so it gets the focus after each load. ESC comes back from
    // there as OnEscape.
    connect(fBrowser, &TDUVUzozivr::OnLoadEnd, fBrowser, &TDUVUzozivr::SetBrowserFocus);
    connect(&parts.Links, &TPaneLinks::PicturesRequested, this, &TFormShowAdPictures::ShowPictures);
}

// Opens the window only when there is a page. An unreadable template is reported as a damaged
// installation, while a broken picture list leaves just the warning in the log.
void TFormShowAdPictures::ShowPictures(const QString& pictures)
{
    const TResult<QByteArray> pageTemplate = ReadFile(fParts.DM.Parts.Folders.ProgramFile("data/templates/slide.html"));
    if (!pageTemplate) {
        TGUIUtils::ShowError(&fParts.Window,
                             fParts.Translation().GetMSG(Msg::DamagedInstallation, {pageTemplate.Error().Message}));
    } else if (const std::optional<QString> page = SlideShowPage(QString::fromUtf8(*pageTemplate), pictures)) {
        fBrowser->LoadString(*page);
        qCInfo(LogMainWindow) << "Template loaded.";
        open();
    }
}

void TFormShowAdPictures::done(int result)
{
    // The next showing must not begin with these pictures.
    fBrowser->ShowBlank();
    QDialog::done(result);
}
