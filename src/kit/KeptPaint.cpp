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
QRect placeInImage(QPainter &p, QWidget *control, QImage *&image)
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
    // The whole control must be drawn: a clip that leaves part of it out would keep a part.
    const QRegion clip = engine->systemClip();
    if (!clip.isEmpty() && !clip.contains(place))
        return {};
    if (p.hasClipping())
        return {};
    return place;
}

} // namespace

void KeptPaint::paint(QWidget *control, QPaintEvent *e, const QByteArray &look, const std::function<void()> &paint)
{
    if (look.isEmpty() || e->region() != QRegion(control->rect())) {
        ++m_painted;
        paint();
        return;
    }
    QImage *image = nullptr;
    QRect place;
    QImage under;
    {
        QPainter probe(control);
        place = placeInImage(probe, control, image);
        if (!place.isEmpty()) {
            under = image->copy(place);
            for (std::size_t i = 0; i < m_kept.size(); ++i) {
                Entry &k = m_kept[i];
                if (k.look != look || k.under.size() != under.size() || k.under.format() != under.format() ||
                    k.under != under)
                    continue;
                // The result goes down pixel for pixel where the control lies.
                QImage result = k.result;
                result.setDevicePixelRatio(probe.deviceTransform().m11());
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
    Entry entry{look, std::move(under), image->copy(place)};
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
