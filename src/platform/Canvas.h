#pragma once
// Drawing with the rules the whole program is written against:
//  - a rectangle (x1, y1, x2, y2) covers columns x1..x2-1 and rows y1..y2-1,
//  - a line leaves out its end point,
//  - drawing outside the picture is clipped,
//  - a colour held as one number is red + 256 * green + 65536 * blue,
//  - no antialiasing anywhere,
//  - bitmaps are copied with a copy mode: plain copy, AND or OR of the bits.
#include <QColor>
#include <QImage>
#include <QRect>
#include <cstdint>
#include <functional>

namespace platform {

using Color = std::uint32_t;

constexpr Color rgb(int r, int g, int b)
{
    return Color(r & 0xff) | (Color(g & 0xff) << 8) | (Color(b & 0xff) << 16);
}
constexpr Color clBlack = rgb(0, 0, 0);
constexpr Color clWhite = rgb(255, 255, 255);
constexpr Color clLightBlue = rgb(128, 128, 255);
constexpr Color clGray = rgb(128, 128, 128);
constexpr Color clSilver = rgb(192, 192, 192);
constexpr Color clYellow = rgb(255, 255, 0);

QColor toQColor(Color c);
Color fromQColor(const QColor &c);
// The colour of one pixel of an RGB32 image, as one number.
Color pixelColor(const QImage &image, int x, int y);

enum class CopyMode { Copy, And, Or };

// A rectangle given by its edges; right and bottom lie just outside.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const Rect &) const = default;
};

// Draws on an RGB32 image. The canvas does not own the image; it calls `changed` after each
// drawing operation so that the owner can repaint, or `changedArea` with the part of the image
// the operation may have touched, so that the owner can repaint just that.
class Canvas {
public:
    explicit Canvas(QImage *image, std::function<void()> changed = {});
    Canvas(QImage *image, std::function<void(const QRect &)> changedArea);

    void setPenColor(Color c) { m_pen = c; }
    Color penColor() const { return m_pen; }
    void setPenWidth(int w) { m_penWidth = w < 1 ? 1 : w; }
    int penWidth() const { return m_penWidth; }
    void setBrushColor(Color c) { m_brush = c; }
    Color brushColor() const { return m_brush; }
    // A clear brush leaves the inside of rectangles alone.
    void setBrushClear(bool clear) { m_brushClear = clear; }
    bool brushClear() const { return m_brushClear; }
    void setCopyMode(CopyMode m) { m_mode = m; }
    CopyMode copyMode() const { return m_mode; }

    void rectangle(int x1, int y1, int x2, int y2);
    void rectangle(const Rect &r) { rectangle(r.left, r.top, r.right, r.bottom); }
    // Fills with the brush only, no outline.
    void fillRect(const Rect &r);
    void moveTo(int x, int y);
    void lineTo(int x, int y);
    void line(int x1, int y1, int x2, int y2);
    void pixel(int x, int y, Color c);
    Color pixel(int x, int y) const;
    // Whole picture with its top-left corner at (x, y), unscaled, in the copy mode.
    void draw(int x, int y, const QImage &picture);
    // Part `src` of a picture onto `dst`, stretched by nearest pixel, in the copy mode.
    void copyRect(const Rect &dst, const QImage &picture, const Rect &src);

    int width() const { return m_image ? m_image->width() : 0; }
    int height() const { return m_image ? m_image->height() : 0; }

private:
    void touched(const QRect &area);
    void plot(int x, int y);
    void fillClipped(QRect area, QRgb colour);
    void copyUnscaled(int x, int y, const QImage &source, const Rect &src);

    QImage *m_image;
    std::function<void()> m_changed;
    std::function<void(const QRect &)> m_changedArea;
    Color m_pen = clBlack;
    int m_penWidth = 1;
    Color m_brush = clWhite;
    bool m_brushClear = false;
    CopyMode m_mode = CopyMode::Copy;
    int m_penX = 0, m_penY = 0;
};

// An off-screen picture with settable size. Resizing keeps the top-left content that still
// fits and fills new area with white.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int w, int h) { setSize(w, h); }
    explicit Bitmap(const QImage &image) { assign(image); }
    // Copies take the picture only; the change callbacks belong to the owner.
    Bitmap(const Bitmap &o) : m_image(o.m_image) {}
    Bitmap &operator=(const Bitmap &o)
    {
        if (this != &o)
            assign(o.m_image);
        return *this;
    }

    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    bool isEmpty() const { return m_image.isNull() || m_image.width() == 0 || m_image.height() == 0; }
    void setSize(int w, int h);
    void assign(const QImage &image);
    void clear();

    const QImage &image() const { return m_image; }
    Canvas canvas();

    // Called after every change of size or contents.
    std::function<void()> onChanged;
    // Called after every change too, with the area of the picture that may have changed (the
    // whole picture when it was resized or replaced).
    std::function<void(const QRect &)> onChangedArea;
    // Counts the changes: two equal counts mean the picture has not been touched in between.
    std::uint64_t changes() const { return m_changes; }

private:
    void notify(const QRect &area)
    {
        ++m_changes;
        if (onChangedArea)
            onChangedArea(area);
        if (onChanged)
            onChanged();
    }
    QImage m_image;
    std::uint64_t m_changes = 0;
};

} // namespace platform
