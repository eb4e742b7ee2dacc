// Pictures that are mainly text: the title banner, the hot-spot captions, the notebook pages,
// the introduction, the levelling sentence and the labels of the lens demonstration.
#include "Gen.h"
#include "state/Purpose.h"
#include "state/Questions.h"

#include <QFontMetricsF>

using namespace gen;

namespace {

// Draws `text` with its glyphs spread so that it fills [x0, x1] on the baseline y.
void justified(QPainter &p, const QString &text, qreal x0, qreal x1, qreal baseline)
{
    const QFontMetricsF fm(p.font());
    const qreal natural = fm.horizontalAdvance(text);
    // The spare width is shared among the gaps between glyphs, one fewer than the characters: 5
    // characters 80 wide in a span of 100 get (100 - 80) / 4 = 5 extra each. A single character
    // has no gap, so the test also avoids dividing by zero. Text wider than the span gets 0, so it
    // is never squeezed and runs past x1.
    const qreal extra = text.size() > 1 ? qMax<qreal>(0, (x1 - x0 - natural) / (text.size() - 1)) : 0;
    qreal x = x0;
    // Works one UTF-16 unit at a time, so the text must hold no surrogate pairs.
    for (const QChar c : text) {
        p.drawText(QPointF(x, baseline), QString(c));
        x += fm.horizontalAdvance(c) + extra;
    }
}

QImage title(const Entry &e)
{
    QImage img = opaque(e.width, e.height, kLightBlue);
    QPainter p;
    begin(p, img);
    QFont f = cjk(30, QFont::Black, true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 14);
    p.setFont(f);
    const QString text = QStringLiteral("氢氘光谱拍摄");
    // Letter spacing also follows the last glyph, which would push the centred text 7 to the left.
    // Widening the box by the same 14 moves its centre 7 right again, so the two numbers must
    // change together.
    const QRectF r(0, 0, e.width + 14, e.height);
    // A soft engraved shadow, then the red-brown letters.
    p.setPen(QColor(70, 70, 160));
    p.drawText(r.translated(1.5, 1.5), Qt::AlignCenter, text);
    p.setPen(kRedBrown);
    p.drawText(r, Qt::AlignCenter, text);
    // The painter has to let go of the image before the image is returned.
    p.end();
    return img;
}

QImage captions(const Entry &e)
{
    static const char *const names[7] = {"电极架", "废渣盘", "透镜", "透镜及透射光阑", "哈特曼光阑",
                                        "光栅转角调整", "拍摄光屏"};
    QImage img = opaque(e.width, e.height, kLightBlue);
    QPainter p;
    begin(p, img);
    // Cells are a fixed 200 x 50 stacked downwards, so the seven need a picture of at least 200 x
    // 350; the entry's size does not scale them.
    for (int i = 0; i < 7; ++i) {
        const QRectF cell(0, 50 * i, 200, 50);
        // An engraved label plate, as screwed onto the bench.
        const QRectF plate = cell.adjusted(14, 9, -14, -9);
        QLinearGradient g(plate.topLeft(), plate.bottomLeft());
        g.setColorAt(0, QColor(250, 246, 226));
        g.setColorAt(1, QColor(214, 206, 176));
        p.setPen(QPen(QColor(90, 80, 50), 1));
        p.setBrush(g);
        p.drawRoundedRect(plate, 4, 4);
        screw(p, QPointF(plate.left() + 7, plate.center().y()), 2.6, 30);
        screw(p, QPointF(plate.right() - 7, plate.center().y()), 2.6, -20);
        p.setFont(cjk(18, QFont::Bold));
        p.setPen(QColor(30, 30, 90));
        p.drawText(plate, Qt::AlignCenter, QString::fromUtf8(names[i]));
    }
    p.end();
    return img;
}

QImage purpose(const Entry &e)
{
    QImage img = opaque(e.width, e.height, Qt::white);
    QPainter p;
    begin(p, img);
    p.setFont(cjk(20, QFont::Bold));
    p.setPen(Qt::black);
    p.drawText(QRectF(0, 22, e.width, 30), Qt::AlignHCenter, QStringLiteral("实 验 目 的"));
    p.setPen(QPen(QColor(0, 0, 0), 1));
    p.drawLine(QPointF(190, 56.5), QPointF(e.width - 190, 56.5));
    paragraph(p, QRectF(36, 80, e.width - 72, 130),
              lab::purposeText(), cjk(20), Qt::black, 36, 40);
    p.end();
    return img;
}

QImage levelling(const Entry &e)
{
    QImage img = opaque(e.width, e.height, kSilver);
    QPainter p;
    begin(p, img);
    paragraph(p, QRectF(4, 4, e.width - 6, e.height - 6),
              QStringLiteral("当电极隙略大于中间光阑孔，且上下左右对称于光阑孔时，调节成功。"),
              cjk(15), Qt::black, 19.5, 0);
    p.end();
    return img;
}

QImage introduction(const Entry &e)
{
    QImage img = opaque(e.width, e.height, QColor(252, 250, 240));
    QPainter p;
    begin(p, img);
    p.setFont(cjk(16, QFont::Bold));
    p.setPen(QColor(20, 20, 70));
    p.drawText(QRectF(0, 6, e.width, 22), Qt::AlignHCenter, QStringLiteral("实 验 简 介"));
    // Starts below the heading's box, which ends at row 28, and stops 4 short of the bottom edge.
    paragraph(p, QRectF(10, 32, e.width - 20, e.height - 36),
              lab::introductionText(),
              cjk(12), QColor(20, 20, 20), 17, 24);
    p.end();
    return img;
}

// The question page: every line is placed by hand (state/Questions.h) so that the seven answer
// fields of the page (20 x 15 each) cover the blanks exactly.
QImage questions(const Entry &e)
{
    const int left = 10, indent = 30, right = e.width - 10;
    const QList<lab::QuestionLine> lines = lab::questionLines();
    QImage img = opaque(e.width, e.height, QColor(250, 250, 242));
    QPainter p;
    begin(p, img);
    const QFont font = cjk(13);
    const QFont bracketFont = latin(13);
    const QFontMetricsF fm(font), bm(bracketFont);
    // Baseline so that the glyphs sit in the 15 rows of an answer field.
    const qreal base = 12;
    for (const lab::QuestionLine &l : lines) {
        const qreal y = l.top + base;
        p.setFont(font);
        // Option lines are set flush right by subtracting their own width; their blankX and after
        // are ignored.
        if (l.option) {
            p.setPen(QColor(0, 40, 200));
            p.drawText(QPointF(right - fm.horizontalAdvance(l.before), y), l.before);
            continue;
        }
        p.setPen(Qt::black);
        // A question number is one character followed by a full-width full stop; the size test
        // protects the index. A two-digit number would not match.
        const bool numbered = l.before.size() > 1 && l.before[1] == QChar(0xFF0E);
        // Numbered lines start at the margin, and so do lines whose blank begins before x = 50,
        // since the indent would leave under 20 for their text: a blank at 45 starts the line at
        // 10, one at 60 leaves it at 30.
        const qreal x0 = (numbered || (l.blankX >= 0 && l.blankX < indent + 20)) ? left : indent;
        // A negative blankX marks a line without a blank; only before is drawn.
        if (l.blankX < 0) {
            p.drawText(QPointF(x0, y), l.before);
            if (x0 + fm.horizontalAdvance(l.before) > right)
                qWarning("question line at %d runs past the edge", l.top);
            continue;
        }
        // The text before a blank is spread to end at its opening bracket.
        const qreal open = l.blankX - bm.horizontalAdvance(QLatin1Char('(')) - 1;
        // Only a warning: the line is still drawn, unspread, and runs into the bracket.
        if (x0 + fm.horizontalAdvance(l.before) > open)
            qWarning("question line at %d is too long for its blank", l.top);
        justified(p, l.before, x0, open - 1, y);
        // Brackets use the font that bm measured. With a blank at 100 and brackets 5 wide, "("
        // starts at 94, the field covers 100 to 120, ")" starts at 121 and the following text at
        // 127.
        p.setFont(bracketFont);
        p.drawText(QPointF(open, y), QStringLiteral("("));
        p.drawText(QPointF(l.blankX + 21, y), QStringLiteral(")"));
        p.setFont(font);
        p.drawText(QPointF(l.blankX + 22 + bm.horizontalAdvance(QLatin1Char(')')), y), l.after);
        // The answer field sits here; a faint rule shows where to write.
        p.setPen(QPen(QColor(150, 150, 170), 1));
        // Half-pixel height puts the rule on the last of the field's 15 rows.
        p.drawLine(QPointF(l.blankX, l.top + 14.5), QPointF(l.blankX + 20, l.top + 14.5));
    }
    p.end();
    return img;
}

QImage lensLabel(const Entry &e, const char *text)
{
    QImage img = opaque(e.width, e.height, Qt::black);
    QPainter p;
    begin(p, img);
    p.setFont(cjk(12));
    p.setPen(QColor(255, 255, 0));
    // Starting one row above the picture lifts the centred text by half a pixel.
    p.drawText(QRectF(0, -1, e.width, e.height + 1), Qt::AlignCenter, QString::fromUtf8(text));
    p.end();
    return img;
}

// These objects are constructed during static initialisation, tying each picture name to its
// drawing function. The unnamed namespace keeps r1, r2 and so on apart from the same names in
// other files.
Register r1("imgTitle", title);
Register r2("imgHint", captions);
Register r3("Image1", purpose);
Register r4("Image2", levelling);
Register r5("frmIntro_Image1", introduction);
Register r6("imgQue", questions);
// The lambdas supply the caption, as a registered function receives just the entry.
Register r7("frmMirrowSystem_imgt1", [](const Entry &e) { return lensLabel(e, "透镜一"); });
Register r8("frmMirrowSystem_imgt2", [](const Entry &e) { return lensLabel(e, "透镜二"); });
Register r9("frmMirrowSystem_imgt3", [](const Entry &e) { return lensLabel(e, "透镜三"); });
Register r10("frmMirrowSystem_imgt4", [](const Entry &e) { return lensLabel(e, "准直面镜"); });

} // namespace
