#pragma once

#include "base/clock.h"

#include <QDialog>

class ISoundPlayer;
class QLabel;
struct TWindowParts;

/// When the program file was made, as the current language writes it.
QString BuildTimeText(const QString& language);

/// Version, links and licences. It deletes itself once closed.
class TAbout final : public QDialog
{
    Q_OBJECT

public:
    explicit TAbout(const TWindowParts& parts);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLayout* NewHeader();
    QWidget* NewLinks();

    const TWindowParts& fParts;
};

/// The credits behind Shift and the middle button on the about box's logo. It deletes itself once closed.
class TEasterEgg final : public QDialog
{
    Q_OBJECT

public:
    TEasterEgg(const TWindowParts& parts, QWidget* parent);

    void done(int result) override;

private:
    void MovePicture();

    ISoundPlayer& fSounds;
    QLabel* const fPicture;
    TTimer fTimer;
    size_t fMoves = 0;
};
