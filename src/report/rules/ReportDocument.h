#pragma once
// The report model laid out as a document, and the document as a picture, a PDF or a file.
#include "report/rules/ReportModel.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <QTextDocument>
#include <memory>

class QPagedPaintDevice;

namespace report {

// The width the report is laid out at, in pixels; the plates sit in it at their own size.
constexpr int documentWidth = 560;

// The resource name of plate `index` (0-based) of the model in the document.
QUrl plateResource(int index);

// Fills `document` with the whole report, laid out `documentWidth` wide in `font`'s face.
void fillDocument(QTextDocument &document, const Model &model, const QFont &font);
std::unique_ptr<QTextDocument> composeDocument(const Model &model, const QFont &font);

// The whole report in one picture, white behind, one pixel of the layout to one pixel.
QImage renderPicture(const Model &model, const QFont &font);

// The report on the pages of `device`, scaled to the page width, with the page numbers at the
// foot; the plates' pixels go in as they are. Returns the number of pages.
int renderPages(const Model &model, const QFont &font, QPagedPaintDevice &device);

// Writing a file: through a temporary file in the same folder that takes the name only when
// it is complete, so that a failure leaves nothing behind. An empty reason is success.
struct WriteResult {
    QString reason;
    bool ok() const { return reason.isEmpty(); }
};
// `bytes` as the whole file at `path`. A full disk is reported as such ("磁盘空间不足").
WriteResult writeFile(const QString &path, const QByteArray &bytes);
// A4, 300 dots per inch.
WriteResult writePdf(const Model &model, const QFont &font, const QString &path);
WriteResult writePicture(const Model &model, const QFont &font, const QString &path);

// The suggested file name for a report made at `madeAt`, with the suffix given.
QString suggestedFileName(const QDateTime &madeAt, const QString &suffix);

} // namespace report
