#include "app/WarmUp.h"

#include "app/Content.h"
#include "kit/Borderless.h"
#include "photographing/Rec.h"
#include "platform/Messages.h"
#include "plan/Input.h"
#include "plan/NotebookPanel.h"
#include "report/Report.h"
#include "report/rules/ReportDocument.h"
#include "report/rules/ReportModel.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QTextDocument>
#include <QWindow>

namespace app {

namespace {

// The format the window's backing store paints in: glyphs are cached per format, so a throwaway
// image of another one would fill the wrong cache.
QImage::Format paintFormat(const QWidget &window)
{
    const QWindow *native = window.windowHandle();
    return native && native->format().hasAlpha() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
}

} // namespace

WarmUp::WarmUp(TfrmContent &window) : QObject(&window), m_window(window)
{
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, [this] {
        // The construction follows the first paint at once; should it not have, wait again
        // rather than build it out of turn.
        if (!m_window.isComplete()) {
            m_idle.start(m_interval);
            return;
        }
        // Input came meanwhile: the rest of the pause from it.
        const auto since = std::chrono::steady_clock::now() - m_lastInput;
        if (since < m_interval) {
            m_idle.start(std::chrono::ceil<std::chrono::milliseconds>(m_interval - since));
            return;
        }
        qApp->removeEventFilter(this);
        begin();
    });
}

void WarmUp::start(std::chrono::milliseconds idle)
{
    if (m_started)
        return;
    m_started = true;
    m_interval = idle;
    qApp->installEventFilter(this);
    m_firstPaint = m_window.isComplete();
    if (m_firstPaint)
        m_idle.start(m_interval);
}

bool WarmUp::eventFilter(QObject *watched, QEvent *e)
{
    switch (e->type()) {
    case QEvent::Paint:
        if (!m_firstPaint && watched == m_window.imgShow) {
            m_firstPaint = true;
            m_idle.start(m_interval);
        }
        break;
    // Input puts it off: it waits for a pause. Only noted here (a move costs one clock
    // reading); the timer sees to the rest.
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (watched->isWindowType())
            m_lastInput = std::chrono::steady_clock::now();
        break;
    default:
        break;
    }
    return false;
}

void WarmUp::begin()
{
    TfrmContent &w = m_window;
    // In the order a student most likely opens them: the panels, the notebook's pages, then the
    // windows.
    for (QWidget *panel : w.floatingPanels()) {
        m_slices.push_back([this, p = QPointer<QWidget>(panel)] { paint(p); });
        // The pages a panel does not show now; the panel's own paint covers the current one.
        for (QStackedWidget *stack : panel->findChildren<QStackedWidget *>())
            for (int i = 0; i < stack->count(); ++i)
                if (QWidget *page = stack->widget(i); page != stack->currentWidget())
                    m_slices.push_back([this, p = QPointer<QWidget>(page)] { paint(p); });
    }
    // Each window: built, its native window made, painted; one step each.
    m_slices.push_back([&w] { w.input(); });
    m_slices.push_back([&w] { w.input()->prepareNativeWindow(); });
    m_slices.push_back([this, &w] { paint(w.input()); });
    m_slices.push_back([&w] { w.record(); });
    m_slices.push_back([&w] { w.record()->prepareNativeWindow(); });
    m_slices.push_back([this, &w] { paint(w.record()); });
    m_slices.push_back([&w] { w.reportWindow(); });
    m_slices.push_back([this, &w] { paint(w.reportWindow()); });
    m_slices.push_back([this] { paintReportText(); });
    // The box of a wrong step's warning.
    m_slices.push_back([&w] { platform::messages().prepare(w.window()); });
    next();
}

void WarmUp::next()
{
    if (m_next >= m_slices.size()) {
        m_slices.clear();
        m_finished = true;
        emit finished();
        return;
    }
    m_slices[m_next++]();
    // A turn of the event loop between two slices: input that came meanwhile is answered first.
    QTimer::singleShot(0, this, [this] { next(); });
}

void WarmUp::paint(QWidget *tree)
{
    if (!tree || tree->isVisible())
        return;
    const qreal ratio = tree->devicePixelRatioF();
    QImage image(tree->size() * ratio, paintFormat(*m_window.window()));
    if (image.isNull())
        return;
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::gray);
    // Twice: a panel keeps its face from its second paint on, so the first opening then copies
    // it, as every later one does.
    tree->render(&image);
    tree->render(&image);
}

// The report window opens with the report of the moment, which it does not hold before: its
// text, in the report's fonts, is laid out and drawn once in a document of its own.
void WarmUp::paintReportText()
{
    report::TfrmReport *window = m_window.reportWindow();
    if (!window || window->isVisible())
        return;
    lab::Experiment &e = m_window.experiment();
    const report::Model model = report::buildReport({e.state(), e.record().image(), e.plate().image(),
                                                     m_window.notebook().answers(), QDateTime::currentDateTime()});
    QTextDocument document;
    report::fillDocument(document, model, window->font());
    document.setTextWidth(report::documentWidth);
    const qreal ratio = window->devicePixelRatioF();
    QImage image(QSize(report::documentWidth, report::TfrmReport::clientHeight) * ratio,
                 paintFormat(*m_window.window()));
    if (image.isNull())
        return;
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    document.drawContents(&painter, QRectF(0, 0, report::documentWidth, report::TfrmReport::clientHeight));
}

} // namespace app
