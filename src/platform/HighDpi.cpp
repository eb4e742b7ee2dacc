/*
 * Enlarges pictures by whole pixels and rewrites Qt's scale settings so that the ratios come out
 * whole too. Both environment variables pass through one parser, roundedFactor, and one rounding
 * rule, wholeScale. Their helpers return a value only when the text changes, so
 * useWholeScaleFactors leaves the other settings untouched.
 */
#include "platform/HighDpi.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QStringList>
#include <cmath>

namespace platform {

QImage enlarged(const QImage &picture, int k)
{
    if (picture.isNull() || k <= 1)
        return picture;
    QImage out = picture.scaled(picture.width() * k, picture.height() * k, Qt::IgnoreAspectRatio,
                                Qt::FastTransformation);
    // Keeps the logical size: 16 x 16 with k = 3 holds 48 x 48 pixels but still takes up 16 x 16
    // in a layout.
    out.setDevicePixelRatio(k);
    return out;
}

QIcon pixelIcon(const QImage &picture)
{
    QIcon icon;
    if (picture.isNull())
        return icon;
    for (int k = 1; k <= largestPixelRatio; ++k)
        icon.addPixmap(QPixmap::fromImage(enlarged(picture, k)));
    return icon;
}

void copyWholePixels(QPainter &painter)
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

int wholeScale(double factor)
{
    // Negated because every comparison with NaN is false: `factor < 1.0` would let NaN through to
    // the int conversion.
    if (!(factor >= 1.0)) // below 1, zero, negative or not a number
        return 1;
    return int(std::floor(factor + 0.5));
}

namespace {

// The factor rounded, as Qt reads it back; nothing when `text` is not a number.
std::optional<QString> roundedFactor(const QString &text)
{
    bool ok = false;
    const double factor = text.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return QString::number(wholeScale(factor));
}

} // namespace

std::optional<QString> roundedScaleFactor(const QString &value)
{
    const std::optional<QString> rounded = roundedFactor(value);
    // Compared as text, so "2.0" is still rewritten, to "2".
    if (!rounded || *rounded == value)
        return std::nullopt;
    return rounded;
}

std::optional<QString> roundedScreenScaleFactors(const QString &value)
{
    QStringList parts = value.split(QLatin1Char(';'));
    for (QString &part : parts) {
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        const QString factor = equals < 0 ? part : part.mid(equals + 1);
        // An entry without a readable number stays as it is: "A=1.5;B=x" becomes "A=2;B=x".
        if (const std::optional<QString> rounded = roundedFactor(factor))
            part = equals < 0 ? *rounded : part.left(equals + 1) + *rounded;
    }
    const QString out = parts.join(QLatin1Char(';'));
    if (out == value)
        return std::nullopt;
    return out;
}

void useWholeScaleFactors()
{
    // An unset variable reads as an empty string, which is no number, so it stays unset.
    if (const std::optional<QString> v = roundedScaleFactor(qEnvironmentVariable("QT_SCALE_FACTOR")))
        qputenv("QT_SCALE_FACTOR", v->toUtf8());
    if (const std::optional<QString> v = roundedScreenScaleFactors(qEnvironmentVariable("QT_SCREEN_SCALE_FACTORS")))
        qputenv("QT_SCREEN_SCALE_FACTORS", v->toUtf8());
    // The variable, when set, wins over the call.
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR_ROUNDING_POLICY"))
        qputenv("QT_SCALE_FACTOR_ROUNDING_POLICY", "Round");
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

} // namespace platform
