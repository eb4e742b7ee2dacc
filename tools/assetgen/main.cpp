// assetgen SOURCE_DIR OUTPUT_DIR
// Renders every picture named in SOURCE_DIR/manifest.txt at exactly its size into
// OUTPUT_DIR/NAME.png and draws OUTPUT_DIR/contact-sheet.png with all of them.
#include "Gen.h"
#include "platform/PackedPicture.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

using gen::Entry;

static QList<Entry> readManifest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot open %s", qPrintable(path));
    QList<Entry> entries;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1String("pair ")))
            continue;
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() < 4)
            qFatal("bad manifest line: %s", qPrintable(line));
        Entry e;
        e.name = f[0];
        e.width = f[1].toInt();
        e.height = f[2].toInt();
        e.group = f[3];
        e.cells = f.size() > 4 ? f[4].toInt() : 1;
        entries.append(e);
    }
    return entries;
}

static QImage contactSheet(const QList<Entry> &entries, const QList<QImage> &images)
{
    const int columns = 6, cellW = 250, thumbH = 150, labelH = 30;
    const int rows = (int(entries.size()) + columns - 1) / columns;
    QImage sheet = gen::opaque(columns * cellW, rows * (thumbH + labelH) + 10, QColor(64, 64, 70));
    QPainter p;
    gen::begin(p, sheet);
    for (int i = 0; i < entries.size(); ++i) {
        const QRect cell((i % columns) * cellW, (i / columns) * (thumbH + labelH) + 10, cellW, thumbH);
        const QImage &img = images[i];
        QSize s = img.size();
        if (s.width() > cellW - 20 || s.height() > thumbH - 10)
            s.scale(cellW - 20, thumbH - 10, Qt::KeepAspectRatio);
        const QRect target(cell.center().x() - s.width() / 2, cell.bottom() - s.height(), s.width(), s.height());
        p.fillRect(target.adjusted(-1, -1, 1, 1), QColor(20, 20, 20));
        p.drawImage(target, img);
        p.setPen(Qt::white);
        p.setFont(gen::latin(12));
        p.drawText(QRect(cell.left(), cell.bottom() + 2, cellW, 14), Qt::AlignHCenter,
                   entries[i].name);
        p.setPen(QColor(190, 190, 200));
        p.setFont(gen::latin(10));
        p.drawText(QRect(cell.left(), cell.bottom() + 15, cellW, 14), Qt::AlignHCenter,
                   QStringLiteral("%1 x %2%3").arg(entries[i].width).arg(entries[i].height)
                       .arg(entries[i].cells > 1 ? QStringLiteral(", %1 cells").arg(entries[i].cells) : QString()));
    }
    p.end();
    return sheet;
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: assetgen SOURCE_DIR OUTPUT_DIR\n");
        return 2;
    }
    gen::sourceDir() = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);
    QDir().mkpath(out + QStringLiteral("/packed"));
    const QList<Entry> entries = readManifest(gen::sourceDir() + QStringLiteral("/manifest.txt"));
    QList<QImage> images;
    int failures = 0;
    for (const Entry &e : entries) {
        const gen::Renderer *r = gen::rendererFor(e.name);
        if (!r) {
            std::fprintf(stderr, "assetgen: no drawing for %s\n", qPrintable(e.name));
            ++failures;
            images.append(gen::opaque(e.width, e.height, Qt::magenta));
            continue;
        }
        QImage img = (*r)(e);
        if (img.size() != QSize(e.width, e.height)) {
            std::fprintf(stderr, "assetgen: %s drawn %dx%d, manifest says %dx%d\n", qPrintable(e.name),
                         img.width(), img.height(), e.width, e.height);
            ++failures;
        }
        if (e.group == QLatin1String("cursor")) {
            const QString hot = img.text(QStringLiteral("hotspot"));
            img = img.convertToFormat(QImage::Format_ARGB32);
            img.setText(QStringLiteral("hotspot"), hot);
        } else {
            img = img.convertToFormat(QImage::Format_RGB32);
        }
        if (!img.save(out + QStringLiteral("/") + e.name + QStringLiteral(".png")))
            qFatal("cannot write %s", qPrintable(e.name));
        // The program reads its pictures as plain pixels: no decoding at start-up.
        // Cursors keep PNG for their transparency and hot spot.
        const bool cursor = e.group == QLatin1String("cursor");
        const QString packed = out + QStringLiteral("/packed/") + e.name +
                               (cursor ? QStringLiteral(".png") : QStringLiteral(".spx"));
        if (cursor) {
            if (!img.save(packed))
                qFatal("cannot write %s", qPrintable(packed));
        } else {
            QFile file(packed);
            if (!file.open(QIODevice::WriteOnly) || file.write(platform::packPicture(img)) < 0)
                qFatal("cannot write %s", qPrintable(packed));
        }
        images.append(img);
    }
    if (!contactSheet(entries, images).save(out + QStringLiteral("/contact-sheet.png")))
        qFatal("cannot write the contact sheet");
    return failures ? 1 : 0;
}
