#include "kit/KeptControls.h"

#include "kit/FaceTarget.h"

#include <QPaintEvent>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <array>
#include <optional>

namespace kit {

namespace {

// A font's key spells out all its attributes, which takes a while; the few fonts the controls
// use are spelt out once each.
QString fontKey(const QFont &font)
{
    struct Known {
        QFont font;
        QString key;
    };
    static std::array<std::optional<Known>, 4> known;
    for (std::size_t i = 0; i < known.size(); ++i) {
        if (known[i] && known[i]->font == font) {
            std::rotate(known.begin(), known.begin() + std::ptrdiff_t(i), known.begin() + std::ptrdiff_t(i) + 1);
            return known[0]->key;
        }
    }
    std::rotate(known.begin(), known.end() - 1, known.end());
    known[0] = Known{font, font.key()};
    return known[0]->key;
}

// What every control's picture depends on besides its own state.
void common(LookBuilder &b, const QWidget *w)
{
    b << w->width() << w->height() << w->devicePixelRatioF() << qint64(w->palette().cacheKey())
      << fontKey(w->font()) << int(w->layoutDirection()) << w->isEnabled() << (w->isActiveWindow() || !activeChangesLook(w))
      << w->underMouse() << w->hasFocus() << qint64(reinterpret_cast<quintptr>(w->style()))
      << int(w->foregroundRole()) << int(w->backgroundRole()) << w->autoFillBackground() << w->styleSheet();
    const QMargins m = w->contentsMargins();
    b << m.left() << m.top() << m.right() << m.bottom();
}

} // namespace

void Label::paintEvent(QPaintEvent *e)
{
    QByteArray look;
    // Plain text only: rich text, pictures and films are painted as always.
    const bool plain = textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text()));
    if (plain && pixmap().isNull() && !movie() && picture().isNull() && !hasSelectedText()) {
        LookBuilder b;
        common(b, this);
        b << text() << int(alignment()) << wordWrap() << indent() << margin() << int(frameShape())
          << int(frameShadow()) << lineWidth() << midLineWidth();
        look = b.take();
    }
    m_kept.paint(this, e, look, [&] { QLabel::paintEvent(e); });
}

void LineEdit::paintEvent(QPaintEvent *e)
{
    QByteArray look;
    const QMargins t = textMargins();
    const int room = contentsRect().width() - t.left() - t.right() - 8;
    const QString shown = displayText().isEmpty() ? placeholderText() : displayText();
    if (!hasFocus() && !hasSelectedText() && advance(shown) < room) {
        LookBuilder b;
        common(b, this);
        b << displayText() << placeholderText() << cursorPosition() << int(alignment()) << int(echoMode())
          << hasFrame() << isReadOnly() << t.left() << t.top() << t.right() << t.bottom();
        look = b.take();
    }
    m_kept.paint(this, e, look, [&] { QLineEdit::paintEvent(e); });
}

// Measuring the text shapes it: done again only for another text or font.
int LineEdit::advance(const QString &text)
{
    if (m_measured.advance < 0 || m_measured.text != text || !(m_measured.font == font()))
        m_measured = {text, font(), fontMetrics().horizontalAdvance(text)};
    return m_measured.advance;
}

void ComboBox::makeEditable()
{
    // Qt's own set-up of an editable box first, then the kept field in place of its own.
    setEditable(true);
    auto *line = new LineEdit(this);
    line->setPalette(palette());
    setLineEdit(line);
}

void ComboBox::paintEvent(QPaintEvent *e)
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    LookBuilder b;
    common(b, this);
    b << lookState(this, option.state) << option.currentText << qint64(option.currentIcon.cacheKey())
      << option.iconSize.width() << option.iconSize.height() << option.editable << option.frame
      << int(option.subControls) << int(option.activeSubControls) << int(option.textAlignment);
    m_kept.paint(this, e, b.take(), [&] { QComboBox::paintEvent(e); });
}

void GroupBox::paintEvent(QPaintEvent *e)
{
    QByteArray look;
    if (!isCheckable()) {
        LookBuilder b;
        common(b, this);
        b << title() << int(alignment()) << isFlat();
        look = b.take();
    }
    m_kept.paint(this, e, look, [&] { QGroupBox::paintEvent(e); });
}

} // namespace kit
