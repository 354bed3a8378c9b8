#pragma once

#include <QDialog>

class TDUVUzozivr;
struct TWindowParts;

/// Fills the template of the slide show. `pictures` is Base64 of a JSON array, of which only http and https addresses
/// count; for anything else there is no page.
std::optional<QString> SlideShowPage(const QString& pageTemplate, const QString& pictures);

/// The slide show of an offer's pictures. One window serves the run, and opens when a page's gallery is clicked.
class TFormShowAdPictures final : public QDialog
{
    Q_OBJECT

public:
    explicit TFormShowAdPictures(const TWindowParts& parts);

    void ShowPictures(const QString& pictures);
    void done(int result) override;

private:
    const TWindowParts& fParts;
    TDUVUzozivr* const fBrowser;
};
