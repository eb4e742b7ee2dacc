#include "app/ApparatusView.h"

#include "experiment/Experiment.h"
#include "platform/ImageControl.h"
#include "services/Services.h"

#include <algorithm>

namespace app {

using platform::ScreenCursor;

ApparatusView::ApparatusView(Pictures pictures, const lab::Experiment &experiment,
                             lab::Services &services)
    : m_pictures(pictures), m_experiment(experiment), m_services(services)
{
}

void ApparatusView::loadApparatus()
{
    m_services.loader().LoadToBitmap(m_picture.apparatusBitmap, QStringLiteral("VL1"));
}

void ApparatusView::setUpHotSpots()
{
    for (int i = 1; i <= view::hotSpotCount; ++i) {
        m_services.loader().LoadToBitmap(m_picture.hotBitmap[i],
                                         QStringLiteral("mask0") + QString::number(i));
        m_picture.hotRect[i] = view::hotRectFor(i, m_picture.pictureOrigin, m_picture.hotBitmap[i].width(),
                                                m_picture.hotBitmap[i].height());
    }
}

void ApparatusView::place()
{
    m_picture.pictureOrigin = view::pictureOrigin;
    m_picture.hotSpot = 0;
}

void ApparatusView::compose(const QImage &title)
{
    platform::ImageControl &show = m_pictures.show;
    platform::Canvas c = show.canvas();
    c.setPenColor(platform::clLightBlue);
    c.setBrushColor(platform::clLightBlue);
    c.rectangle(0, 0, show.picture().width(), show.picture().height());
    c.setCopyMode(platform::CopyMode::Copy);
    c.draw(m_picture.pictureOrigin.x, m_picture.pictureOrigin.y, m_picture.apparatusBitmap.image());
    c.draw((640 - title.width()) / 2, view::titleTop, title);
}

void ApparatusView::drawTube()
{
    platform::Canvas c = m_pictures.show.canvas();
    c.setCopyMode(platform::CopyMode::And);
    c.draw(view::tubePlace.x(), view::tubePlace.y(), m_pictures.tubeMask.image());
    c.setCopyMode(platform::CopyMode::Or);
    c.draw(view::tubePlace.x(), view::tubePlace.y(), m_pictures.tube.image());
    c.setCopyMode(platform::CopyMode::Copy);
}

// The tube's AND and OR give the same pixels however often they are repeated, so it needs
// drawing again only over an area that a drawing has just replaced.
bool ApparatusView::overTube(const platform::Rect &area) const
{
    const int w = std::max(m_pictures.tube.image().width(), m_pictures.tubeMask.image().width());
    const int h = std::max(m_pictures.tube.image().height(), m_pictures.tubeMask.image().height());
    const QPoint at = view::tubePlace;
    return area.left < at.x() + w && at.x() < area.right && area.top < at.y() + h && at.y() < area.bottom;
}

void ApparatusView::showSpectrumChoice()
{
    if (m_experiment.tubeInPicture()) {
        drawTube();
        return;
    }
    const QPoint at = view::tubePlace;
    const int ox = m_picture.pictureOrigin.x, oy = m_picture.pictureOrigin.y;
    const int w = m_pictures.tube.width(), h = m_pictures.tube.height(); // 53 × 117
    platform::Canvas c = m_pictures.show.canvas();
    c.setCopyMode(platform::CopyMode::Copy);
    c.copyRect({at.x(), at.y(), at.x() + w, at.y() + h}, m_picture.apparatusBitmap.image(),
               {at.x() - ox, at.y() - oy, at.x() - ox + w, at.y() - oy + h});
}

// A move that would draw the same highlight from the same pictures onto the picture the last
// move left behind redraws exactly what is there already (a restore followed by the same
// highlight, and the tube's AND and OR, give the same pixels however often they are repeated).
ApparatusView::MoveInputs ApparatusView::moveInputs(int hit, bool tube) const
{
    std::uint64_t sources = m_picture.apparatusBitmap.changes() + m_pictures.captions.picture().changes() +
                            m_pictures.tube.picture().changes() + m_pictures.tubeMask.picture().changes();
    if (hit != 0)
        sources += m_picture.hotBitmap[hit].changes();
    return {hit, tube, hit != 0 ? m_picture.hotRect[hit] : lab::Rect16{}, m_picture.pictureOrigin,
            m_pictures.show.picture().changes(), sources};
}

void ApparatusView::pointerAt(int x, int y)
{
    const bool tube = m_experiment.tubeInPicture();
    const int hit = view::hitTest(m_picture.hotRect, x, y);
    if (hit == m_picture.hotSpot && (hit == 0 || (m_lastMove && *m_lastMove == moveInputs(hit, tube)))) {
        pointAt(hit);
        return;
    }
    platform::Canvas c = m_pictures.show.canvas();
    c.setPenColor(platform::clLightBlue);
    c.setBrushColor(platform::clLightBlue);
    if (m_picture.hotSpot != 0) {
        const platform::Rect r = view::highlightArea(m_picture.hotSpot, m_picture.hotRect[m_picture.hotSpot]);
        const int ox = m_picture.pictureOrigin.x, oy = m_picture.pictureOrigin.y;
        c.copyRect(r, m_picture.apparatusBitmap.image(),
                   {r.left - ox, r.top - oy, r.right - ox, r.bottom - oy});
        if (tube && overTube(r))
            drawTube();
        c.rectangle(view::captionBox);
    }
    m_picture.hotSpot = 0;
    pointAt(hit);
    if (hit == 0) {
        m_lastMove.reset();
        return;
    }
    m_picture.hotSpot = std::int16_t(hit);
    const lab::Rect16 &r = m_picture.hotRect[hit];
    const QImage &highlight = m_picture.hotBitmap[hit].image();
    const int left = r.left - view::sideInset(hit);
    c.draw(left, r.top, highlight);
    if (tube && overTube({left, r.top, left + highlight.width(), r.top + highlight.height()}))
        drawTube();
    c.copyRect(view::captionBox, m_pictures.captions.image(),
               {0, view::captionHeight * (hit - 1), 200, view::captionHeight * hit});
    m_lastMove = moveInputs(hit, tube);
}

// The hand over a hot spot, else the arrow. Only this view gives the picture its cursor, so the
// one it gave last is the one the picture has.
void ApparatusView::pointAt(int hit)
{
    const ScreenCursor wanted = hit == 0 ? ScreenCursor::Arrow : ScreenCursor::Hand;
    if (m_pointer == wanted)
        return;
    m_services.cursor(&m_pictures.show, wanted);
    m_pointer = wanted;
}

} // namespace app
