#pragma once

#include <QLineEdit>

#include <functional>

struct TFileRequest
{
    QString Title;
    /// "PDF (*.pdf)"
    QString Filter;
    /// With a suffix the file is one to write, and the user is asked before it is replaced. Without, it has to exist.
    QString SaveSuffix;
    /// The file to suggest.
    QString Path;
};

/// Opens the file dialog without blocking. `onChosen` does not run when the user cancels.
void AskForFile(QWidget* parent, const TFileRequest& request, std::function<void(const QString& path)> onChosen);

/// A path with a button that opens the file dialog. When it is read-only, a click anywhere or the space bar does.
class TFileEdit final : public QLineEdit
{
    Q_OBJECT

public:
    explicit TFileEdit(TFileRequest request, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Browse();

    TFileRequest fRequest;
};
