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
    // A form loads its record more than once (a look, a refresh); the bytes it holds are decoded once.
    const bool same = !bytes.isNull() && bytes.constData() == _data.constData() && bytes.size() == _data.size();
    _data = bytes;
    if (!same)
        decode();
    showCurrent();
}

QSize ImageView::decodeSize() const
{
    // Before the well is laid out its size says little; a photo decoded a little larger than shown rescales
    // cleanly when the well settles.
    return contentsRect().size().expandedTo(QSize(512, 512));
}

void ImageView::decode()
{
    _image = QImage();
    _decodedFor = QSize();
    if (_data.isNull())
        return;
    const QSize fit = decodeSize();
    ReadResult<QImage> r = ImageFiles::decodeStored(_data, fit);
    if (r.value) {
        _image = std::move(*r.value);
        _decodedFor = fit;
    }
}

void ImageView::takeDecoded(const QByteArray &encoded, const QImage &image)
{
    _data = encoded;
    const QSize fit = decodeSize();
    if (image.width() > fit.width() || image.height() > fit.height()) {
        _image = image.scaled(fit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        _decodedFor = fit;
    } else {
        _image = image;
        _decodedFor = QSize();
    }
}

void ImageView::showCurrent()
{
    if (!_data.isNull() && _image.isNull()) {
        setText(Strings::localized("Image not shown", "Main", "error !"));
        return;
    }
    const QImage &shown = _image.isNull() ? _placeholder : _image;
    if (shown.isNull()) {
        setPixmap(QPixmap());
        return;
    }
    const QSize room = contentsRect().size();
    // A photo fills the well; the placeholder keeps its own size unless the well is smaller. The image is
    // scaled before it becomes a pixmap, so no full-size copy of it is made.
    const bool tooLarge = shown.width() > room.width() || shown.height() > room.height();
    if (room.width() > 0 && room.height() > 0 && (tooLarge || !_image.isNull()))
        setPixmap(QPixmap::fromImage(shown.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    else
        setPixmap(QPixmap::fromImage(shown));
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
    takeDecoded(r.value->encoded, r.value->image);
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
    takeDecoded(r.value->encoded, r.value->image);
    showCurrent();
    emit imageChanged();
    return true;
}

bool ImageView::takeImage(const QImage &image)
{
    if (image.isNull() || image.width() > ImageFiles::kMaxSide || image.height() > ImageFiles::kMaxSide) {
        refuse(QStringLiteral("image empty or too large"));
        return false;
    }
    ImageFiles::Image encoded = ImageFiles::fromImage(image);
    takeDecoded(encoded.encoded, encoded.image);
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

void ImageView::removeImage()
{
    if (_data.isNull())
        return;
    _data = QByteArray();
    _image = QImage();
    _decodedFor = QSize();
    showCurrent();
    emit imageChanged();
}

void ImageView::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        paste();
        return;
    }
    // Delete and Backspace take the photo out of the well, as in any editable image view.
    if (event->matches(QKeySequence::Delete) || event->key() == Qt::Key_Backspace) {
        removeImage();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ImageView::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    // Grown past what the photo was decoded for: decode it again, larger.
    const QSize room = decodeSize();
    if (_decodedFor.isValid() && (room.width() > _decodedFor.width() || room.height() > _decodedFor.height()))
        decode();
    showCurrent();
}
