// assetgen MANIFEST OUTPUT_DIR RESOURCE_DIR
// Renders every picture named in MANIFEST at exactly its size into OUTPUT_DIR/NAME.png and
// OUTPUT_DIR/packed/, draws OUTPUT_DIR/contact-sheet.png with all of them, copies the table to
// OUTPUT_DIR/manifest.txt for the tests and writes RESOURCE_DIR/vlres.qrc and layout.qrc, the
// lists rcc packs. The build learns what a picture's outputs are from here, never by parsing
// the table itself.
#include "Gen.h"
#include "Manifest.h"
#include "platform/PackedPicture.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

using gen::Entry;

// Stops the whole run through qFatal if the file cannot be opened or takes fewer bytes than given,
// so callers have no result to check.
static void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Needs images in the same order and number as entries, because both are read with the same index.
// Only the picture and its labels are drawn here; nothing is written to disk.
static QImage contactSheet(const QList<Entry> &entries, const QList<QImage> &images)
{
    const int columns = 6, cellW = 250, thumbH = 150, labelH = 30;
    // Rounds up so a partly filled last row still gets its space: 13 entries give (13 + 5) / 6 = 3
    // rows, and a sheet 3 * 180 + 10 = 550 pixels high.
    const int rows = (int(entries.size()) + columns - 1) / columns;
    QImage sheet = gen::opaque(columns * cellW, rows * (thumbH + labelH) + 10, QColor(64, 64, 70));
    QPainter p;
    gen::begin(p, sheet);
    for (int i = 0; i < entries.size(); ++i) {
        // Fills row by row: entry 7 falls in column 1 of row 1, so its cell starts at x 250, y
        // 190.
        const QRect cell((i % columns) * cellW, (i / columns) * (thumbH + labelH) + 10, cellW, thumbH);
        const QImage &img = images[i];
        QSize s = img.size();
        // Pictures are only ever shrunk, so small ones show at their true size. One of 460 x 140
        // becomes 230 x 70.
        if (s.width() > cellW - 20 || s.height() > thumbH - 10)
            s.scale(cellW - 20, thumbH - 10, Qt::KeepAspectRatio);
        // Centred across the cell but standing on its lower edge, so the labels sit at the same
        // distance below tall and short pictures.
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
    // Painting has to finish before the image is handed back, since the painter would otherwise
    // still be active on it at the return.
    p.end();
    return sheet;
}

int main(int argc, char **argv)
{
    // Fonts and text drawing need the application object. It also removes the options Qt
    // recognises from argc and argv, so the count below sees only what is left.
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: assetgen MANIFEST OUTPUT_DIR RESOURCE_DIR\n");
        return 2;
    }
    const QString manifestPath = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    const QString resources = QString::fromLocal8Bit(argv[3]);
    const assets::Manifest manifest = assets::readManifest(manifestPath);
    // All the table's errors are printed together, and the run stops before any directory is made.
    if (!manifest.errors.isEmpty()) {
        for (const QString &error : manifest.errors)
            std::fprintf(stderr, "%s: %s\n", qPrintable(manifestPath), qPrintable(error));
        return 1;
    }
    const QList<Entry> &entries = manifest.pictures;
    const QString packedDir = out + QStringLiteral("/packed");
    QDir().mkpath(packedDir);
    QDir().mkpath(resources);
    QList<QImage> images;
    int failures = 0;
    for (const Entry &e : entries) {
        const gen::Renderer *r = gen::rendererFor(e.name);
        if (!r) {
            std::fprintf(stderr, "assetgen: no drawing for %s\n", qPrintable(e.name));
            ++failures;
            // The placeholder keeps images in step with entries, and magenta marks the gap on the
            // contact sheet. No PNG or packed file is written for this entry.
            images.append(gen::opaque(e.width, e.height, Qt::magenta));
            continue;
        }
        QImage img = (*r)(e);
        if (img.size() != QSize(e.width, e.height)) {
            std::fprintf(stderr, "assetgen: %s drawn %dx%d, manifest says %dx%d\n", qPrintable(e.name),
                         img.width(), img.height(), e.width, e.height);
            // A wrong size fails the run at the end, yet the picture is still saved and shown so
            // that it can be looked at.
            ++failures;
        }
        const bool alpha = assets::hasAlpha(e.group);
        if (alpha) {
            // The hot spot travels as text attached to the image. It is read before the conversion
            // and set again after it, so both the PNG and the packed form are made from an image
            // that carries it.
            const QString hot = img.text(QStringLiteral("hotspot"));
            img = img.convertToFormat(QImage::Format_ARGB32);
            if (!hot.isEmpty())
                img.setText(QStringLiteral("hotspot"), hot);
        } else {
            img = img.convertToFormat(QImage::Format_RGB32);
        }
        if (!img.save(out + QStringLiteral("/") + e.name + QStringLiteral(".png")))
            qFatal("cannot write %s", qPrintable(e.name));
        // The program reads its pictures as plain pixels: no decoding at start-up. Cursors keep
        // their transparency and hot spot in the same container.
        const QString packed = packedDir + QStringLiteral("/") + assets::packedFileName(e);
        QFile file(packed);
        if (!file.open(QIODevice::WriteOnly) || file.write(platform::packPicture(img)) < 0)
            qFatal("cannot write %s", qPrintable(packed));
        images.append(img);
    }
    // Drawn even when some pictures failed, as the sheet helps to find them.
    if (!contactSheet(entries, images).save(out + QStringLiteral("/contact-sheet.png")))
        qFatal("cannot write the contact sheet");
    if (failures)
        return 1;
    // Written last: they are what the build checks, so a failed run is redone next time.
    QFile source(manifestPath);
    // Opened without text translation, so the copy matches the table byte for byte, line endings
    // included.
    if (!source.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(manifestPath));
    writeFile(out + QStringLiteral("/manifest.txt"), source.readAll());
    writeFile(resources + QStringLiteral("/vlres.qrc"),
              assets::resourceCollection(manifest, assets::Container::Library, packedDir));
    writeFile(resources + QStringLiteral("/layout.qrc"),
              assets::resourceCollection(manifest, assets::Container::Layout, packedDir));
    return 0;
}
