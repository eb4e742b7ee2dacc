#include "kit/KeptPaint.h"

#include "kit/FaceTarget.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <cstring>

namespace kit {

namespace {

// The place of `control` in the picture the painter draws into, when that is an image and the
// control covers whole pixels of it; else an empty rectangle.
QRect placeInImage(QPainter &p, QWidget *control, const QRegion &region, QImage *&image)
{
    image = nullptr;
    QPaintEngine *engine = p.paintEngine();
    if (!engine || !engine->paintDevice() || engine->paintDevice()->devType() != QInternal::Image)
        return {};
    image = static_cast<QImage *>(engine->paintDevice());
    if (faceRatio(p) == 0)
        return {};
    const QRectF exact = p.deviceTransform().mapRect(QRectF(control->rect()));
    const QRect place = exact.toAlignedRect();
    if (QRectF(place) != exact || !image->rect().contains(place))
        return {};
    // All of the part to paint must be drawn: a clip that leaves some of it out would keep a part.
    const QRegion clip = engine->systemClip();
    if (!clip.isEmpty() && !(p.deviceTransform().map(region) - clip).isEmpty())
        return {};
    if (p.hasClipping())
        return {};
    return place;
}

// What lies outside the part to paint (under opaque children, which paint themselves) says
// nothing of what the control paints: it is blanked before pictures are compared.
void blankOutside(QImage &picture, const QRegion &outside)
{
    if (outside.isEmpty())
        return;
    // In the picture's own pixels, whatever its resolution.
    const qreal ratio = picture.devicePixelRatio();
    picture.setDevicePixelRatio(1);
    {
        QPainter p(&picture);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect &r : outside)
            p.fillRect(r, Qt::black);
    }
    picture.setDevicePixelRatio(ratio);
}

} // namespace

void KeptPaint::paint(QWidget *control, QPaintEvent *e, const QByteArray &look, const std::function<void()> &paint)
{
    // Opaque children are left out of their parent's paint, so a parent's part to paint may be
    // less than its whole rectangle; that part is then a part of its look.
    const QRegion region = e->region();
    const QRegion whole(control->rect());
    if (look.isEmpty() || !(region - whole).isEmpty() || region.isEmpty()) {
        ++m_painted;
        paint();
        return;
    }
    QByteArray key = look;
    if (region != whole) {
        LookBuilder b;
        b << look;
        for (const QRect &r : region)
            b << r.x() << r.y() << r.width() << r.height();
        key = b.take();
    }
    QImage *image = nullptr;
    QRect place;
    QImage under;
    QRegion outside;
    {
        QPainter probe(control);
        place = placeInImage(probe, control, region, image);
        if (!place.isEmpty()) {
            under = image->copy(place);
            outside = probe.deviceTransform().map(whole - region).translated(-place.topLeft());
            blankOutside(under, outside);
            for (std::size_t i = 0; i < m_kept.size(); ++i) {
                Entry &k = m_kept[i];
                if (k.look != key || k.under.size() != under.size() || k.under.format() != under.format() ||
                    k.under != under)
                    continue;
                // The result goes down pixel for pixel on the part to paint.
                QImage result = k.result;
                result.setDevicePixelRatio(probe.deviceTransform().m11());
                if (region != whole)
                    probe.setClipRegion(region);
                probe.setCompositionMode(QPainter::CompositionMode_Source);
                probe.drawImage(QPointF(0, 0), result);
                if (i != 0) {
                    Entry hit = std::move(m_kept[i]);
                    m_kept.erase(m_kept.begin() + std::ptrdiff_t(i));
                    m_kept.insert(m_kept.begin(), std::move(hit));
                }
                ++m_reused;
                return;
            }
        }
    }
    ++m_painted;
    paint();
    if (place.isEmpty())
        return;
    // Only the part to paint of the result is ever put down again.
    Entry entry{std::move(key), std::move(under), image->copy(place)};
    if (m_kept.size() >= m_capacity)
        m_kept.pop_back();
    m_kept.insert(m_kept.begin(), std::move(entry));
}

LookBuilder &LookBuilder::operator<<(const QByteArray &bytes)
{
    *this << qint64(bytes.size());
    m_bytes.append(bytes);
    return *this;
}

LookBuilder &LookBuilder::operator<<(const QString &text)
{
    *this << qint64(text.size());
    m_bytes.append(reinterpret_cast<const char *>(text.constData()), text.size() * qsizetype(sizeof(QChar)));
    return *this;
}

LookBuilder &LookBuilder::operator<<(qint64 value)
{
    m_bytes.append(reinterpret_cast<const char *>(&value), sizeof value);
    return *this;
}

LookBuilder &LookBuilder::operator<<(double value)
{
    m_bytes.append(reinterpret_cast<const char *>(&value), sizeof value);
    return *this;
}

} // namespace kit
