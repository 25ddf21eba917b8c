/*
 * Keeps the image in two forms, encoded bytes and decoded picture, and draws the label's pixmap
 * from the decoded one. The open panel, drops and pastes end in takeFile() or takeImage(), which
 * check the input first and only then replace both forms, redraw and emit imageChanged().
 * setImageData() is the path for loads by code: it clears both forms before reading and emits no
 * signal. showCurrent() chooses between image and placeholder and runs again on each resize,
 * because the pixmap is scaled to the current room.
 */
#include "platform/widgets/ImageView.h"

#include "platform/Alert.h"
#include "platform/FilePanel.h"
#include "platform/ImageFiles.h"
#include "platform/Strings.h"

#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QPixmap>
#include <QUrl>

ImageView::ImageView(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setAcceptDrops(true);
    // A label takes no keyboard focus by default, and without focus the paste shortcut would not
    // reach keyPressEvent().
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::StyledPanel);
    setMinimumSize(64, 64);
    // A label's size hint follows its pixmap; ignoring it keeps the layout from growing with each
    // pixmap that was scaled to fit the layout.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setWordWrap(true);
}

void ImageView::setPlaceholder(const QImage &image)
{
    _placeholder = image;
    showCurrent();
}

void ImageView::setImageData(const QByteArray &bytes)
{
    // Both forms go before the read, so after a failed read hasImage() is false and the old image
    // cannot come back.
    _data.clear();
    _image = QImage();
    if (!bytes.isNull()) {
        ReadResult<ImageFiles::Image> r = ImageFiles::read(bytes);
        if (r.value) {
            // The bytes are kept as given, not as the reader's encoded form, so imageData() hands
            // back exactly what was loaded.
            _data = bytes;
            _image = r.value->image;
        } else {
            // The record keeps its other fields; only the photo that cannot be shown is let go.
            qWarning().noquote() << "stored image dropped:" << r.error.detail;
            showCurrent();
            // The text is set after showCurrent() because a label holds either a pixmap or a text,
            // and setting one clears the other.
            setText(Strings::localized("Damaged image", "Main", "error !"));
            return;
        }
    }
    showCurrent();
}

void ImageView::showCurrent()
{
    const QImage &shown = _image.isNull() ? _placeholder : _image;
    if (shown.isNull()) {
        setPixmap(QPixmap());
        return;
    }
    const QSize room = contentsRect().size();
    QPixmap pixmap = QPixmap::fromImage(shown);
    // A photo fills the well; the placeholder keeps its own size unless the well is smaller.
    const bool tooLarge = pixmap.width() > room.width() || pixmap.height() > room.height();
    // Before the first layout the room may be empty, and then nothing is scaled. In a room of 200
    // by 100, a 50 by 50 photo grows to 100 by 100, while a placeholder of that size stays as it
    // is.
    if (room.width() > 0 && room.height() > 0 && (tooLarge || !_image.isNull()))
        pixmap = pixmap.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    setPixmap(pixmap);
}

void ImageView::refuse(const QString &detail)
{
    qWarning().noquote() << "image refused:" << detail;
    Alert::run(Strings::localized("Image not readable", "Main", "error !"), {}, {}, window());
}

bool ImageView::takeBytes(const QByteArray &bytes)
{
    ReadResult<ImageFiles::Image> r = ImageFiles::read(bytes);
    if (!r.value) {
        refuse(r.error.detail);
        return false;
    }
    // Reached only after a good read, so a refused image leaves the old bytes and picture
    // together. Unlike a load, this keeps the reader's encoded form.
    _data = r.value->encoded;
    _image = r.value->image;
    showCurrent();
    emit imageChanged();
    return true;
}

bool ImageView::takeFile(const QString &path)
{
    ReadResult<ImageFiles::Image> r = ImageFiles::readFile(path);
    if (!r.value) {
        refuse(r.error.detail);
        return false;
    }
    _data = r.value->encoded;
    _image = r.value->image;
    showCurrent();
    emit imageChanged();
    return true;
}

bool ImageView::takeImage(const QImage &image)
{
    // A decoded image does not go through the reader, so its limits are checked here. A side of
    // exactly kMaxSide still passes.
    if (image.isNull() || image.width() > ImageFiles::kMaxSide || image.height() > ImageFiles::kMaxSide) {
        refuse(QStringLiteral("image empty or too large"));
        return false;
    }
    ImageFiles::Image encoded = ImageFiles::fromImage(image);
    _data = encoded.encoded;
    _image = encoded.image;
    showCurrent();
    emit imageChanged();
    return true;
}

bool ImageView::chooseFile()
{
    const QStringList paths = FilePanel::runOpenPanel(
        window(), Strings::localized("Choose an image", "Main", "error !"),
        {QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.bmp *.tif *.tiff *.webp)")});
    // A cancelled panel gives no path and returns false without an alert; of several paths only
    // the first is used.
    return !paths.isEmpty() && takeFile(paths.first());
}

void ImageView::paste()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (!data)
        return;
    // A local file is preferred to image data when both are offered, and only the first URL
    // counts. A URL that is not local falls through to the image data, if there is any.
    if (data->hasUrls() && !data->urls().isEmpty() && data->urls().first().isLocalFile())
        takeFile(data->urls().first().toLocalFile());
    else if (data->hasImage())
        takeImage(qvariant_cast<QImage>(data->imageData()));
}

void ImageView::mouseDoubleClickEvent(QMouseEvent *) { chooseFile(); }

void ImageView::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *data = event->mimeData();
    // Accepts just what dropEvent() can take; the two conditions must change together.
    if (data->hasImage() || (data->hasUrls() && !data->urls().isEmpty() && data->urls().first().isLocalFile()))
        event->acceptProposedAction();
}

void ImageView::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    bool taken = false;
    if (data->hasUrls() && !data->urls().isEmpty() && data->urls().first().isLocalFile())
        taken = takeFile(data->urls().first().toLocalFile());
    else if (data->hasImage())
        taken = takeImage(qvariant_cast<QImage>(data->imageData()));
    // The action is accepted only once the image is in, so a refused file or image is not reported
    // to the drag's source as taken.
    if (taken)
        event->acceptProposedAction();
}

void ImageView::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        paste();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ImageView::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    showCurrent();
}
