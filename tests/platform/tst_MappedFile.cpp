// A file read through its mapping: the bytes are the file's, pages handed back come back when looked at
// again, and a file cut short under the reader reads as zeros and says so instead of ending the program.
#include "platform/MappedFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

class TestMappedFile : public QObject {
    Q_OBJECT
private:
    QTemporaryDir _dir;
    const qint64 _page = sysconf(_SC_PAGESIZE);

    // Bytes that differ from page to page and from one offset to the next, never zero.
    static QByteArray pattern(qint64 size)
    {
        QByteArray bytes(size, Qt::Uninitialized);
        for (qint64 i = 0; i < size; ++i)
            bytes[i] = char(1 + (i * 7 + i / 4096) % 251);
        return bytes;
    }
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = _dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void pagesHandedBackComeBackFromTheFile()
    {
        const QByteArray bytes = pattern(5 << 20);
        QFile file(write(QStringLiteral("read.bin"), bytes));
        QVERIFY(file.open(QIODevice::ReadOnly));
        MappedFile mapped(file);
        QVERIFY(mapped.isMapped());
        QCOMPARE(mapped.bytes().size(), bytes.size());
        // A reader going through, handing back as it goes, then looking again at what it passed.
        for (qint64 at = 0; at < bytes.size(); at += 100'000) {
            QCOMPARE(mapped.bytes()[at], bytes[at]);
            mapped.readUpTo(at);
        }
        mapped.readUpTo(bytes.size());
        QVERIFY(mapped.bytes() == QByteArrayView(bytes));
        QVERIFY(!mapped.failed());
    }

    void aFileCutShortReadsAsZerosAndFails()
    {
        const QByteArray bytes = pattern(8 * _page);
        const QString path = write(QStringLiteral("cut.bin"), bytes);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        MappedFile mapped(file);
        QVERIFY(mapped.isMapped());
        QCOMPARE(mapped.bytes()[0], bytes[0]);
        // Another program cuts the file short while it is read.
        QVERIFY(QFile::resize(path, 2 * _page));
        QCOMPARE(mapped.bytes()[_page + 1], bytes[_page + 1]);
        QVERIFY(!mapped.failed());
        QCOMPARE(mapped.bytes()[5 * _page + 3], '\0');
        QCOMPARE(mapped.bytes()[7 * _page], '\0');
        QVERIFY(mapped.failed());

        // The next file mapped starts afresh.
        QFile other(write(QStringLiteral("whole.bin"), bytes));
        QVERIFY(other.open(QIODevice::ReadOnly));
        MappedFile next(other);
        QVERIFY(next.isMapped());
        QVERIFY(next.bytes() == QByteArrayView(bytes));
        QVERIFY(!next.failed());
    }

    void filesThatCannotBeMappedAreLeftToARead()
    {
        QFile empty(write(QStringLiteral("empty.bin"), {}));
        QVERIFY(empty.open(QIODevice::ReadOnly));
        QVERIFY(!MappedFile(empty).isMapped());
        QFile closed(write(QStringLiteral("closed.bin"), pattern(100)));
        QVERIFY(!MappedFile(closed).isMapped());
    }

    void manyFilesMappedAtOnce()
    {
        // More than the guard keeps at once: the ones past it are read as usual, and each slot is freed.
        const QByteArray bytes = pattern(3 * _page);
        std::vector<std::unique_ptr<QFile>> files;
        std::vector<std::unique_ptr<MappedFile>> maps;
        int mappedCount = 0;
        for (int i = 0; i < 12; ++i) {
            files.push_back(std::make_unique<QFile>(write(QStringLiteral("many%1.bin").arg(i), bytes)));
            QVERIFY(files.back()->open(QIODevice::ReadOnly));
            maps.push_back(std::make_unique<MappedFile>(*files.back()));
            if (maps.back()->isMapped()) {
                ++mappedCount;
                QVERIFY(maps.back()->bytes() == QByteArrayView(bytes));
            }
        }
        QVERIFY(mappedCount >= 1);
        QVERIFY(mappedCount < 12);
        maps.clear();
        MappedFile again(*files.front());
        QVERIFY(again.isMapped());
    }
};

QTEST_GUILESS_MAIN(TestMappedFile)
#include "tst_MappedFile.moc"
