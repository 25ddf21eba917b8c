#pragma once
// An image well: shows an image kept as its encoded bytes, or a placeholder when it holds none. The user
// gives it an image from a file (double-click, or chooseFile()), by dropping a file or an image on it, or by
// pasting one; every image passes the bounded reader of ImageFiles. Stored bytes that cannot be shown (too
// large, damaged, an object without image data) are kept as they are, and the well says it cannot show them;
// only the user's own removal or replacement lets them go.

#include <QByteArray>
#include <QImage>
#include <QLabel>
#include <QSize>

class ImageView : public QLabel {
    Q_OBJECT
public:
    explicit ImageView(QWidget *parent = nullptr);

    QByteArray imageData() const { return _data; }
    // Null bytes: no image, the placeholder shows. The bytes are decoded once, at about the size shown; the
    // same bytes given again are not decoded again.
    void setImageData(const QByteArray &bytes);
    void setPlaceholder(const QImage &image);
    bool hasImage() const { return !_data.isNull(); }
    // Whether the bytes held are shown (false for none and for bytes that cannot be shown).
    bool showsImage() const { return !_image.isNull(); }
    // The image as decoded for the well, no larger than it needs.
    QImage image() const { return _image; }

    // The user's own ways in; each reports a refused image with an alert and leaves the view as it was.
    bool chooseFile();
    bool takeFile(const QString &path);
    bool takeImage(const QImage &image);
    bool takeBytes(const QByteArray &bytes);
    void paste();
    // The user's removal: the placeholder shows again.
    void removeImage();

signals:
    // The user put an image in (not a load by code).
    void imageChanged();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void decode();
    QSize decodeSize() const;
    void takeDecoded(const QByteArray &encoded, const QImage &image);
    void showCurrent();
    void refuse(const QString &detail);

    QByteArray _data;
    QImage _image;
    QSize _decodedFor;        // the room the image was decoded for; invalid when at full size
    QImage _placeholder;
};
