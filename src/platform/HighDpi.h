#pragma once
// The program's pictures are pixel pictures of a fixed 640 x 480 window. On a screen with a
// device pixel ratio of 2 or 3 each picture pixel becomes a 2 x 2 or 3 x 3 block of device
// pixels, copied, never smoothed, so the pictures stay sharp; Qt draws its own text at the
// full resolution.
#include <QIcon>
#include <QImage>
#include <QString>
#include <optional>

class QPainter;

namespace platform {

// Ratios that pictures are prepared for, besides 1.
inline constexpr int largestPixelRatio = 3;

// The picture with every pixel repeated k times across and down, marked with the device pixel
// ratio k so that it is drawn 1:1 on such a device.
QImage enlarged(const QImage &picture, int k);
// An icon whose picture keeps its pixels at every ratio up to largestPixelRatio (Qt would
// otherwise scale the one picture smoothly).
QIcon pixelIcon(const QImage &picture);
// Sets a painter on a widget to copy pictures by whole pixels.
void copyWholePixels(QPainter &painter);

// Whole scale factors. Qt takes a scale from three places: the screen (its DPI, rounded as
// the rounding policy says), QT_SCREEN_SCALE_FACTORS (per screen, taken as it is) and
// QT_SCALE_FACTOR (a factor over all, taken as it is); the device pixel ratio is their product.
// A fractional one draws each picture pixel as blocks of uneven size, so every one is rounded
// to a whole number, half up (1.5 -> 2, 1.25 -> 1, 2.5 -> 3), and never below 1. Half up is
// the rule Qt's own Round policy applies to the screen's factor, so a scale chosen by any of
// the three routes ends the same; and someone who asked for 1.5 wanted the window larger.
int wholeScale(double factor);
// The value of QT_SCALE_FACTOR with its factor rounded; nothing when it is not a number
// (Qt then ignores it itself) or already whole.
std::optional<QString> roundedScaleFactor(const QString &value);
// The value of QT_SCREEN_SCALE_FACTORS ("1.5", "1.5;2" or "HDMI-1=1.5;DP-1=2") with every
// factor rounded and the rest kept; nothing when nothing changes.
std::optional<QString> roundedScreenScaleFactors(const QString &value);
// Rewrites the two variables in the environment and sets Qt's rounding policy, its variable
// QT_SCALE_FACTOR_ROUNDING_POLICY included, to Round. Called before the application object
// exists, which is when Qt reads them.
void useWholeScaleFactors();

} // namespace platform
