#pragma once
// A few pictures of a control's face, each kept for the look it was drawn in.
//
// A style draws a control (its gradients, bevels and caption, whose text is shaped again on every
// paint) the same way for as long as the control's state, size, texts and palette stay the same,
// and most controls switch between only a few looks: normal, under the pointer, pressed, with
// the focus, in an inactive window. The control describes its look as a value that compares with
// ==; a face drawn for a look is kept until `capacity` other looks have been drawn since it was
// last used, and is then drawn again when it is needed.
//
// Faces are drawn onto a transparent picture at the ratio of the target, so a control whose
// style leaves parts of it see-through (rounded corners) puts its face down over whatever lies
// under it, as drawing it directly would.
#include <QImage>
#include <QPainter>
#include <QSize>

#include <cstddef>
#include <utility>
#include <vector>

namespace kit {

template <class Look>
class KeptFaces {
public:
    explicit KeptFaces(std::size_t capacity = 4) : m_capacity(capacity < 1 ? 1 : capacity) {}

    // The face for `look`: the kept one, or one drawn now by `draw(QPainter &)` onto a
    // transparent picture of `size` logical pixels at `ratio`.
    template <class Draw>
    const QImage &face(const Look &look, QSize size, qreal ratio, Draw &&draw)
    {
        for (std::size_t i = 0; i < m_faces.size(); ++i) {
            if (m_faces[i].look == look && m_faces[i].size == size && m_faces[i].ratio == ratio) {
                // Most recently used first.
                if (i != 0) {
                    Entry hit = std::move(m_faces[i]);
                    m_faces.erase(m_faces.begin() + std::ptrdiff_t(i));
                    m_faces.insert(m_faces.begin(), std::move(hit));
                }
                return m_faces.front().picture;
            }
        }
        Entry entry{look, size, ratio, QImage((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied)};
        entry.picture.setDevicePixelRatio(ratio);
        entry.picture.fill(Qt::transparent);
        {
            QPainter p(&entry.picture);
            draw(p);
        }
        ++m_drawn;
        if (m_faces.size() >= m_capacity)
            m_faces.pop_back();
        m_faces.insert(m_faces.begin(), std::move(entry));
        return m_faces.front().picture;
    }

    void clear() { m_faces.clear(); }
    std::size_t kept() const { return m_faces.size(); }
    // How many faces have been drawn (for tests).
    int drawn() const { return m_drawn; }

private:
    struct Entry {
        Look look;
        QSize size;
        qreal ratio = 1;
        QImage picture;
    };
    std::size_t m_capacity;
    std::vector<Entry> m_faces;
    int m_drawn = 0;
};

} // namespace kit
