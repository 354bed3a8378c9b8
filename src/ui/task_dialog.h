#pragma once

#include <QDialog>
#include <QStyle>

#include <functional>
#include <vector>

class QBoxLayout;

/// One way to go on, shown as a command link.
struct TTaskCommand
{
    QString Caption;
    QString Hint;
    std::function<void()> OnChosen;
};

/// What a task dialog shows. All texts are plain, and those left empty take no room.
struct TTaskDialogContent
{
    QString Caption;
    QString Title;
    QString Text;
    QStyle::StandardPixmap Icon = QStyle::SP_MessageBoxQuestion;
    std::vector<TTaskCommand> Commands;
    int DefaultCommand = 0;
    QString ExpandCaption;
    QString ExpandedText;
    /// A check box below the rest, unticked at first, and who hears of its changes.
    QString VerificationText;
    std::function<void(bool)> OnVerification;
    /// Called for Escape and for closing the window.
    std::function<void()> OnCancel;
};

/// A question whose answers need a sentence each.
class TTaskDialog : public QDialog
{
    Q_OBJECT

public:
    /// Opens the dialog without blocking. It closes, calls one of the callbacks and deletes itself.
    static TTaskDialog* Show(QWidget* parent, TTaskDialogContent content);

private:
    TTaskDialog(QWidget* parent, TTaskDialogContent content);

    void AddCommands(QBoxLayout* layout);
    void AddExpander(QBoxLayout* layout);
    void FitHeight();

    const TTaskDialogContent fContent;
    std::function<void()> fAnswer;
};
