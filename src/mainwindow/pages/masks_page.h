#pragma once

#include "mainwindow/pages/list_page.h"

/// The saved searches, one list for each category. All it can do is in `TSearchCommands`.
class TMasksPage final : public TListPage
{
    Q_OBJECT

public:
    explicit TMasksPage(const TWindowParts& parts);
};
