/*
 * Converts a reminder to and from its stored text, a flag and a time separated by a bar.
 */
#include "comment_reminder.h"

#include "base/dates.h"
#include "base/numbers.h"
#include "base/text.h"

namespace {

// How stored files spell "no time".
constexpr QStringView NoTime = u"30.12.1899";

} // namespace

QString TCommentReminder::AsStr() const
{
    return (Enabled ? "-1|" : "0|") + (RemindDateTime.isValid() ? DateTimeToText(RemindDateTime) : NoTime.toString());
}

TCommentReminder TCommentReminder::FromStr(const QString& text, const QDateTime& now)
{
    const qsizetype bar = text.indexOf(u'|');
    if (bar < 0)
        return {};

    // Any non-zero number enables, so both "-1" and "1" do.
    const QStringView flag = QStringView(text).first(bar);
    TCommentReminder reminder{.Enabled = SameText(flag, u"true") || NumberOrZero(flag) != 0};
    // The "no time" date leaves the time invalid, so "-1|30.12.1899" is enabled without a time and
    // `AsStr` writes it back unchanged.
    if (QStringView(text).sliced(bar + 1) != NoTime) {
        const QDateTime time = TextToDateTime(text.section(u'|', 1, 1));
        reminder.RemindDateTime = time.isValid() ? time : now;
    }
    return reminder;
}
