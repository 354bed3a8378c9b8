#include "detail_page.h"

#include "base/files.h"
#include "base/text.h"
#include "documents/template/template_engine.h"
#include "ui/translation.h"

namespace {

constexpr const char* TextKeys[] = {
    "infonote", "infosubnote", "infosubnotep", "infotext", "call", "private",  "dealer",
    "year",     "kilometer",   "power",        "fuel",     "gear", "build",    "color",
    "doors",    "ccm",         "state",        "weight",   "axes", "features", "description",
};

/// The page's captions in the current language: "$text.Kilometer".
class TTextNamespace final : public TNamespaceProvider
{
public:
    explicit TTextNamespace(TPageTexts texts) : fTexts(std::move(texts)) {}

    QString GetName() const override { return "text"; }
    TVariableRecord GetVariable(qint64, const QString& name) const override { return fTexts.value(name.toLower()); }

private:
    const TPageTexts fTexts;
};

QString TemplateName(TSearchEntryType type, bool isWatchList)
{
    return QString("data/templates/%1%2.html").arg(IsTrailer(type) ? "1" : "0", isWatchList ? "p" : "");
}

} // namespace

TDetailPage::TDetailPage(TFolders folders, const TTranslationHandling& translation, QString mobileSite,
                         const IClock& clock)
    : fFolders(std::move(folders)), fMobileSite(std::move(mobileSite)), fClock(&clock)
{
    for (const char* key : TextKeys)
        fTexts.insert(key, translation.Text("detailpage", key));
}

TResult<QString> TDetailPage::Render(const TDataEntry& offer, bool isWatchList, TPageTheme theme) const
{
    const TResult<QByteArray> file = ReadFile(fFolders.ProgramFile(TemplateName(offer.Type, isWatchList)));
    if (!file)
        return file.Error();

    TTemplateEngine engine(*fClock);
    engine.Scope.AddNamespace(std::make_unique<TDataEntryNamespace>(offer, theme, fTexts, fMobileSite));
    engine.Scope.AddNamespace(std::make_unique<TTextNamespace>(fTexts));
    // The engine counts lines by their carriage returns.
    if (const TStatus compiled = engine.Compile(JoinLines(SplitLines(QString::fromUtf8(*file)))); !compiled)
        return QString("Error: " + JoinLines({compiled.Error().Message}));
    return engine.Execute();
}
