#pragma once
// The picture table, assets/pictures/manifest.txt. One picture a line,
//   NAME WIDTH HEIGHT GROUP [CELLS]
// plus "pair MASK SPRITE" lines and "#" comment lines. The renderer, the resource lists of the
// build and the tests all read it here, so they cannot disagree about what a line means.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace assets {

enum class Group {
    Library, // the bitmap library vlres.dll
    Layout,  // compiled into the program
    Cursor,  // compiled into the program, ARGB with a "hotspot" text key
    Icon,    // the program's icon, ARGB: compiled into the program (the windows' icon) and
             // installed into the desktop's icon theme from the preview folder
};

struct Picture {
    QString name;
    int width = 0;
    int height = 0;
    Group group = Group::Layout;
    int cells = 1; // strips: cells side by side, each width / cells wide
};

// Sprites drawn as mask (AND) then picture (OR).
struct Pair {
    QString mask;
    QString sprite;
};

struct Manifest {
    QList<Picture> pictures;
    QList<Pair> pairs;
    QStringList errors; // "line N: ...", one for every line that was not taken
    const Picture *find(const QString &name) const;
};

Manifest parseManifest(const QString &text);
Manifest readManifest(const QString &path);

// Which of the two containers holds the picture.
enum class Container { Library, Layout };
Container containerOf(Group group);

// Whether the picture keeps its transparency (cursors and icons).
bool hasAlpha(Group group);

// File name in the packed folder: plain pixels (.spx); cursors and icons keep their alpha (and a
// cursor its hot spot) in the same container.
QString packedFileName(const Picture &picture);

// The Qt resource collection (.qrc) of one container, with every picture of it aliased by its
// name: vlres.dll under "/", the program's pictures under "/layout".
QByteArray resourceCollection(const Manifest &manifest, Container container, const QString &packedDir);

} // namespace assets
