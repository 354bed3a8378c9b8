#pragma once

#include "base/result.h"
#include "platform/branding.h"
#include "ui/messages.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTranslator>

#include <array>

/// Every text of the program in the current language, with line breaks and the edition's names in place. Qt's own
/// texts follow it. A missing key gives an empty text. Lives on the UI thread.
class TTranslationHandling : public QObject
{
    Q_OBJECT

public:
    static constexpr auto DefaultLanguage = "Deutsch";

    /// `folder` holds one file NAME.lng for each language. An unknown language gives the default one.
    explicit TTranslationHandling(QString folder, const QString& language = DefaultLanguage, TBranding branding = {});

    QString GetMSG(Msg message) const;

    /// The message with its placeholders filled.
    QString GetMSG(Msg message, const QStringList& arguments) const;

    QString GetHint(int key) const;

    /// The failure's message, with its cause in the program's own words where it has words for it.
    QString GetFailure(const TError& error) const;

    /// Sections and keys are written in lower case.
    QString Text(const char* section, const char* key) const;

    QString Language() const { return fLanguage; }
    QStringList Languages() const;

    /// False, and nothing changes, when there is no readable file for that language.
    bool SetLanguage(const QString& name);

    const TBranding& Branding() const { return fBranding; }

signals:
    void LanguageChanged();

private:
    void TranslateQt();

    const QString fFolder;
    const TBranding fBranding;
    QString fLanguage;
    QHash<QByteArray, QHash<QByteArray, QString>> fSections;
    std::array<QTranslator, 2> fQtTranslators;
};
