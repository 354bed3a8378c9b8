#include "text_rules.h"

#include "base/json.h"

namespace {

template <class TNumber>
TNumber Read(const QJsonValue& value)
{
    return static_cast<TNumber>(std::clamp<qint64>(JsonInteger(value), INT_MIN, INT_MAX));
}

} // namespace

std::optional<TTextRules> TTextRules::Parse(const QString& textSearch)
{
    const std::optional<QJsonObject> json = AreRules(textSearch) ? ParseLooseJsonObject(textSearch) : std::nullopt;
    if (!json)
        return std::nullopt;

    TTextRules rules{.Mode = Read<TRuleMode>(json->value("type")), .Count = Read<int>(json->value("count"))};
    for (const QJsonValue rule : json->value("cases").toArray())
        rules.Cases.append({Read<TRuleField>(rule["field"]), Read<TRuleMatch>(rule["type"]), JsonText(rule["value"])});
    return rules;
}

QString TTextRules::ToText() const
{
    std::vector<TJsonWriter> cases;
    for (const TTextRule& rule : Cases) {
        cases.push_back(TJsonWriter()
                            .Add("field", static_cast<int>(rule.Field))
                            .Add("type", static_cast<int>(rule.Match))
                            .Add("value", rule.Value));
    }
    return TJsonWriter().Add("type", static_cast<int>(Mode)).Add("count", Count).Add("cases", cases).ToText();
}

QString TTextRules::Describe() const
{
    static const QStringList fieldWords = {"Bezeichnung", "Beschreibung", "Egal"};
    static const QStringList matchWords = {"enhält", "enthält nicht", "exakt", "phonetisch"};

    QStringList descriptions;
    for (const TTextRule& rule : Cases.mid(0, std::max(Count, 0))) {
        descriptions << QString("%1 %2 \"%3\"")
                            .arg(fieldWords.value(static_cast<int>(rule.Field)),
                                 matchWords.value(static_cast<int>(rule.Match)), rule.Value);
    }
    return descriptions.join(Mode == TRuleMode::All ? " und " : " oder ");
}
