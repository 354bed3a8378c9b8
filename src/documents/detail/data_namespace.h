#pragma once

#include "documents/template/namespace_provider.h"
#include "model/data_entry.h"

#include <QHash>

/// `Auto` follows the browser's colour scheme.
enum class TPageTheme { Auto, Light, Dark };

/// The texts of section [detailpage] by their keys.
using TPageTexts = QHash<QString, QString>;

/// Trailers and semi-trailers have no engine, and pages of their own.
constexpr bool IsTrailer(TSearchEntryType type)
{
    return type == seTumbril || type == seTrailer;
}

/// An offer as templates see it: "$data.Price". Values are as the seller wrote them; encoding is the template's job.
class TDataEntryNamespace final : public TNamespaceProvider
{
public:
    TDataEntryNamespace(const TDataEntry& offer, TPageTheme theme, const TPageTexts& texts, const QString& mobileSite);

    QString GetName() const override { return "data"; }
    TVariableRecord GetVariable(qint64, const QString& name) const override { return fValues.value(name.toLower()); }

private:
    QHash<QString, TVariableRecord> fValues;
};
