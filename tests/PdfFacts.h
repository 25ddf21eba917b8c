#pragma once
// What a printing test reads back from the PDF it printed: how many pages, and the size of the first page's
// media box in points.

#include <QFile>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>

struct PdfFacts {
    int pages = 0;
    QSizeF firstMediaBox;
};

// No file reads as no pages, so the comparison that follows fails.
inline PdfFacts readPdf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromLatin1(f.readAll());
    PdfFacts facts;
    facts.pages = int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
    const QRegularExpressionMatch box = QRegularExpression(
        QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)")).match(text);
    if (box.hasMatch())
        facts.firstMediaBox = QSizeF(box.captured(3).toDouble() - box.captured(1).toDouble(),
                                     box.captured(4).toDouble() - box.captured(2).toDouble());
    return facts;
}
