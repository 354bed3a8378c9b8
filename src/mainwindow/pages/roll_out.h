#pragma once

#include "ui/form_texts.h"

#include <QWidget>

/// A narrow tab with an upright caption, which folds its content out beside it. It begins folded in.
class TRollOut final : public QWidget
{
    Q_OBJECT

public:
    TRollOut(const TFormTexts& texts, const char* caption, QWidget* content);
};
