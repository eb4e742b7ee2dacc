/*
 * Builds test strips and cuts cells out of them, paints controls into images, compares pixels, and
 * turns messages and mouse events into text lines. A typical check makes a strip, gives it to a
 * control, takes the control's picture with rendered and compares an area of it with stripCell
 * through samePixels. Event handlers append to a list owned by the caller, so a test can compare a
 * whole sequence at once.
 */
#include "KitTestSupport.h"

#include "platform/Messages.h"

namespace kittest {

QImage makeStrip(int width, int height, int cells)
{
    QImage strip(width, height, QImage::Format_RGB32);
    // Zero or fewer cells means one cell as wide as the strip. More cells than pixels makes cw 0,
    // which the guards below keep out of the division.
    const int cw = cells > 0 ? width / cells : width;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // With width 10 and 3 cells, cw is 3 and the last column, 9, falls in cell 3, one past
            // the real cells 0 to 2.
            const int c = cw > 0 ? x / cw : 0;
            const int col = cw > 0 ? x % cw : x;
            strip.setPixel(x, y, qRgb((19 * c) % 256, (7 * col) % 256, (9 * y) % 256));
        }
    return strip;
}

// Uses the same rounded-down cell width as makeStrip, so both agree on where a cell starts. cells
// must not be 0.
QImage stripCell(const QImage &strip, int cells, int cell)
{
    const int cw = strip.width() / cells;
    return strip.copy(cw * cell, 0, cw, strip.height());
}

QImage rendered(QWidget &control, QRgb fill)
{
    QImage out(control.size(), QImage::Format_RGB32);
    out.fill(fill);
    // Empty flags replace the defaults, which would draw the window background and the children.
    // What the control leaves unpainted therefore keeps the fill colour and shows up in a
    // comparison.
    control.render(&out, QPoint(), QRegion(), QWidget::RenderFlags());
    return out;
}

::testing::AssertionResult samePixels(const QImage &shown, const QRect &area, const QImage &expected)
{
    // Sizes are compared first, so the loop never reads outside expected; area itself must lie
    // within shown.
    if (area.size() != expected.size())
        return ::testing::AssertionFailure() << "area " << area.width() << "x" << area.height()
                                             << " vs expected " << expected.width() << "x"
                                             << expected.height();
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            // Alpha is ignored: only the colour counts.
            const QRgb a = shown.pixel(area.x() + x, area.y() + y) & 0xffffff;
            const QRgb b = expected.pixel(x, y) & 0xffffff;
            if (a != b)
                return ::testing::AssertionFailure()
                       << "first difference at (" << area.x() + x << ", " << area.y() + y << "): shown #"
                       << std::hex << a << ", expected #" << b;
        }
    return ::testing::AssertionSuccess();
}

QStringList messageLog(const platform::MessageRecorder &recorder)
{
    QStringList out;
    for (const auto &e : recorder.entries()) {
        // A kind other than error or information is logged as plain.
        const char *kind = e.kind == platform::MessageKind::Error         ? "error"
                           : e.kind == platform::MessageKind::Information ? "information"
                                                                          : "plain";
        out << QStringLiteral("%1: %2").arg(QLatin1String(kind), e.text);
    }
    return out;
}

QString buttonName(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton:
        return QStringLiteral("L");
    case Qt::RightButton:
        return QStringLiteral("R");
    case Qt::MiddleButton:
        return QStringLiteral("M");
    default:
        return QStringLiteral("?");
    }
}

// Takes over the control's four handlers, replacing what was set before. They hold references to
// log and control, so the log must live as long as events can arrive. Each also checks that the
// sender is the control itself.
void logMouseEvents(kit::KitControl &control, QStringList &log)
{
    control.OnMouseDown = [&log, &control](QObject *sender, Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
        EXPECT_EQ(sender, &control);
        log << QStringLiteral("down %1 %2,%3").arg(buttonName(b)).arg(x).arg(y);
    };
    control.OnMouseUp = [&log, &control](QObject *sender, Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
        EXPECT_EQ(sender, &control);
        log << QStringLiteral("up %1 %2,%3").arg(buttonName(b)).arg(x).arg(y);
    };
    control.OnClick = [&log, &control](QObject *sender) {
        EXPECT_EQ(sender, &control);
        log << QStringLiteral("click");
    };
    control.OnDblClick = [&log, &control](QObject *sender) {
        EXPECT_EQ(sender, &control);
        log << QStringLiteral("dblclick");
    };
}

} // namespace kittest
