// The picture table's reader, shared by the renderer and these tests: what a line means, which
// lines it refuses (and says where), and the resource lists rcc packs from it.
#include "Manifest.h"
#include "support/NamedRows.h"

#include <QMap>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace assets;
using testing_support::NamedRow;
using testing_support::RowName;

namespace {

TEST(ManifestReader, TakesEveryKindOfLine)
{
    // Pairs may precede their pictures, fields may be separated by tabs, lines end in CRLF.
    const Manifest m = parseManifest(QStringLiteral("# comment\r\n"
                                                    "pair Mask Sprite\r\n"
                                                    "\r\n"
                                                    "  Strip   132\t24 layout 11\r\n"
                                                    "Bitmap 528 352 library\r\n"
                                                    "Mask 26 107 layout\n"
                                                    "Sprite 26 107 layout\n"
                                                    "cursor200 32 32 cursor\n"
                                                    "icon48 48 48 icon\n"));
    // ASSERT rather than EXPECT for the error list and the counts, because the lines below index
    // into pictures and pairs and would read out of bounds if the table came back short.
    ASSERT_TRUE(m.errors.isEmpty()) << qPrintable(m.errors.join(QLatin1Char('\n')));
    // Nine lines give six pictures: the comment, the blank line and the pair add none. Order is
    // kept, so Strip is 0, Bitmap 1, Mask 2, Sprite 3, cursor200 4 and icon48 5.
    ASSERT_EQ(m.pictures.size(), 6);
    const Picture &strip = m.pictures[0];
    EXPECT_EQ(strip.name, QStringLiteral("Strip"));
    EXPECT_EQ(strip.width, 132);
    EXPECT_EQ(strip.height, 24);
    EXPECT_EQ(strip.group, Group::Layout);
    EXPECT_EQ(strip.cells, 11);
    EXPECT_EQ(m.pictures[1].group, Group::Library);
    EXPECT_EQ(m.pictures[1].cells, 1) << "no cell count is one cell";
    EXPECT_EQ(m.pictures[4].group, Group::Cursor);
    EXPECT_EQ(m.pictures[5].group, Group::Icon);
    ASSERT_EQ(m.pairs.size(), 1);
    EXPECT_EQ(m.pairs[0].mask, QStringLiteral("Mask"));
    EXPECT_EQ(m.pairs[0].sprite, QStringLiteral("Sprite"));
    // Compares addresses, not contents: find must hand back the element inside m.pictures itself,
    // so its result is tied to the manifest's lifetime.
    EXPECT_EQ(m.find(QStringLiteral("Sprite")), &m.pictures[3]);
    EXPECT_EQ(m.find(QStringLiteral("sprite")), nullptr) << "names are case sensitive, like resource aliases";
}

// One refused line and what remains of the table after it. NamedRow is a base of this aggregate,
// so the name takes its own inner braces in the rows below.
struct BadLine : NamedRow {
    const char *line;     // follows two good lines, so it is line 3
    const char *fragment; // of the error message
    // Two for the good lines alone. A row may hold several lines, and a good one among them still
    // counts, which is why PairOfTwoSizes expects 3.
    int pictures;         // taken in all
};

class ManifestRefuses : public ::testing::TestWithParam<BadLine> {};

// Puts the row's text behind two good lines and checks that one bad line costs only itself: a
// single error, the right line number, no pair, and the other pictures intact.
TEST_P(ManifestRefuses, TheLineAndSaysWhere)
{
    const BadLine &row = GetParam();
    const Manifest m = parseManifest(QStringLiteral("Good 10 20 layout\nOther 10 20 library\n") +
                                     QString::fromLatin1(row.line) + QLatin1Char('\n'));
    // Exactly one error: a refused line must not set off a second complaint. It is also what makes
    // errors[0] valid below.
    ASSERT_EQ(m.errors.size(), 1) << qPrintable(m.errors.join(QLatin1Char('\n')));
    EXPECT_TRUE(m.errors[0].startsWith(QStringLiteral("line 3: "))) << qPrintable(m.errors[0]);
    EXPECT_TRUE(m.errors[0].contains(QLatin1String(row.fragment))) << qPrintable(m.errors[0]);
    EXPECT_EQ(m.pictures.size(), row.pictures);
    EXPECT_TRUE(m.pairs.isEmpty());
    EXPECT_NE(m.find(QStringLiteral("Good")), nullptr) << "the good lines are still taken";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ManifestRefuses,
    ::testing::Values(BadLine{{"TooFewFields"}, "VL1 528 library", "NAME WIDTH HEIGHT GROUP", 2},
                      BadLine{{"TooManyFields"}, "GL 1584 187 library 8 9", "NAME WIDTH HEIGHT GROUP", 2},
                      BadLine{{"WidthNotANumber"}, "VL1 52x 352 library", "positive whole numbers", 2},
                      BadLine{{"ZeroWidth"}, "VL1 0 352 library", "positive whole numbers", 2},
                      BadLine{{"NegativeHeight"}, "VL1 528 -3 library", "positive whole numbers", 2},
                      BadLine{{"UnknownGroup"}, "VL1 528 352 libary", "library, layout, cursor or icon", 2},
                      BadLine{{"ZeroCells"}, "GL 1584 187 library 0", "cell count", 2},
                      BadLine{{"CellsNotANumber"}, "GL 1584 187 library eight", "cell count", 2},
                      BadLine{{"WidthNotWholeCells"}, "GL 1585 187 library 8", "whole cells", 2},
                      BadLine{{"NameWithAPath"}, "../VL1 528 352 library", "letters, digits and _", 2},
                      BadLine{{"NameWithADot"}, "VL1.png 528 352 library", "letters, digits and _", 2},
                      BadLine{{"ListedTwice"}, "Good 30 40 library", "already listed on line 1", 2},
                      BadLine{{"PairWithoutSprite"}, "pair Good", "a mask and a sprite", 2},
                      BadLine{{"PairOfAnUnknownPicture"}, "pair Good Ghost", "pictures of the table", 2},
                      BadLine{{"PairOfTwoSizes"}, "pair Good Good2\nGood2 10 21 layout", "differ in size", 3}),
    RowName());

// An unreadable path has to show up in errors. A caller that looked only at an empty picture list
// could not tell it from a table with nothing in it.
TEST(ManifestReader, AMissingFileIsAnErrorNotAnEmptyTable)
{
    const Manifest m = readManifest(QStringLiteral("/nonexistent/manifest.txt"));
    ASSERT_EQ(m.errors.size(), 1);
    EXPECT_TRUE(m.errors[0].contains(QLatin1String("/nonexistent/manifest.txt")));
}

// What a .qrc holds: prefix and alias -> file of every entry.
struct Collection {
    // One entry for each qresource element in document order, so a repeated or split section shows
    // as an extra prefix.
    QStringList prefixes;
    // Keyed by alias and therefore independent of the order in the list; a repeated alias would
    // keep just its last file.
    QMap<QString, QString> files;
};

// Walks the XML token by token and reacts to start elements alone. Going through a real XML
// reader, rather than searching the text, is what proves that escaped names come back whole.
Collection readCollection(const QByteArray &qrc)
{
    Collection c;
    QXmlStreamReader xml(qrc);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("qresource")) {
            c.prefixes << xml.attributes().value(QLatin1String("prefix")).toString();
        } else if (xml.name() == QLatin1String("file")) {
            // The alias is taken before the text is read: readElementText moves the reader on to
            // the closing tag, where the attributes are gone.
            const QString alias = xml.attributes().value(QLatin1String("alias")).toString();
            c.files.insert(alias, xml.readElementText());
        }
    }
    // Malformed XML also ends the loop, so the error is checked afterwards. It must be EXPECT,
    // since ASSERT needs a function returning void. What was read up to then is still returned.
    EXPECT_FALSE(xml.hasError()) << qPrintable(xml.errorString());
    return c;
}

// The expected content of one container: its single prefix and its entries.
struct ContainerRow : NamedRow {
    Container container;
    const char *prefix;
    QMap<QString, QString> files; // alias -> file under the packed folder
};

class ResourceCollection : public ::testing::TestWithParam<ContainerRow> {};

// Builds both containers from one table that has pictures of all four groups, so a picture packed
// into the wrong container shows up as an extra entry there and a missing one in its own.
TEST_P(ResourceCollection, HoldsExactlyItsPicturesUnderTheirNames)
{
    const ContainerRow &row = GetParam();
    const Manifest m = parseManifest(QStringLiteral("VL1 528 352 library\n"
                                                    "GL 1584 187 library 8\n"
                                                    "imgTitle 443 39 layout\n"
                                                    "digits 132 24 layout 11\n"
                                                    "cursor200 32 32 cursor\n"
                                                    "icon48 48 48 icon\n"));
    ASSERT_TRUE(m.errors.isEmpty());
    // A folder name XML must escape: the list has to survive it.
    const QString packed = QStringLiteral("/build & co/pictures/packed");
    // The list is written and read back, so "&" in the folder must leave as an entity and return
    // as "&".
    const Collection c = readCollection(resourceCollection(m, row.container, packed));
    EXPECT_EQ(c.prefixes, QStringList{QLatin1String(row.prefix)});
    QMap<QString, QString> expected;
    for (auto it = row.files.cbegin(); it != row.files.cend(); ++it)
        expected.insert(it.key(), packed + QLatin1Char('/') + it.value());
    // Map equality works both ways: a missing picture, an extra one or a wrong path each fail.
    EXPECT_EQ(c.files, expected);
}

// The two rows share out the six pictures without overlap: two library pictures under "/", and the
// layout, cursor and icon groups together under "/layout". A picture "GL" is expected as alias GL
// with the file GL.spx in the packed folder.
INSTANTIATE_TEST_SUITE_P(
    Containers, ResourceCollection,
    ::testing::Values(ContainerRow{{"BitmapLibrary"}, Container::Library, "/",
                                   {{"VL1", "VL1.spx"}, {"GL", "GL.spx"}}},
                      ContainerRow{{"ProgramPicturesCursorsAndIcons"}, Container::Layout, "/layout",
                                   {{"imgTitle", "imgTitle.spx"}, {"digits", "digits.spx"},
                                    {"cursor200", "cursor200.spx"}, {"icon48", "icon48.spx"}}}),
    RowName());

} // namespace
