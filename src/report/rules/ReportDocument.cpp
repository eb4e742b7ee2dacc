#include "report/rules/ReportDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <cmath>
#include <functional>

namespace report {

namespace {

const QString border = QStringLiteral("#8c8a7a");
const QString headFill = QStringLiteral("#f2ecc4"); // the strips' yellow, faded
const QString doneFill = QStringLiteral("#e3f0d8");
const QString ink = QStringLiteral("#1e1e46");

QString esc(const QString &text)
{
    return text.toHtmlEscaped();
}

QString colourName(platform::Color c)
{
    return platform::toQColor(c).name();
}

QString tableStart(const QString &width = QStringLiteral("100%"))
{
    return QStringLiteral("<table width=\"%1\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                          "style=\"border-collapse: collapse; border-color: %2; "
                          "margin-top: 4px; margin-bottom: 6px;\">")
        .arg(width, border);
}

QString headCell(const QString &text, const QString &extra = {})
{
    return QStringLiteral("<th bgcolor=\"%1\" %2 style=\"font-weight: bold;\">%3</th>")
        .arg(headFill, extra, esc(text));
}

QString cell(const QString &text, const QString &extra = {})
{
    return QStringLiteral("<td %1>%2</td>").arg(extra, esc(text));
}

// A heading that begins a part the pages keep together (up to the next such heading): a page
// breaks before it rather than through the part.
const QString keepMark = QStringLiteral("keep");
QString kept(const QString &heading)
{
    return QStringLiteral("<a name=\"%1\">%2</a>").arg(keepMark, esc(heading));
}

QString section(const QString &title)
{
    return QStringLiteral("<p style=\"font-size: 16px; font-weight: bold; color: %1; "
                          "margin-top: 16px; margin-bottom: 4px;\">%2</p>")
        .arg(ink, kept(title));
}

QString angleText(int tenths)
{
    return QString::number(tenths / 10.0, 'f', 1) + QStringLiteral("°");
}

QString planTable(const Model &m)
{
    if (m.plan.empty())
        return QStringLiteral("<p>尚未制定摄谱计划。</p>");
    QString h = tableStart();
    h += QStringLiteral("<thead><tr>");
    for (const QString &heading : m.planHeadings)
        h += headCell(heading);
    h += headCell(QStringLiteral("拍摄情况"));
    h += QStringLiteral("</tr></thead>");
    for (const PlanStep &step : m.plan) {
        const QString fill =
            step.photographed ? QStringLiteral("bgcolor=\"%1\"").arg(doneFill) : QString();
        h += QStringLiteral("<tr>");
        for (int c = 0; c < 6; ++c)
            h += cell(step.texts[std::size_t(c)],
                      fill + QStringLiteral(" align=\"center\" style=\"white-space: nowrap;\""));
        // Marked with the plates it was photographed on.
        QString mark = QStringLiteral("未拍摄");
        if (step.photographed)
            mark = QStringLiteral("✓ ") + (step.plates.isEmpty() ? QStringLiteral("已拍摄")
                                                                  : step.plates.join(QStringLiteral("、")));
        h += cell(mark, fill + QStringLiteral(" align=\"center\""));
        h += QStringLiteral("</tr>");
    }
    h += QStringLiteral("</table>");
    return h;
}

QString exposureBlock(const ExposureSection &e, int number)
{
    // The first goes with its plate.
    const QString heading = QStringLiteral("第%1次曝光").arg(number);
    QString h = QStringLiteral("<p style=\"margin-top: 8px; margin-bottom: 0px;\"><b>%1</b>"
                               "（摄谱计划第%2步）%3</p>")
                    .arg(number == 1 ? esc(heading) : kept(heading))
                    .arg(e.step)
                    .arg(e.interrupted ? QStringLiteral("<b>曝光中断</b>（秒表被清零或关闭）") : QString());
    h += tableStart();
    h += QStringLiteral("<thead><tr>") + headCell(QStringLiteral("所摄谱")) +
         headCell(QStringLiteral("哈特曼光阑")) + headCell(QStringLiteral("滤色镜")) +
         headCell(QStringLiteral("光栅转角")) + headCell(QStringLiteral("波长范围(Å)")) +
         headCell(QStringLiteral("曝光时间")) + QStringLiteral("</tr></thead>");
    const QString centred = QStringLiteral("align=\"center\"");
    h += QStringLiteral("<tr>") + cell(e.spectrum, centred) + cell(e.hartmann, centred) +
         cell(e.filter, centred) + cell(angleText(e.gratingCount), centred) +
         cell(QStringLiteral("%1～%2").arg(e.window.low).arg(e.window.high), centred) +
         cell(QStringLiteral("%1 秒").arg(e.seconds), centred) + QStringLiteral("</tr>");
    h += QStringLiteral("</table>");
    if (!e.filterNote.isEmpty())
        h += QStringLiteral("<p>") + esc(e.filterNote) + QStringLiteral("</p>");
    if (e.lines.empty())
        return h + QStringLiteral("<p>没有谱线落在底片上。</p>");
    h += tableStart(QStringLiteral("70%"));
    h += QStringLiteral("<thead><tr>") + headCell(QStringLiteral("落在底片上的谱线")) +
         headCell(QStringLiteral("波长(Å)")) + headCell(QStringLiteral("位置 x(像素)")) +
         headCell(QStringLiteral("颜色")) + QStringLiteral("</tr></thead>");
    int n = 0;
    for (const LineEntry &line : e.lines) {
        h += QStringLiteral("<tr>") + cell(QString::number(++n), centred) +
             cell(QString::number(line.wavelength), centred) + cell(QString::number(line.x), centred) +
             QStringLiteral("<td bgcolor=\"%1\" width=\"60\">&nbsp;</td>").arg(colourName(line.colour)) +
             QStringLiteral("</tr>");
    }
    h += QStringLiteral("</table>");
    return h;
}

QString recordPart(const Model &m)
{
    if (m.plates.empty())
        return QStringLiteral("<p>谱记录中还没有底片，也没有拍完的曝光。</p>");
    QString h;
    for (std::size_t i = 0; i < m.plates.size(); ++i) {
        const PlateSection &p = m.plates[i];
        // The plate goes with its first exposure, and the first plate with the section's heading.
        const QString name = i == 0 ? esc(p.name) : kept(p.name);
        h += QStringLiteral("<p style=\"font-size: 14px; font-weight: bold; margin-top: 12px; "
                            "margin-bottom: 4px;\">%1 <span style=\"font-size: 12px; "
                            "font-weight: normal; color: #555555;\">%2</span></p>")
                 .arg(name, p.filed ? QStringLiteral("（已归入谱记录）")
                                    : QStringLiteral("（尚未归入谱记录）"));
        h += QStringLiteral("<p style=\"margin-top: 0px; margin-bottom: 2px;\">"
                            "<img src=\"%1\" width=\"%2\" height=\"%3\"></p>")
                 .arg(plateResource(int(i)).toString())
                 .arg(p.picture.width())
                 .arg(p.picture.height());
        if (p.exposures.empty())
            h += QStringLiteral("<p>这块底片没有曝光记录。</p>");
        int n = 0;
        for (const ExposureSection &e : p.exposures)
            h += exposureBlock(e, ++n);
    }
    return h;
}

QString answersPart(const Model &m)
{
    QString h = tableStart(QStringLiteral("80%"));
    h += QStringLiteral("<thead><tr>") + headCell(QStringLiteral("预习题")) +
         headCell(QStringLiteral("所填答案")) + QStringLiteral("</tr></thead>");
    for (const AnswerEntry &a : m.answers)
        h += QStringLiteral("<tr>") + cell(a.question) + cell(a.answer, QStringLiteral("align=\"center\"")) +
             QStringLiteral("</tr>");
    h += QStringLiteral("</table>");
    h += QStringLiteral("<p>核对答案：<b>%1</b></p>").arg(esc(m.checkResult));
    return h;
}

QString optionalNumber(const std::optional<double> &v, const std::function<QString(double)> &text)
{
    return v ? text(*v) : QStringLiteral("—");
}

QString measurementPart(const Analysis &a)
{
    const QString centred = QStringLiteral("align=\"center\" style=\"white-space: nowrap;\"");
    QString h = QStringLiteral("<p style=\"margin-bottom: 2px;\">比长仪读数（底片比例尺 0.8 nm/mm）：</p>");
    h += tableStart();
    h += QStringLiteral("<thead><tr>") + headCell(QStringLiteral("序号")) + headCell(QStringLiteral("底片")) +
         headCell(QStringLiteral("读数 x/mm")) + headCell(QStringLiteral("谱线")) +
         headCell(QStringLiteral("λ/Å")) + headCell(QStringLiteral("说明")) + QStringLiteral("</tr></thead>");
    int n = 0;
    for (const ReadingRow &r : a.readings) {
        h += QStringLiteral("<tr>") + cell(QString::number(++n), centred) + cell(r.plateName, centred) +
             cell(formatMm(r.x), centred) + cell(lineName(r.line), centred) +
             cell(optionalNumber(r.lambda, formatAngstrom), centred) + cell(r.note) + QStringLiteral("</tr>");
    }
    h += QStringLiteral("</table>");
    if (a.balmer.empty()) {
        h += QStringLiteral("<p>还没有能算出波长的氢或氘谱线读数。</p>");
    } else {
        // A value with its relative difference below it, so that the table keeps to the page.
        const auto compared = [](const std::optional<double> &v, double accepted) {
            if (!v)
                return QStringLiteral("<td align=\"center\">—</td>");
            return QStringLiteral("<td align=\"center\">%1<br><span style=\"font-size: 11px; color: #555555;\">"
                                  "%2</span></td>")
                .arg(QString::number(*v, 'f', 0), esc(formatRelative(relativeDifference(*v, accepted))));
        };
        h += QStringLiteral("<p style=\"margin-bottom: 2px;\">结果（数值下为与公认值的相对差）：</p>");
        h += tableStart();
        h += QStringLiteral("<thead><tr>") + headCell(QStringLiteral("巴尔末线")) + headCell(QStringLiteral("λH/Å")) +
             headCell(QStringLiteral("λD/Å")) + headCell(QStringLiteral("Δλ/Å")) +
             headCell(QStringLiteral("RH/m⁻¹")) + headCell(QStringLiteral("RD/m⁻¹")) +
             headCell(QStringLiteral("MH/me")) + QStringLiteral("</tr></thead>");
        for (const BalmerRow &b : a.balmer) {
            h += QStringLiteral("<tr>") +
                 cell(QStringLiteral("H") + balmerLetter(b.n) + QStringLiteral("（n=%1）").arg(b.n), centred) +
                 cell(optionalNumber(b.lambdaH, formatAngstrom), centred) +
                 cell(optionalNumber(b.lambdaD, formatAngstrom), centred) +
                 cell(optionalNumber(b.shift, formatAngstrom), centred) + compared(b.rH, acceptedRH) +
                 compared(b.rD, acceptedRD) + compared(b.mass, acceptedMassRatio) + QStringLiteral("</tr>");
        }
        h += QStringLiteral("</table>");
    }
    h += QStringLiteral("<p style=\"margin-top: 2px; margin-bottom: 2px;\">公认值：RH = %1 m⁻¹，RD = %2 m⁻¹，"
                        "mp/me = %3。</p>")
             .arg(QString::number(acceptedRH, 'f', 0), QString::number(acceptedRD, 'f', 0),
                  QString::number(acceptedMassRatio, 'f', 2));
    for (const QString &note : {massQuotientNote(a.k), airVacuumNote(), simulatedPlateNote()})
        h += QStringLiteral("<p style=\"margin-top: 2px; margin-bottom: 2px; color: #444444;\">%1</p>").arg(esc(note));
    return h;
}

QString html(const Model &m)
{
    QString h = QStringLiteral("<html><body style=\"color: #141414;\">");
    h += QStringLiteral("<p align=\"center\" style=\"font-size: 22px; font-weight: bold; color: %1; "
                        "margin-bottom: 2px;\">%2</p>")
             .arg(ink, esc(m.title));
    h += QStringLiteral("<p align=\"center\" style=\"color: #555555; margin-top: 0px;\">报告时间：%1</p>")
             .arg(m.madeAt.toString(QStringLiteral("yyyy年M月d日 HH:mm")));
    h += section(QStringLiteral("一、实验目的"));
    h += QStringLiteral("<p style=\"margin-left: 16px;\">%1</p>").arg(esc(m.purpose));
    h += section(QStringLiteral("二、摄谱计划"));
    h += planTable(m);
    h += section(QStringLiteral("三、谱记录"));
    h += recordPart(m);
    h += section(QStringLiteral("四、实验预习"));
    h += answersPart(m);
    if (!m.measurement.empty()) {
        h += section(QStringLiteral("五、底片测量"));
        h += measurementPart(m.measurement);
    }
    h += QStringLiteral("</body></html>");
    return h;
}

QString openReason(const QString &path, const QFileDevice &file)
{
    const QFileInfo info(path);
    const QString folder = QDir::toNativeSeparators(info.absolutePath());
    if (info.isDir())
        return QStringLiteral("“%1”是一个文件夹。").arg(QDir::toNativeSeparators(info.absoluteFilePath()));
    if (!QFileInfo(info.absolutePath()).isDir())
        return QStringLiteral("文件夹“%1”不存在。").arg(folder);
    return QStringLiteral("不能在文件夹“%1”中建立文件（%2）。").arg(folder, file.errorString());
}

QString writeReason(const QFileDevice &file)
{
    // A full disk is said in words of its own; the system's text would only repeat it in English.
    if (file.error() == QFileDevice::ResourceError)
        return QStringLiteral("磁盘空间不足，文件没有写完。");
    if (file.error() == QFileDevice::NoError)
        return QStringLiteral("写入文件时出错。");
    return QStringLiteral("写入文件时出错（%1）。").arg(file.errorString());
}

// Writes all of `bytes`. A write that the disk cuts short returns the part written and no error;
// only the next one, which writes nothing, tells why, so the rest is written until it is done
// or refused.
bool writeAll(QFileDevice &file, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 wrote = file.write(bytes.constData() + done, bytes.size() - done);
        if (wrote <= 0)
            return false;
        done += wrote;
    }
    return true;
}

QString failed(const QString &reason)
{
    return QStringLiteral("报告没有保存：") + reason;
}

// Opens `path` for writing through a temporary file, runs `write` and puts the file in place.
template <typename Write>
WriteResult saveThrough(const QString &path, Write write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {failed(openReason(path, file))};
    const bool wrote = write(file);
    // What the file still buffers goes out in flush(), where its failure can be seen: commit()
    // would rename the cut file into place (QSaveFile notices only failures of its own writes).
    if (!wrote || file.error() != QFileDevice::NoError || !file.flush()) {
        const QString reason = writeReason(file);
        file.cancelWriting();
        return {failed(reason)};
    }
    if (!file.commit())
        return {failed(writeReason(file))};
    return {};
}

// The face the report is set in. Without shaping: the Chinese face's shaping puts digits after
// Latin letters ("B3", "A10") into variant glyphs that no character maps to, and a PDF reader
// then cannot read them back.
QFont reportFace(const QFont &font)
{
    QFont face = font;
    face.setStyleStrategy(QFont::PreferNoShaping);
    return face;
}

// The ideographs that share their glyph with a Kangxi or supplementary radical in `font`.
QHash<char16_t, char16_t> radicalIdeographs(const QFont &font)
{
    const QRawFont raw = QRawFont::fromFont(font);
    QString ideographs;
    for (char32_t c = 0x4E00; c <= 0x9FFF; ++c)
        ideographs += QChar(char16_t(c));
    const QList<quint32> ideographGlyphs = raw.glyphIndexesForString(ideographs);
    QHash<quint32, char16_t> byGlyph;
    for (qsizetype i = 0; i < ideographGlyphs.size(); ++i)
        if (ideographGlyphs[i] != 0 && !byGlyph.contains(ideographGlyphs[i]))
            byGlyph.insert(ideographGlyphs[i], ideographs[i].unicode());
    QString radicals;
    for (char16_t r = 0x2E80; r <= 0x2FDF; ++r)
        radicals += QChar(r);
    const QList<quint32> radicalGlyphs = raw.glyphIndexesForString(radicals);
    QHash<char16_t, char16_t> out;
    for (qsizetype i = 0; i < radicalGlyphs.size(); ++i)
        if (const auto it = byGlyph.constFind(radicalGlyphs[i]); radicalGlyphs[i] != 0 && it != byGlyph.cend())
            out.insert(radicals[i].unicode(), *it);
    return out;
}

// Qt's PDF writer tells a reader which character each glyph stands for by taking the lowest
// character code that maps to it; in a CJK face that is often a radical (⽉ for 月, ⻓ for 长),
// so that the text read back, searched or copied is wrong. The maps are plain text in the file:
// each such radical is put back to its ideograph, code for code, which keeps every length and
// offset of the file.
void restoreIdeographs(QByteArray &pdf, const QFont &font)
{
    const QHash<char16_t, char16_t> ideograph = radicalIdeographs(font);
    static const QRegularExpression code(QStringLiteral("<([0-9A-Fa-f]+)>"));
    const auto fixLine = [&](QByteArray &line, int sources) {
        const QString text = QString::fromLatin1(line);
        QList<QRegularExpressionMatch> codes;
        for (auto it = code.globalMatch(text); it.hasNext();)
            codes << it.next();
        // A range given by its first character only counts on from there: left alone unless
        // it is a single glyph.
        if (sources == 2 && !line.contains('[') && codes.size() == 3 &&
            codes[0].captured(1) != codes[1].captured(1))
            return;
        for (qsizetype n = sources; n < codes.size(); ++n) {
            const QRegularExpressionMatch &m = codes[n];
            if (m.capturedLength(1) != 4)
                continue;
            const char16_t c = char16_t(m.captured(1).toUShort(nullptr, 16));
            if (const auto found = ideograph.constFind(c); found != ideograph.cend()) {
                const QByteArray hex = QByteArray::number(uint(*found), 16).toUpper().rightJustified(4, '0');
                line.replace(m.capturedStart(1), 4, hex);
            }
        }
    };
    qsizetype from = 0;
    while ((from = pdf.indexOf("begincmap", from)) >= 0) {
        const qsizetype end = pdf.indexOf("endcmap", from);
        if (end < 0)
            break;
        QList<QByteArray> lines = pdf.mid(from, end - from).split('\n');
        int sources = 0; // in a range, codes before the characters; in a char list, one
        for (QByteArray &line : lines) {
            if (line.endsWith("beginbfrange"))
                sources = 2;
            else if (line.endsWith("beginbfchar"))
                sources = 1;
            else if (line.startsWith("endbf"))
                sources = 0;
            else if (sources > 0)
                fixLine(line, sources);
        }
        const QByteArray fixed = lines.join('\n');
        pdf.replace(from, end - from, fixed);
        from = end;
    }
}

// The blocks that begin a kept part, in order.
QList<QTextBlock> keptStarts(const QTextDocument &document)
{
    QList<QTextBlock> starts;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(keepMark)) {
                starts << b;
                break;
            }
    return starts;
}

// Breaks the pages before every kept part that would be cut and fits on a page of its own.
void keepPartsOnPages(QTextDocument &document, double pageHeight)
{
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    const QList<QTextBlock> starts = keptStarts(document);
    for (qsizetype i = 0; i < starts.size(); ++i) {
        const double top = layout->blockBoundingRect(starts[i]).top();
        const double bottom = i + 1 < starts.size() ? layout->blockBoundingRect(starts[i + 1]).top()
                                                    : layout->documentSize().height();
        const int firstPage = int(top / pageHeight), lastPage = int((bottom - 1) / pageHeight);
        if (firstPage == lastPage || bottom - top > pageHeight * 0.9 || i == 0)
            continue;
        QTextCursor cursor(starts[i]);
        QTextBlockFormat format;
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.mergeBlockFormat(format);
    }
}

} // namespace

QUrl plateResource(int index)
{
    return QUrl(QStringLiteral("report-plate-%1.png").arg(index + 1));
}

void fillDocument(QTextDocument &document, const Model &model, const QFont &font)
{
    document.setDefaultFont(reportFace(font));
    document.setDocumentMargin(14);
    // The width first, and only when it differs: the text is laid out as it goes in, and setting
    // a width lays out the whole document again, even the same width.
    if (document.textWidth() != documentWidth)
        document.setTextWidth(documentWidth);
    document.setHtml(html(model));
    // After the text, which starts the document afresh; the sizes are in the text already.
    for (std::size_t i = 0; i < model.plates.size(); ++i)
        document.addResource(QTextDocument::ImageResource, plateResource(int(i)),
                             QVariant(model.plates[i].picture));
}

std::unique_ptr<QTextDocument> composeDocument(const Model &model, const QFont &font)
{
    auto document = std::make_unique<QTextDocument>();
    fillDocument(*document, model, font);
    return document;
}

QImage renderPicture(const Model &model, const QFont &font)
{
    const std::unique_ptr<QTextDocument> document = composeDocument(model, font);
    const QSizeF size = document->size();
    QImage picture(documentWidth, int(std::ceil(size.height())), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::TextAntialiasing);
    document->drawContents(&p);
    p.end();
    return picture;
}

int renderPages(const Model &model, const QFont &font, QPagedPaintDevice &device)
{
    const std::unique_ptr<QTextDocument> document = composeDocument(model, font);
    const QPageLayout layout = device.pageLayout();
    const QRect paint = layout.paintRectPixels(device.logicalDpiX());
    const double scale = paint.width() / double(documentWidth);
    const double footer = 22;
    const double pageHeight = std::floor(paint.height() / scale - footer);
    document->setPageSize(QSizeF(documentWidth, pageHeight));
    keepPartsOnPages(*document, pageHeight);
    const int pages = document->pageCount();
    QFont small = reportFace(font);
    small.setPixelSize(10);

    QPainter p(&device);
    // The plates go in with their own pixels, not re-encoded.
    p.setRenderHint(QPainter::LosslessImageRendering);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            device.newPage();
        p.save();
        p.scale(scale, scale);
        const QRectF area(0, page * pageHeight, documentWidth, pageHeight);
        p.save();
        p.setClipRect(QRectF(0, 0, documentWidth, pageHeight));
        p.translate(0, -area.top());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = area;
        document->documentLayout()->draw(&p, context);
        p.restore();
        p.setFont(small);
        p.setPen(QColor(110, 110, 110));
        p.drawLine(QPointF(0, pageHeight + 4), QPointF(documentWidth, pageHeight + 4));
        p.drawText(QRectF(0, pageHeight + 6, documentWidth, footer - 6), Qt::AlignCenter,
                   QStringLiteral("%1　　第 %2 页，共 %3 页").arg(model.title).arg(page + 1).arg(pages));
        p.restore();
    }
    p.end();
    return pages;
}

WriteResult writeFile(const QString &path, const QByteArray &bytes)
{
    return saveThrough(path, [&](QSaveFile &file) { return writeAll(file, bytes); });
}

WriteResult writePdf(const Model &model, const QFont &font, const QString &path)
{
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(18, 16, 18, 14), QPageLayout::Millimeter);
        writer.setResolution(300);
        writer.setTitle(model.title);
        writer.setCreator(QStringLiteral("氢氘光谱拍摄"));
        renderPages(model, font, writer);
    }
    restoreIdeographs(pdf, reportFace(font));
    return writeFile(path, pdf);
}

WriteResult writePicture(const Model &model, const QFont &font, const QString &path)
{
    // Encoded in memory: the file only ever sees whole writes, whose failure is ours to report
    // (a PNG encoder that fails half-way leaves its own buffers behind).
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!renderPicture(model, font).save(&buffer, "PNG"))
            return {failed(QStringLiteral("图片编码失败。"))};
    }
    return writeFile(path, png);
}

QString suggestedFileName(const QDateTime &madeAt, const QString &suffix)
{
    return QStringLiteral("实验报告-%1.%2")
        .arg(madeAt.toString(QStringLiteral("yyyy-MM-dd-HHmm")), suffix);
}

} // namespace report
