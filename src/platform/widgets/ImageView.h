#pragma once
// An image well: shows an image kept as its encoded bytes, or a placeholder when it holds none. The user
// gives it an image from a file (double-click, or chooseFile()), by dropping a file or an image on it, or by
// pasting one; every image passes the bounded reader of ImageFiles. A damaged image is dropped with a message.

#include <QByteArray>
#include <QImage>
#include <QLabel>

class ImageView : public QLabel {
    Q_OBJECT
public:
    explicit ImageView(QWidget *parent = nullptr);

    QByteArray imageData() const { return _data; }
    // Null bytes: no image, the placeholder shows. Bytes that do not read as an image are dropped, and the
    // view says so in place of the image.
    void setImageData(const QByteArray &bytes);
    void setPlaceholder(const QImage &image);
    bool hasImage() const { return !_data.isNull(); }
    QImage image() const { return _image; }

    // The user's own ways in; each reports a refused image with an alert and leaves the view as it was.
    bool chooseFile();
    bool takeFile(const QString &path);
    bool takeImage(const QImage &image);
    bool takeBytes(const QByteArray &bytes);
    void paste();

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
    void showCurrent();
    void refuse(const QString &detail);

    QByteArray _data;
    QImage _image;
    QImage _placeholder;
};
