#pragma once

#include <QLoggingCategory>
#include <QStringList>

/// Switches the feed's diagnostic log on and keeps its lines while it lives.
class TFeedLog
{
public:
    TFeedLog()
    {
        Lines().clear();
        QLoggingCategory::setFilterRules("vur.feed=true");
        fPrevious = qInstallMessageHandler(&Keep);
    }
    ~TFeedLog()
    {
        qInstallMessageHandler(fPrevious);
        QLoggingCategory::setFilterRules({});
    }
    TFeedLog(const TFeedLog&) = delete;
    TFeedLog& operator=(const TFeedLog&) = delete;

    /// The lines so far, and none after them.
    static QStringList Take() { return std::exchange(Lines(), {}); }

private:
    static QStringList& Lines()
    {
        static QStringList lines;
        return lines;
    }

    static void Keep(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        if (qstrcmp(context.category, "vur.feed") == 0)
            Lines() << message;
    }

    QtMessageHandler fPrevious;
};
