#include "account.h"

#include <QCryptographicHash>

#include <numeric>

namespace {

const bool Registered = TSite::Register<TAccountService>();

const QString DateFormat = "yyyy-MM-dd hh:mm:ss";

QByteArray RC4(const QByteArray& key, QByteArray bytes)
{
    std::array<quint8, 256> state{};
    std::iota(state.begin(), state.end(), 0);
    quint8 j = 0;
    for (size_t i = 0; i < state.size(); ++i) {
        j += state[i] + key[static_cast<qsizetype>(i) % key.size()];
        std::swap(state[i], state[j]);
    }
    quint8 i = j = 0;
    for (char& byte : bytes) {
        j += state[++i];
        std::swap(state[i], state[j]);
        byte = static_cast<char>(byte ^ state[static_cast<quint8>(state[i] + state[j])]);
    }
    return bytes;
}

/// Nothing when one of the keys is missing or is not Base64.
std::optional<QMap<QString, QString>> Decode(const TRequest& request, const QStringList& keys)
{
    QMap<QString, QString> values;
    for (const QString& key : keys) {
        const auto bytes =
            QByteArray::fromBase64Encoding(request.Query[key].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!bytes || !request.Query.contains(key))
            return std::nullopt;
        values[key] = QString::fromLatin1(*bytes);
    }
    return values;
}

} // namespace

TAccountService::TAccountService(TSite& site)
    : fSite(site),
      fSharedKey(QString::number(site.Random("shared key").generate64(), 16)),
      fDataServer(site.Setting("server"))
{
    AddCommand("CHECKAUTH", {"pass"}, [this](const TValues& values) -> QStringList {
        if (!IsAuthentic(values))
            return {"0", "", "", ""};
        fIsLoggedIn = true;
        return {"1", fDataServer, fSharedKey, Now().toString(DateFormat)};
    });
    AddCommand("GETUSERDATA", {"pass"}, [this](const TValues& values) -> std::optional<QStringList> {
        if (!IsAuthentic(values))
            return std::nullopt;
        return QStringList{fName, fEMail, fSharedKey, Now().toString(DateFormat)};
    });
    for (const bool stays : {true, false}) {
        AddCommand(stays ? "SETSTILLLOGGED" : "SETLOGGEDOUT", {"pass"},
                   [this, stays](const TValues& values) -> std::optional<QStringList> {
                       if (!IsAuthentic(values))
                           return std::nullopt;
                       fIsLoggedIn = stays;
                       return QStringList{"1"};
                   });
    }
    AddReport("SETUSERVERSION", "version", R"(\d+(\.\d+){3})");
    AddReport("SETUSERLANG", "lang", ".+");
    AddReport("SETUSERPLATFORMSCOUNT", "platformstats", R"(\d+:\d+(,\d+:\d+)*)");
    site.Control("account", [this](const QJsonObject& order) { return Control(order); });
}

QString TAccountService::DailyToken() const
{
    const QDate day = Now().date();
    const QString text = QString("%1%2").arg(day.year()).arg(day.dayOfYear()) + fSite.Setting("tokenconstant");
    return QCryptographicHash::hash((text + fSharedKey).toLatin1(), QCryptographicHash::Md5).toHex().toUpper().left(8);
}

void TAccountService::AddCommand(const QString& command, const QStringList& keys, TCommand answer)
{
    fSite.Command(fSite.PathOf("accountservice") + '/', command,
                  [this, keys, answer = std::move(answer)](const TRequest& request) -> TAnswer {
                      if (!request.IsSecure)
                          return {403, "ERROR"};
                      const std::optional<TValues> values = Decode(request, keys + QStringList{"hash", "name"});
                      if (!values || values->value("hash").isEmpty())
                          return {400, "ERROR"};
                      const std::optional<QStringList> fields = answer(*values);
                      if (!fields)
                          return {403, "2211"};

                      const QByteArray key =
                          QCryptographicHash::hash(fSite.Setting("accountkey").toUtf8(), QCryptographicHash::Sha256);
                      return {.Body =
                                  RC4(key, (values->value("hash") + ';' + fields->join(';')).toLatin1()).toBase64()};
                  });
}

void TAccountService::AddReport(const QString& command, const QString& key, const QString& pattern)
{
    const QRegularExpression form(QRegularExpression::anchoredPattern(pattern));
    AddCommand(command, {key}, [this, key, form](const TValues& values) -> std::optional<QStringList> {
        if (!IsUser(values["name"]) || !form.match(values[key]).hasMatch())
            return std::nullopt;
        fReported[key] = values[key];
        return QStringList{"1"};
    });
}

QJsonObject TAccountService::Control(const QJsonObject& order)
{
    fName = order["name"].toString(fName);
    fPassword = order["password"].toString(fPassword);
    fEMail = order["email"].toString(fEMail);
    fSharedKey = order["sharedkey"].toString(fSharedKey);
    fDataServer = order["server"].toString(fDataServer);
    if (order.contains("date"))
        fFixedDate = QDateTime::fromString(order["date"].toString(), DateFormat);

    QJsonObject state = fReported;
    state["loggedin"] = fIsLoggedIn;
    state["token"] = DailyToken();
    return state;
}
