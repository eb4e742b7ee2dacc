/*
 * Turns the text of the picture table into a checked list of pictures and mask/sprite pairs, and
 * turns that list into the resource lists for rcc. Reading goes through parseManifest, which
 * gathers problems as messages in the result instead of stopping, so a caller must see that errors
 * is empty before relying on the rest. Picture lines are checked first and pairs afterwards
 * against the pictures that were accepted. A picture's group then decides both its container and
 * whether it keeps transparency.
 */
#include "Manifest.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamWriter>

namespace assets {

namespace {

// Names become file names and resource aliases.
bool validName(const QString &name)
{
    // Explicit ranges keep out accented letters, dots and slashes, and the plus sign rejects an
    // empty name.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]+$"));
    return re.match(name).hasMatch();
}

// Writes to value even on failure: text that is not a number, or is too large for an int, leaves 0
// there. Callers drop the picture in that case.
bool positive(const QString &field, int *value)
{
    bool ok = false;
    *value = field.toInt(&ok);
    return ok && *value > 0;
}

// Matching is case-sensitive, and an unknown word leaves group untouched.
bool groupOf(const QString &field, Group *group)
{
    if (field == QLatin1String("library"))
        *group = Group::Library;
    else if (field == QLatin1String("layout"))
        *group = Group::Layout;
    else if (field == QLatin1String("cursor"))
        *group = Group::Cursor;
    else if (field == QLatin1String("icon"))
        *group = Group::Icon;
    else
        return false;
    return true;
}

} // namespace

// Gives null for an unknown name. The pointer leads into pictures, so it must not be kept across a
// change to that list.
const Picture *Manifest::find(const QString &name) const
{
    for (const Picture &p : pictures)
        if (p.name == name)
            return &p;
    return nullptr;
}

Manifest parseManifest(const QString &text)
{
    Manifest m;
    // Keeps the line number with the pair, so an error found after the main loop can still point
    // to its line.
    struct PairLine {
        int line;
        Pair pair;
    };
    QList<PairLine> pairLines;
    QHash<QString, int> firstLine;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const int number = i + 1;
        // Trimming also drops a carriage return left by Windows line endings. Skipped lines still
        // count in the numbering, and # starts a comment only at the beginning of a line.
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Only records the message; each use must itself leave the line. The line's text is filled
        // in last, so a % in it is not taken for a placeholder.
        auto fail = [&](const QString &why) {
            m.errors << QStringLiteral("line %1: %2: %3").arg(number).arg(why, line);
        };
        const QStringList f = line.split(blanks); // trimmed, so no empty fields
        // This makes "pair" a reserved word: a picture of that name cannot be listed.
        if (f[0] == QLatin1String("pair")) {
            if (f.size() != 3)
                fail(QStringLiteral("a pair names a mask and a sprite"));
            else
                pairLines.append({number, {f[1], f[2]}});
            continue;
        }
        if (f.size() < 4 || f.size() > 5) {
            fail(QStringLiteral("expected NAME WIDTH HEIGHT GROUP [CELLS]"));
            continue;
        }
        Picture p;
        p.name = f[0];
        if (!validName(p.name)) {
            fail(QStringLiteral("names are letters, digits and _"));
            continue;
        }
        if (!positive(f[1], &p.width) || !positive(f[2], &p.height)) {
            fail(QStringLiteral("width and height are positive whole numbers"));
            continue;
        }
        if (!groupOf(f[3], &p.group)) {
            fail(QStringLiteral("the group is library, layout, cursor or icon"));
            continue;
        }
        // With four fields, cells keeps the value Picture starts with, which must not be zero
        // because the next check divides by it.
        if (f.size() == 5 && !positive(f[4], &p.cells)) {
            fail(QStringLiteral("the cell count is a positive whole number"));
            continue;
        }
        // A width of 96 with 4 cells gives 24 each, while 100 with 3 leaves 1 over and is refused.
        if (p.width % p.cells != 0) {
            fail(QStringLiteral("the width does not split into whole cells"));
            continue;
        }
        // Checked last, so a line rejected for another reason does not claim its name. Of two good
        // lines, the first stays.
        if (firstLine.contains(p.name)) {
            fail(QStringLiteral("already listed on line %1").arg(firstLine.value(p.name)));
            continue;
        }
        firstLine.insert(p.name, number);
        m.pictures.append(p);
    }
    // Pairs may come before the pictures they name.
    for (const PairLine &pl : pairLines) {
        // These pointers hold because pictures no longer changes here. A picture whose own line
        // was rejected is not found, so its pair is reported too.
        const Picture *mask = m.find(pl.pair.mask);
        const Picture *sprite = m.find(pl.pair.sprite);
        const QString line = QStringLiteral("pair %1 %2").arg(pl.pair.mask, pl.pair.sprite);
        if (!mask || !sprite)
            m.errors << QStringLiteral("line %1: a pair names pictures of the table: %2").arg(pl.line).arg(line);
        else if (mask->width != sprite->width || mask->height != sprite->height)
            m.errors << QStringLiteral("line %1: mask and sprite differ in size: %2").arg(pl.line).arg(line);
        else
            m.pairs.append(pl.pair);
    }
    return m;
}

// A file that cannot be opened comes back as an error in the manifest, so callers have one place
// to check.
Manifest readManifest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        Manifest m;
        m.errors << QStringLiteral("cannot open %1").arg(path);
        return m;
    }
    return parseManifest(QString::fromUtf8(file.readAll()));
}

// Cursors and icons go with the layout pictures; only the library group has its own container.
Container containerOf(Group group)
{
    return group == Group::Library ? Container::Library : Container::Layout;
}

bool hasAlpha(Group group)
{
    return group == Group::Cursor || group == Group::Icon;
}

QString packedFileName(const Picture &picture)
{
    return picture.name + QStringLiteral(".spx");
}

// Each picture lands in exactly one of the two lists. Its alias drops the file extension, so a
// library picture is found as :/NAME and the others as :/layout/NAME.
QByteArray resourceCollection(const Manifest &manifest, Container container, const QString &packedDir)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartElement(QStringLiteral("RCC"));
    xml.writeStartElement(QStringLiteral("qresource"));
    xml.writeAttribute(QStringLiteral("prefix"),
                       container == Container::Library ? QStringLiteral("/") : QStringLiteral("/layout"));
    const QDir dir(packedDir);
    for (const Picture &p : manifest.pictures) {
        if (containerOf(p.group) != container)
            continue;
        xml.writeStartElement(QStringLiteral("file"));
        xml.writeAttribute(QStringLiteral("alias"), p.name);
        // rcc resolves relative paths from the list's own directory, hence the absolute path.
        xml.writeCharacters(dir.absoluteFilePath(packedFileName(p)));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    out.append('\n');
    return out;
}

} // namespace assets
