/*
 * Keeps the pictures as rows of a tree widget, which is itself the store for their paths and
 * order. The main picture is remembered by its path, and SetMainPicture brings the check marks
 * into line with it whenever rows or the choice change. Thumbnails are made on a worker and arrive
 * later, so ShowThumbnail finds their rows by path as well.
 */
#include "picture_list.h"

#include "documents/expose/expose_document.h"
#include "documents/paper/paper_painter.h"
#include "ui/file_edit.h"
#include "ui/gui_utils.h"
#include "ui/icons.h"

#include <QHeaderView>
#include <QToolBar>
#include <QTreeWidget>

namespace {

enum TColumn { MainColumn, PictureColumn, PathColumn, ColumnCount };

constexpr QSize CellSize(150, 80);
constexpr QSize ThumbnailSize(144, 76);

/// A list whose rows can be dragged: before the row under the pointer, or to the end where there is none.
class TMovableRows final : public QTreeWidget
{
public:
    TMovableRows()
    {
        setDragDropMode(InternalMove);
        setDropIndicatorShown(false);
    }

protected:
    void dropEvent(QDropEvent* event) override
    {
        QTreeWidgetItem* moved = selectedItems().value(0);
        QTreeWidgetItem* before = itemAt(event->position().toPoint());
        if (moved && moved != before) {
            takeTopLevelItem(indexOfTopLevelItem(moved));
            // The index is looked up after the row has been taken out, as the rows below it move
            // up. Dragging A onto C in A, B, C leaves B, C, where C has index 1, and so gives B,
            // A, C.
            insertTopLevelItem(before ? indexOfTopLevelItem(before) : topLevelItemCount(), moved);
            setCurrentItem(moved);
        }
        // After an accepted move, the view would delete the row that was dragged.
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        // The base class's dropEvent is not called, so the scrolling and the dragging state are
        // ended here.
        stopAutoScroll();
        setState(NoState);
    }
};

/// Fills the thumbnail's size without distorting the picture.
QImage LoadThumbnail(const QString& path, qreal ratio)
{
    const QImage picture = LoadPicture(path, {640, 640});
    if (picture.isNull())
        return {};
    // Scaled until both sides cover the thumbnail, then cut around the middle. At a ratio of 1, a
    // picture of 640 by 480 becomes 144 by 108 and loses 16 rows at the top and 16 at the bottom.
    const QImage cover =
        picture.scaled(ThumbnailSize * ratio, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QRect middle({}, ThumbnailSize * ratio);
    middle.moveCenter(cover.rect().center());
    QImage thumbnail = cover.copy(middle);
    thumbnail.setDevicePixelRatio(ratio);
    return thumbnail;
}

} // namespace

TPictureList::TPictureList(const TTranslationHandling& translation, QWidget* parent)
    : QWidget(parent),
      fTranslation(translation),
      fTexts(TranslateForm(translation, "frmexpose")),
      fList(new TMovableRows)
{
    fList->setColumnCount(ColumnCount);
    fList->setRootIsDecorated(false);
    fList->setAlternatingRowColors(true);
    fList->setTextElideMode(Qt::ElideMiddle);
    fList->header()->setSectionsMovable(false);
    fList->header()->setSectionResizeMode(MainColumn, QHeaderView::ResizeToContents);
    fList->setColumnWidth(PictureColumn, CellSize.width());
    for (const auto& [column, key] : {std::pair(MainColumn, "main"), {PictureColumn, "picture"}, {PathColumn, "path"}})
        fTexts.BindWith(key, fList,
                        [this, column](const QString& text) { fList->headerItem()->setText(column, text); });
    // A double-click on a row is the way to choose the main picture; the check marks just show the
    // choice.
    connect(fList, &QTreeWidget::itemDoubleClicked, this,
            [this](const QTreeWidgetItem* row) { SetMainPicture(row->text(PathColumn)); });

    auto* tools = new QToolBar;
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tools->setIconSize({18, 18});
    fTexts.BindText("add", tools->addAction(Icon("plus-lg"), {}, this, &TPictureList::AskAndAdd));
    fTexts.BindText("remove", tools->addAction(Icon("dash-lg"), {}, this, &TPictureList::RemoveSelected));
    fTexts.BindText("removeall", tools->addAction(Icon("trash"), {}, this, &TPictureList::AskAndRemoveAll));

    auto* note = fTexts.BindText("picturenote", new QLabel);
    note->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addWidget(fList, 1);
    layout->addWidget(note);
}

QStringList TPictureList::Paths() const
{
    QStringList paths;
    // Follows the rows as they stand after dragging, which decides the places on the picture page.
    for (QTreeWidgetItemIterator row(fList); *row; ++row)
        paths << (*row)->text(PathColumn);
    return paths;
}

void TPictureList::AskAndAdd()
{
    // Checked before the file dialog opens, so at six pictures the user gets the message instead
    // of the dialog.
    if (fList->topLevelItemCount() >= TExposeContent::MaxPictures)
        TGUIUtils::ShowInformation(this, fTranslation.GetMSG(Msg::TooManyPictures));
    else
        AskForFile(this, {fTexts.Text("choosepicture"), fTexts.Text("jpegfilter")},
                   [this](const QString& path) { Add(path); });
}

void TPictureList::Add(const QString& path)
{
    auto* row = new QTreeWidgetItem(fList);
    // Without ItemIsUserCheckable, a click cannot change a check mark and leave it at odds with
    // fMainPicture.
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    row->setSizeHint(PictureColumn, CellSize);
    row->setText(PathColumn, path);
    // The choice stays as it is; the call gives the new row its check box, which is not drawn
    // until a check state is set.
    SetMainPicture(fMainPicture);
    // The callback captures the path and not the row, which may be deleted before the thumbnail is
    // ready.
    fWorker.Run(
        this, [path, ratio = devicePixelRatioF()](const std::stop_token&) { return LoadThumbnail(path, ratio); },
        [this, path](const QImage& picture) { ShowThumbnail(path, picture); });
}

void TPictureList::RemoveSelected()
{
    // The item's destructor takes it out of the list, so the row disappears when this pointer goes
    // out of scope. With nothing selected, the pointer is null.
    const std::unique_ptr<QTreeWidgetItem> row(fList->selectedItems().value(0));
    if (row && row->text(PathColumn) == fMainPicture)
        SetMainPicture({});
}

void TPictureList::AskAndRemoveAll()
{
    if (fList->topLevelItemCount() == 0)
        return;
    TGUIUtils::Confirm(this, fTranslation.GetMSG(Msg::RemovePicturesQuestion), [this] {
        fList->clear();
        // The path has to be cleared as well, or MainPicture would still return a picture that is
        // no longer listed.
        SetMainPicture({});
    });
}

void TPictureList::SetMainPicture(const QString& path)
{
    fMainPicture = path;
    // Rows with the same path are all marked. An empty path clears the marks.
    for (QTreeWidgetItemIterator row(fList); *row; ++row)
        (*row)->setCheckState(MainColumn, (*row)->text(PathColumn) == fMainPicture ? Qt::Checked : Qt::Unchecked);
}

void TPictureList::ShowThumbnail(const QString& path, const QImage& picture)
{
    // If the row has been removed meanwhile, nothing is found and the picture is dropped.
    for (QTreeWidgetItem* row : fList->findItems(path, Qt::MatchExactly, PathColumn))
        row->setData(PictureColumn, Qt::DecorationRole, QPixmap::fromImage(picture));
}
