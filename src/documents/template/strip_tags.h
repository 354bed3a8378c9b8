#pragma once

#include <QString>

/// The text between the tags of some markup. A tag leaves a blank unless `noSpace` is set; with `lineBreaks` the end
/// of a paragraph and a line-break tag leave CR LF.
QString StripTagsText(const QString& markup, bool noSpace, bool lineBreaks);
