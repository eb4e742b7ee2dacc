// The demonstration pictures fit the light paths the program draws over them: the rays end on
// the collimating mirror, the beams meet the grating's face, and the lines on each screen stand
// where that position's beams arrive.
#include "platform/ImageControl.h"
#include "support/QtPrint.h"
#include "theory/Mirrow.h"
#include "theory/Theory.h"
#include "theory/rules/Paths.h"
#include "theory/rules/Ray.h"

#include <QColor>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Some pixel within `radius` of p satisfies `test`.
template <class Test>
bool near(const QImage &image, QPoint p, int radius, Test test)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (image.rect().contains(q) && test(QColor(image.pixel(q))))
                return true;
        }
    return false;
}

bool bright(const QColor &c)
{
    return c.red() + c.green() + c.blue() > 420;
}

// The last dot of a ray: the first at or beyond its end.
QPoint lastDot(QPoint from, QPoint to)
{
    int x = from.x();
    while (x < to.x())
        x += 5;
    return {x, theory::rayRow(from, to, x)};
}

TEST(TheoryPictures, RaysEndOnTheCollimatingMirror)
{
    theory::TfrmMirrowSystem w;
    const QImage picture = w.imgShow->image(); // before any ray; every scene has the same mirror
    for (int scene = theory::firstScene; scene <= theory::lastScene; ++scene) {
        for (const theory::RaySegment &ray : theory::sceneRays(scene)) {
            if (ray.to.x() < 365)
                continue; // ends at a lens or above the picture
            SCOPED_TRACE(testing::Message() << "scene " << scene << " ray to " << ray.to.x() << "," << ray.to.y());
            EXPECT_TRUE(near(picture, ray.to, 4, bright));
        }
    }
}

TEST(TheoryPictures, BeamsMeetTheGratingFaceAtEveryPosition)
{
    theory::TfrmTheory w;
    for (int k = 0; k < theory::gratingPositions; ++k) {
        SCOPED_TRACE(k);
        if (k > 0)
            w.Label1MouseDown(Qt::RightButton);
        const QImage picture = w.imgShow->image();
        for (const theory::Beam &beam : theory::beamsAt(k)) {
            if (beam.p2 == QPoint(270, 140)) {
                EXPECT_TRUE(near(picture, beam.p2, 2, bright)) << beam.name;
            }
        }
    }
}

TEST(TheoryPictures, ScreenLinesStandWhereTheColouredBeamsArrive)
{
    theory::TfrmTheory w;
    for (int k = 0; k < theory::gratingPositions; ++k) {
        if (k > 0)
            w.Label1MouseDown(Qt::RightButton);
        const QImage picture = w.imgShow->image();
        const auto beams = theory::beamsAt(k);
        for (int i = 8; i < theory::beamCount; ++i) { // G1, G2, G3
            const theory::Beam &beam = beams[std::size_t(i)];
            SCOPED_TRACE(testing::Message() << "position " << k << " beam " << beam.name);
            const QColor colour = toQColor(beam.color2);
            const QPoint end = lastDot(beam.p1, beam.p2);
            // Full channels stay strong and empty ones weak, whatever the line's glow.
            const auto channel = [](int want, int got) { return want == 255 ? got >= 200 : got <= 110; };
            const auto sameColour = [&](const QColor &c) {
                return channel(colour.red(), c.red()) && channel(colour.green(), c.green()) &&
                       channel(colour.blue(), c.blue());
            };
            EXPECT_TRUE(near(picture, end, 3, sameColour)) << "a line under the last dot " << end.x() << "," << end.y();
            EXPECT_FALSE(near(picture, end + QPoint(12, 0), 3, sameColour)) << "and only there";
        }
    }
}

} // namespace
