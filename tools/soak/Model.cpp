/*
 * Replays each camera action on plain fields, then compares those fields with the panel and the
 * experiment state. start books plate bands and appends a log entry, tick or interrupt closes that
 * entry, and differences turns mismatches into lines of text. The plan, the electrodes and the
 * diaphragm cells are not held here but read from the state passed in. reset comes first, because
 * the starting plateShift is taken from the state. The free functions read plan texts strictly and
 * give nothing, or -1, for a text that does not qualify.
 */
#include "Model.h"

#include "apparatus/rules/Diaphragms.h"
#include "media/Cues.h"

namespace soak {

namespace {

// Adding 32 turns A (65) into a (97). Other characters pass unchanged, so a full-width or Cyrillic
// look-alike does not equal the Latin letter.
QChar foldLatin(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? QChar(c.unicode() + 32) : c;
}

// The plate bands each Hartmann setting opens, as hole numbers 1..9.
QList<int> holesOf(int hdmCell)
{
    // hdmCell counts from 1, so cell 8 is holes[7], the first of the B row. The order must match
    // apparatus::hdmNames(), since start compares a position in that list plus one with the same
    // cell number.
    static const QList<QList<int>> holes = {
        {2, 5, 8}, {1}, {3}, {4}, {6}, {7}, {9},                  // C258, C1 … C9
        {1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9},              // B1 … B9
        {2, 3, 4, 5, 6, 7, 8}, {2, 3, 4, 5, 6, 7, 8}, {3, 4, 5, 6, 7}, {3, 4, 5, 6, 7}, // A10 A8 A6 A5
        {4, 5, 6}, {4, 5, 6}, {5},                                 // A4 A3 A2
    };
    // A cell outside 1..23 gives no holes, and then start neither finds a band taken nor books
    // one. The 23 has to follow the length of the table.
    return hdmCell >= 1 && hdmCell <= 23 ? holes[hdmCell - 1] : QList<int>{};
}

ExpectedMessage cueMessage(int number)
{
    // The cue's kind is dereferenced here, so only numbers of cues that have a kind may be passed.
    const media::Cue &cue = media::warning(number);
    return {*cue.kind, cue.message};
}

QString endName(lab::ExposureEnd end)
{
    switch (end) {
    case lab::ExposureEnd::Running: return QStringLiteral("running");
    case lab::ExposureEnd::Completed: return QStringLiteral("completed");
    case lab::ExposureEnd::Interrupted: return QStringLiteral("interrupted");
    }
    return QStringLiteral("?");
}

QString kindName(platform::MessageKind k)
{
    switch (k) {
    case platform::MessageKind::Error: return QStringLiteral("error");
    case platform::MessageKind::Information: return QStringLiteral("information");
    case platform::MessageKind::Plain: return QStringLiteral("plain");
    }
    return {};
}

} // namespace

int positionIn(const QStringList &list, const QString &text)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString &item = list[i];
        // Folding keeps the length, so texts of different length cannot match: "B3 " with its
        // blank is not "B3".
        if (item.size() != text.size())
            continue;
        bool same = true;
        for (qsizetype c = 0; c < item.size() && same; ++c)
            same = foldLatin(item[c]) == foldLatin(text[c]);
        if (same)
            return int(i);
    }
    return -1;
}

// Accepts digits and, after a point, at least one more digit; signs, blanks and a second point
// give nothing. "80" becomes 800 and "78.3" becomes 783.
std::optional<int> angleTenths(const QString &text)
{
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    if (whole.isEmpty() || (point >= 0 && fraction.isEmpty()))
        return std::nullopt;
    int tenths = 0;
    for (QChar c : whole) {
        // The bound is tested before multiplying, so tenths reaches at most 100000 * 10 + 9 here
        // and the factor of ten further down still fits an int.
        if (c < QLatin1Char('0') || c > QLatin1Char('9') || tenths > 100000)
            return std::nullopt;
        tenths = tenths * 10 + (c.unicode() - '0');
    }
    // Every digit after the point must be valid, though only the first counts: "78.34" gives 783,
    // cut and not rounded.
    for (QChar c : fraction)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    tenths *= 10;
    if (!fraction.isEmpty())
        tenths += fraction[0].unicode() - '0';
    return tenths;
}

std::optional<int> planSeconds(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    if (i == text.size())
        return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
            return std::nullopt;
        // The cap keeps a text of any length from overflowing. It lies far above 900, so a capped
        // value is still refused below.
        value = std::min(value * 10 + (text[i].unicode() - '0'), 1000000LL);
    }
    // "+5" and "0005" give 5; "-5", "0" and "901" give nothing.
    if (negative || value < 1 || value > 900)
        return std::nullopt;
    return int(value);
}

bool sameStep(const lab::PlanRow &a, const lab::PlanRow &b);

// Assigning a fresh model also zeroes the completed and interrupted totals and empties the log, so
// totals needed for a summary must be read before the next reset.
void CameraModel::reset(const lab::ExperimentState &s)
{
    *this = CameraModel{};
    plateShift = s.plateShift;
    currentStep = 1;
}

void CameraModel::power()
{
    // Each of the three is inverted on its own. Switched off, the time is lost and the counting
    // stops; an exposure that runs ends as interrupted.
    if (power_ && running)
        interrupt();
    // The flip comes after the test above, which asks whether the camera was on until now.
    power_ = !power_;
    if (!power_) {
        ticking = false;
        minute = second = hundredths = 0;
    }
    // The flips follow whatever the buttons were before. An exposure has Start disabled, so
    // switching off during it leaves Start enabled with the power off, and switching on again
    // disables it until Reset.
    clearEnabled = !clearEnabled;
    switchEnabled = !switchEnabled;
}

// When several conditions fail at once, the order of the checks decides which message is expected,
// so it must not be rearranged.
std::optional<ExpectedMessage> CameraModel::start(const lab::ExperimentState &s)
{
    if (s.planCount == 0)
        return cueMessage(4);
    // Once the last step is photographed, currentStep is planCount + 1: with three steps done it
    // is 4, and 4 - 1 equals 3.
    if (currentStep - 1 == s.planCount)
        return cueMessage(5);
    // A second Start during an exposure would book its bands again (the button is disabled then).
    if (running)
        return cueMessage(6);
    const lab::PlanRow empty{};
    // currentStep is an index into the plan; outside 1..maxPlanSteps an empty row stands in, so no
    // element out of range is read.
    const lab::PlanRow &row = currentStep >= 1 && currentStep <= lab::maxPlanSteps ? s.plan[currentStep] : empty;
    if (s.electrodesLevel == 0)
        return cueMessage(9);
    if (s.glCell != 8)
        return cueMessage(10);
    // A name the list does not hold gives -1 + 1 = 0, which differs from each cell from 1 up.
    if (positionIn(apparatus::hdmNames(), row[lab::colHartmann]) + 1 != s.hdmCell)
        return cueMessage(11);
    if (spectrum == -1)
        return cueMessage(12);
    if (positionIn(apparatus::spectrumNames(), row[lab::colSpectrum]) != spectrum)
        return cueMessage(13);
    // Both sides are optionals, so an angle text that cannot be read equals no gratingCount and is
    // refused. The count is in tenths: 783 matches "78.3".
    if (angleTenths(row[lab::colAngle]) != std::optional<int>(s.gratingCount))
        return cueMessage(14);
    if (positionIn(apparatus::filterNames(), row[lab::colFilter]) != s.filterIndex)
        return cueMessage(15);
    // The outermost bands are set free before the band check, every time it is reached.
    exposed[1] = exposed[lab::plateBands] = 0;
    // Cell 1 opens holes 2, 5 and 8, which light bands 13, 16 and 19 at plateShift 0. At
    // plateShift 3 they light 10, 13 and 16, so after the first exposure 13 and 16 are taken and
    // Start is refused. The check covers all holes before any band is booked, so a refusal books
    // none.
    for (int hole : holesOf(s.hdmCell)) {
        const int band = plateBandOf(hole, plateShift);
        if (band >= 1 && band <= lab::plateBands && exposed[std::size_t(band)])
            return cueMessage(6);
    }
    // Passed. A switched-off stopwatch does not start, and then nothing is exposed.
    if (!power_)
        return std::nullopt;
    running = ticking = true;
    switchEnabled = false;
    newEnabled = false;
    locked = true;
    // A copy, because the plan row may change while the exposure runs; tick compares the two at
    // the end.
    exposing = row;
    for (int hole : holesOf(s.hdmCell)) {
        const int band = plateBandOf(hole, plateShift);
        if (band >= 1 && band <= lab::plateBands)
            exposed[std::size_t(band)] = 1;
    }
    // The entry stays Running until tick or interrupt sets its end through log.last(). It is still
    // the last one then, because newPlate does nothing while newEnabled is false and a second
    // Start is refused while running.
    log.append({plateSerial, currentStep, row, lab::ExposureEnd::Running});
    return std::nullopt;
}

// Both callers check that an exposure runs. switchEnabled is left to them: power flips it and
// clear sets it.
void CameraModel::interrupt()
{
    running = ticking = false;
    locked = false;
    newEnabled = true;
    exposing.reset();
    if (!log.isEmpty())
        log.last().end = lab::ExposureEnd::Interrupted;
    ++interrupted;
}

void CameraModel::clear()
{
    if (running)
        interrupt();
    minute = second = hundredths = 0;
    // After a completed exposure Start is disabled, and while the power stays on only Reset
    // enables it again.
    switchEnabled = true;
}

void CameraModel::tick(const lab::ExperimentState &s)
{
    // SpeedStep 9: the hundredths read 00, 09, … 99, and the step past 99 drops the excess.
    hundredths += 9;
    if (hundredths >= 100) {
        hundredths = 0;
        if (++second >= 60) {
            second = 0;
            if (++minute >= 60)
                minute = 0;
        }
    }
    if (!running)
        return;
    // Twelve ticks make a second. From a zeroed stopwatch a planned time of 5 is reached at tick
    // 60 with elapsed 500, which is not yet beyond 500; the exposure ends at tick 61 with 509.
    const int elapsed = minute * 6000 + second * 100 + hundredths;
    // The time is read from the plan at each tick, so changing it during the exposure moves the
    // end.
    const std::optional<int> planned =
        currentStep >= 1 && currentStep <= lab::maxPlanSteps ? planSeconds(s.plan[currentStep][lab::colTime])
                                                             : std::nullopt;
    // A step whose time is gone (deleted meanwhile) ends the exposure at once.
    if (planned && elapsed <= *planned * 100)
        return;
    running = false;
    ticking = false;
    newEnabled = true;
    locked = false;
    switchEnabled = false;
    if (!log.isEmpty())
        log.last().end = lab::ExposureEnd::Completed;
    ++completed;
    // The step counted as photographed now must be the one whose exposure started.
    if (exposing && currentStep >= 1 && currentStep <= lab::maxPlanSteps) {
        const lab::PlanRow &now = s.plan[currentStep];
        // The report waits in problems until differences collects it. The six texts go in with a
        // single arg call, so a place marker typed into the plan is not filled in by a later one.
        if (!sameStep(now, *exposing))
            problems << QStringLiteral("the exposure of step %1 ends, but plan row %1 now holds another step "
                                       "(\"%2\" \"%3\" \"%4\", exposed: \"%5\" \"%6\" \"%7\"): a step counts as "
                                       "photographed that was not photographed")
                            .arg(currentStep)
                            .arg(now[lab::colNumber], now[lab::colAngle], now[lab::colTime].left(20),
                                 (*exposing)[lab::colNumber], (*exposing)[lab::colAngle], (*exposing)[lab::colTime].left(20));
        // The row is kept as it stands now, even if it was just reported, so differences does not
        // report the same swap again.
        photographed[std::size_t(currentStep)] = now;
    }
    exposing.reset();
    // The cap serves a plan that was shortened meanwhile: with planCount 1 and currentStep 3 the
    // result is 2, which start takes as a finished plan.
    currentStep = std::min(currentStep + 1, s.planCount + 1);
}

bool sameStep(const lab::PlanRow &a, const lab::PlanRow &b)
{
    // The Space key may rewrite the names of any row; the number, angle and time are the step's own.
    return a[lab::colNumber] == b[lab::colNumber] && a[lab::colAngle] == b[lab::colAngle] &&
           a[lab::colTime] == b[lab::colTime];
}

// Must be called once the state holds the new row. Without refreshing the kept copies, tick or
// differences would report a permitted edit as a step that changed its place. Rows after
// currentStep have no copy yet.
void CameraModel::edited(const lab::ExperimentState &s, int row)
{
    if (row < 1 || row > lab::maxPlanSteps)
        return;
    if (row < currentStep)
        photographed[std::size_t(row)] = s.plan[row];
    if (exposing && row == currentStep)
        exposing = s.plan[row];
}

void CameraModel::cassette(int step)
{
    const int next = plateShift + step;
    // A move past either end is ignored. The range keeps plateBandOf within the plate's bands,
    // from 1 - 11 + 11 = 1 to 9 - 0 + 11 = 20.
    if (!locked && next >= 0 && next <= 11)
        plateShift = next;
}

void CameraModel::newPlate()
{
    if (!newEnabled)
        return;
    exposed.fill(0);
    photographed.fill(std::nullopt);
    currentStep = 1;
    recordCount = std::min(recordCount + 1, 5);
    // Stays off until an exposure on the new plate completes or is interrupted, so a plate without
    // one cannot be replaced.
    newEnabled = false;
    // The record keeps the last five plates, and the log their exposures.
    ++plateSerial;
    // plateSerial already counts the new plate. With plateSerial 7 and recordCount 5 the oldest
    // kept is 2, so the exposures of plate 1 leave the log.
    const int oldestKept = plateSerial - recordCount;
    log.removeIf([oldestKept](const LoggedExposure &e) { return e.plate < oldestKept; });
}

void CameraModel::chooseSpectrum(int selection)
{
    // Any selection other than 0 and 1 becomes -1, which start refuses with cue 12.
    if (!locked)
        spectrum = selection >= 0 && selection <= 1 ? selection : -1;
}

QStringList CameraModel::differences(const CameraView &v, const lab::ExperimentState &s)
{
    QStringList out;
    const auto same = [&out](const char *what, auto shown, auto believed) {
        if (shown != believed)
            out << QStringLiteral("%1 is %2, the exposure rules say %3")
                       .arg(QLatin1String(what), QString::number(shown), QString::number(believed));
    };
    same("stopwatch power", int(v.power), int(power_));
    same("stopwatch running", int(v.running), int(running));
    same("stopwatch counting", int(v.ticking), int(ticking));
    same("anSwitch enabled", int(v.switchEnabled), int(switchEnabled));
    same("anClear enabled", int(v.clearEnabled), int(clearEnabled));
    same("sbUpArrow enabled", int(v.upEnabled), int(!locked));
    same("sbDownArrow enabled", int(v.downEnabled), int(!locked));
    same("cbPu enabled", int(v.spectrumEnabled), int(!locked));
    same("HDM enabled", int(v.hartmannEnabled), int(!locked));
    same("bbNew enabled", int(v.newEnabled), int(newEnabled));
    same("stopwatch minute", v.minute, minute);
    same("stopwatch second", v.second, second);
    same("stopwatch hundredths", v.hundredths, hundredths);
    same("spectrum chosen", v.spectrum, spectrum);
    same("currentStep", int(s.currentStep), currentStep);
    same("plateShift", int(s.plateShift), plateShift);
    same("recordCount", int(s.recordCount), recordCount);
    // Taken over and cleared, so that a finding of tick is reported once and not again after later
    // actions.
    out << problems;
    problems.clear();
    for (int k = 1; k < currentStep && k <= lab::maxPlanSteps; ++k)
        if (photographed[std::size_t(k)] && !sameStep(s.plan[k], *photographed[std::size_t(k)]))
            out << QStringLiteral("photographed step %1 changed its place: row %1 now holds \"%2\" \"%3\" \"%4\", "
                                  "photographed was \"%5\" \"%6\" \"%7\"")
                       .arg(k)
                       .arg(s.plan[k][lab::colNumber], s.plan[k][lab::colAngle], s.plan[k][lab::colTime].left(20),
                            (*photographed[std::size_t(k)])[lab::colNumber], (*photographed[std::size_t(k)])[lab::colAngle],
                            (*photographed[std::size_t(k)])[lab::colTime].left(20));
    same("plateSerial", int(s.plateSerial), plateSerial);
    same("exposures logged", int(s.exposureLog.size()), int(log.size()));
    // A difference in length is already reported above, so only the common part is compared. The
    // whole planned row must match here, not just the three columns sameStep looks at.
    for (qsizetype i = 0; i < log.size() && i < qsizetype(s.exposureLog.size()); ++i) {
        const lab::ExposureEntry &held = s.exposureLog[std::size_t(i)];
        const LoggedExposure &want = log[i];
        if (held.plate != want.plate || held.step != want.step || held.end != want.end || held.planned != want.planned) {
            out << QStringLiteral("exposure %1 of the log is plate %2 step %3 ended %4 (\"%5\" \"%6\" \"%7\"), "
                                  "the exposure rules say plate %8 step %9 ended %10 (\"%11\" \"%12\" \"%13\")")
                       .arg(i + 1)
                       .arg(held.plate)
                       .arg(held.step)
                       .arg(endName(held.end), held.planned[lab::colNumber], held.planned[lab::colHartmann],
                            held.planned[lab::colTime].left(20))
                       .arg(want.plate)
                       .arg(want.step)
                       .arg(endName(want.end), want.planned[lab::colNumber], want.planned[lab::colHartmann],
                            want.planned[lab::colTime].left(20));
            // One missing entry shifts all that follow, so the first mismatch says enough.
            break;
        }
    }
    // Element 0 of exposed belongs to no band.
    for (int band = 1; band <= lab::plateBands; ++band)
        if (s.plateExposed[band] != exposed[std::size_t(band)])
            out << QStringLiteral("plate band %1 is %2, the exposure rules say %3")
                       .arg(band)
                       .arg(s.plateExposed[band])
                       .arg(exposed[std::size_t(band)]);
    return out;
}

QString describe(const ExpectedMessage &m)
{
    return kindName(m.kind) + QStringLiteral(": ") + m.text;
}

} // namespace soak
