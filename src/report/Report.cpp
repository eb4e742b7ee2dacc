/*
 * Shows the experiment report in a window and saves it as a PDF or a PNG picture. The window keeps
 * one Model: setReport replaces it whole, measurementChanged renews only its measurement part when
 * the experiment signals such a change, and both then refill the text browser's document from it.
 * The two save buttons share save, which asks for a name and hands that same Model and font to the
 * writer, so the file holds the report last shown. The experiment and services are held by
 * reference and must outlive the window.
 */
#include "report/Report.h"

#include "experiment/Experiment.h"
#include "kit/Layout.h"
#include "report/Comparator.h"
#include "platform/FileDialogs.h"
#include "platform/ImageControl.h"
#include "services/Services.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>

namespace report {

using platform::Bevel;
using namespace kit::layout;

TfrmReport::TfrmReport(QWidget *parent, lab::Experiment &experiment, lab::Services &services)
    : kit::TBorderlessWindow("frmReport", clientWidth, clientHeight, parent),
      m_experiment(experiment),
      m_services(services),
      m_font(chineseFont(13))
{
    setWindowTitle(QStringLiteral("实验报告"));
    setFont(m_font);
    // The layout is in fixed pixels: this panel runs from 10 to 10 + 382 = 392, where the button
    // strip starts, and 392 + 48 = 440 is clientHeight. A change to one height has to be carried
    // into the others.
    Panel1 = panel(this, "Panel1", 0, 10, clientWidth, 382, Bevel::None, Bevel::Lowered, 2,
                   platform::clSilver);
    const int f = Panel1->frameWidth();
    tbReport = new QTextBrowser(Panel1);
    tbReport->setObjectName(QStringLiteral("tbReport"));
    tbReport->setGeometry(f, f, clientWidth - 2 * f, 382 - 2 * f);
    tbReport->setFrameShape(QFrame::NoFrame);
    // A followed link would make the browser load another source in place of the report.
    tbReport->setOpenLinks(false);
    tbReport->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Laid out at the report's own width, as the picture and the PDF have it.
    tbReport->setLineWrapMode(QTextEdit::FixedPixelWidth);
    tbReport->setLineWrapColumnOrWidth(documentWidth);
    QPalette paper = tbReport->palette();
    paper.setColor(QPalette::Base, Qt::white);
    tbReport->setPalette(paper);

    palButtons = panel(this, "palButtons", 0, 392, clientWidth, 48, Bevel::Raised, Bevel::Lowered,
                       1, platform::clSilver);
    bbPdf = bitmapButton(palButtons, "bbPdf", 74, 7, 129, 33, QStringLiteral("保存为PDF"));
    bbPicture = bitmapButton(palButtons, "bbPicture", 236, 7, 129, 33, QStringLiteral("保存为图片"));
    connect(bbPdf, &QPushButton::clicked, this, &TfrmReport::bbPdfClick);
    connect(bbPicture, &QPushButton::clicked, this, &TfrmReport::bbPictureClick);
    bbMeasure = bitmapButton(palButtons, "bbMeasure", 398, 7, 129, 33, QStringLiteral("测量底片…"));
    bbMeasure->setAccessibleDescription(QStringLiteral("在比长仪上测量底片，测得的读数和结果写入报告"));
    connect(bbMeasure, &QPushButton::clicked, this, &TfrmReport::bbMeasureClick);
    connect(&m_experiment, &lab::Experiment::changed, this, [this](lab::Experiment::Aspects what) {
        if (what & lab::Experiment::Measurement)
            measurementChanged();
    });
}

void TfrmReport::bbMeasureClick()
{
    // Made at the first click and kept, so later clicks bring back the same window.
    if (!m_comparator) {
        m_comparator = new TfrmComparator(this, m_experiment, m_services);
    }
    m_comparator->showModeless();
}

void TfrmReport::measurementChanged()
{
    m_model.measurement = measurementOf(m_experiment.state());
    // Where the student was reading: a new reading should not send the report back to its top.
    const int at = tbReport->verticalScrollBar()->value();
    fillDocument(*tbReport->document(), m_model, m_font);
    // The scroll bar holds the value to its new range, so a report that has become too short for
    // it is shown at its end.
    tbReport->verticalScrollBar()->setValue(at);
}

void TfrmReport::setReport(Model model)
{
    m_model = std::move(model);
    fillDocument(*tbReport->document(), m_model, m_font);
    // From the top, whatever was read of the report before.
    tbReport->moveCursor(QTextCursor::Start);
    tbReport->verticalScrollBar()->setValue(0);
}

QString TfrmReport::defaultFolder() const
{
    return QDir::homePath();
}

void TfrmReport::bbPdfClick()
{
    save(QStringLiteral("保存为PDF"), QStringLiteral("PDF 文件 (*.pdf)"), QStringLiteral("pdf"),
         &writePdf);
}

void TfrmReport::bbPictureClick()
{
    save(QStringLiteral("保存为图片"), QStringLiteral("PNG 图片 (*.png)"), QStringLiteral("png"),
         &writePicture);
}

void TfrmReport::save(const QString &caption, const QString &filter, const QString &suffix,
                      Writer write)
{
    const platform::SaveRequest request{
        caption, QDir(defaultFolder()).filePath(suggestedFileName(m_model.madeAt, suffix)), filter,
        suffix};
    const std::optional<QString> chosen = platform::askSaveFileName(this, request);
    // A cancelled dialog or an empty name ends the save without a message.
    if (!chosen || chosen->isEmpty())
        return;
    // The file carries the suffix of what it is. Qt's dialog has already corrected the name
    // before asking about replacing; where another dialog did not, a file under the corrected
    // name is not replaced unasked.
    const QString path = platform::pathWithSuffix(*chosen, suffix);
    if (path != *chosen && QFileInfo::exists(path)) {
        // The three-argument arg() fills all places in one pass, so a path that itself contains
        // "%1" is not substituted again.
        m_services.error(QStringLiteral("报告没有保存：%1 文件的名字应以“.%2”结尾，而“%3”已经存在。请另选文件名。")
                             .arg(suffix.toUpper(), suffix, QDir::toNativeSeparators(path)));
        return;
    }
    // Both writers go through QSaveFile, so a failed write leaves an earlier file of that name as
    // it was. The reason they return already begins by saying that the report was not saved.
    const WriteResult result = write(m_model, m_font, path);
    if (!result.ok()) {
        m_services.error(result.reason);
        return;
    }
    m_services.information(QStringLiteral("报告已保存为：") + QDir::toNativeSeparators(path));
}

} // namespace report
