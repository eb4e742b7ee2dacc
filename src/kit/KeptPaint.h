#pragma once
// What a control painted, kept with what lay under it.
//
// A label's or an edit field's caption is shaped and laid out again on every paint, and text
// blends with what lies under it, so its face cannot be kept apart from its background the way a
// button's can. Here the whole result is kept: when a control is painted in full, the pixels under
// it (its parents' painting) are read from the target first; if the control's look and those
// pixels are the same as for a kept result, that result is put down as it is, pixel for pixel.
// Otherwise the control paints itself as always, and what it painted is kept for next time.
// Painting the same look over the same pixels gives the same pixels, so nothing on the screen
// changes; only the shaping and drawing are saved.
//
// It keeps only paints into a picture the painter can read (the window's backing store, a
// rendering into an image), at whole-pixel places, of the whole control or of all of it but its
// opaque children (which Qt leaves out of their parent's paint); anything else is painted as it
// always was.
#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <functional>
#include <vector>

class QPaintEvent;
class QWidget;

namespace kit {

class KeptPaint {
public:
    explicit KeptPaint(std::size_t capacity = 3) : m_capacity(capacity < 1 ? 1 : capacity) {}

    // Paints `control` for `e`: a kept result for `look` over the same pixels, or `paint()` (the
    // control's own painting), whose result is then kept. An empty look means "do not keep".
    void paint(QWidget *control, QPaintEvent *e, const QByteArray &look, const std::function<void()> &paint);

    void clear() { m_kept.clear(); }
    // How often the control painted itself, and how often a kept result was put down (for tests).
    int painted() const { return m_painted; }
    int reused() const { return m_reused; }

private:
    struct Entry {
        QByteArray look;
        QImage under, result;
    };
    std::size_t m_capacity;
    std::vector<Entry> m_kept;
    int m_painted = 0, m_reused = 0;
};

// Appends the fields of a look, each with its length, so that two looks compare field by field.
class LookBuilder {
public:
    LookBuilder &operator<<(const QByteArray &bytes);
    LookBuilder &operator<<(const QString &text);
    LookBuilder &operator<<(qint64 value);
    LookBuilder &operator<<(int value) { return *this << qint64(value); }
    LookBuilder &operator<<(bool value) { return *this << qint64(value); }
    LookBuilder &operator<<(double value);
    QByteArray take() { return std::move(m_bytes); }

private:
    QByteArray m_bytes;
};

} // namespace kit
