// The few faces a control keeps: which are drawn again and which are put down as kept.
#include "kit/KeptFaces.h"

#include <gtest/gtest.h>

#include <QColor>

#include <string>

namespace {

// Each look draws its own colour, so a face that comes back for the wrong look shows it.
QRgb colourOf(int look) { return QColor::fromHsv((look * 47) % 360, 200, 200).rgb(); }

const QImage &faceFor(kit::KeptFaces<int> &faces, int look, QSize size = {8, 4}, qreal ratio = 1)
{
    return faces.face(look, size, ratio, [look](QPainter &p) { p.fillRect(QRect(0, 0, 8, 4), QColor(colourOf(look))); });
}

TEST(KeptFaces, DrawsALookOnlyWhenItIsNotKept)
{
    struct Case {
        const char *name;
        std::size_t capacity;
        std::vector<int> looks;
        int drawn;
    } cases[] = {
        {"one look, many paints", 2, {1, 1, 1, 1}, 1},
        {"two looks in turn fit two places", 2, {1, 2, 1, 2, 1, 2}, 2},
        {"three looks in turn do not fit two", 2, {1, 2, 3, 1, 2, 3}, 6},
        {"a look used again is kept over an older one", 2, {1, 2, 1, 3, 1, 2}, 4},
        {"one place holds only the last look", 1, {1, 2, 1}, 3},
    };
    for (const Case &c : cases) {
        kit::KeptFaces<int> faces(c.capacity);
        for (int look : c.looks) {
            const QImage &face = faceFor(faces, look);
            EXPECT_EQ(face.pixel(0, 0), colourOf(look)) << c.name << ", look " << look;
        }
        EXPECT_EQ(faces.drawn(), c.drawn) << c.name;
        EXPECT_LE(faces.kept(), c.capacity) << c.name;
    }
}

TEST(KeptFaces, SizeAndRatioArePartOfTheLook)
{
    kit::KeptFaces<int> faces(4);
    const QImage &small = faceFor(faces, 1, {8, 4}, 1);
    EXPECT_EQ(small.size(), QSize(8, 4));
    const QImage &sharp = faceFor(faces, 1, {8, 4}, 2);
    EXPECT_EQ(sharp.size(), QSize(16, 8));
    EXPECT_EQ(sharp.devicePixelRatio(), 2);
    // The logical drawing covers the whole picture at either ratio.
    EXPECT_EQ(sharp.pixel(15, 7), colourOf(1));
    const QImage &wide = faceFor(faces, 1, {10, 4}, 1);
    EXPECT_EQ(wide.size(), QSize(10, 4));
    // Outside the drawing the face stays see-through.
    EXPECT_EQ(qAlpha(wide.pixel(9, 0)), 0);
    EXPECT_EQ(faces.drawn(), 3);
    faceFor(faces, 1, {8, 4}, 2);
    EXPECT_EQ(faces.drawn(), 3);
    faces.clear();
    faceFor(faces, 1, {8, 4}, 2);
    EXPECT_EQ(faces.drawn(), 4);
}

} // namespace
