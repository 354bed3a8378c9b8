/*
 * Shows a file field, a preview and three alignment buttons for the header picture. A change of
 * the file field, also the one made by the constructor, starts LoadPreview, which loads the
 * picture on a worker and shows it back on the UI thread.
 */
#include "header_picture_box.h"

#include "documents/paper/paper_painter.h"
#include "ui/file_edit.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QRadioButton>

namespace {

constexpr QSize PreviewSize(475, 90);

} // namespace

THeaderPictureBox::THeaderPictureBox(const TFormTexts& texts, const TProperties& properties, QWidget* parent)
    : QGroupBox(parent),
      fFile(new TFileEdit({texts.Text("choosepicture"), texts.Text("jpegfilter")})),
      fPreview(new QLabel),
      fAlignment(new QButtonGroup(this))
{
    texts.BindText("header", this);
    texts.BindPlaceholder("headerhint", fFile);
    fPreview->setAlignment(Qt::AlignCenter);
    fPreview->setFrameShape(QFrame::StyledPanel);
    fPreview->setFixedHeight(PreviewSize.height() + 8);

    auto* alignments = new QHBoxLayout;
    for (const char* key : {"left", "centred", "right"}) {
        auto* button = texts.BindText(key, new QRadioButton);
        // The layout's count gives the ids 0, 1 and 2, the values of ExposeLogoAlign. The stretch
        // must therefore be added after the buttons.
        fAlignment->addButton(button, alignments->count());
        alignments->addWidget(button);
    }
    alignments->addStretch();

    auto* form = new QFormLayout(this);
    form->addRow(texts.BindText("choose", new QLabel), fFile);
    form->addRow(texts.BindText("preview", new QLabel), fPreview);
    form->addRow(texts.BindText("alignment", new QLabel), alignments);

    // Connected before the stored path is set, so that this path gets its preview too.
    connect(fFile, &QLineEdit::textChanged, this, &THeaderPictureBox::LoadPreview);
    const bool hasPicture = QFileInfo(properties.ExposeLogo).isFile();
    if (hasPicture)
        fFile->setText(properties.ExposeLogo);
    // If the stored file is gone, the field stays empty and the default alignment applies. The id
    // must be 0 to 2, as button() returns null for others.
    fAlignment->button(hasPicture ? properties.ExposeLogoAlign : TProperties().ExposeLogoAlign)->setChecked(true);
}

QString THeaderPictureBox::Path() const
{
    return fFile->text();
}

int THeaderPictureBox::Alignment() const
{
    return fAlignment->checkedId();
}

void THeaderPictureBox::LoadPreview()
{
    // Path and ratio are read here because the worker must not touch widgets. At a ratio of 2, the
    // picture is loaded for 950 by 180 pixels and still shown within 475 by 90.
    auto load = [path = Path(), ratio = devicePixelRatioF()](const std::stop_token&) {
        QImage picture = LoadPicture(path, PreviewSize * ratio);
        picture.setDevicePixelRatio(ratio);
        return picture;
    };
    fWorker.Run(this, load, [this](const QImage& picture) { fPreview->setPixmap(QPixmap::fromImage(picture)); });
}
